/*
 * Holds balances in a map; UseMoney and AddMoney store the new balance first and then tell
 * listeners. Init replaces the whole map from the preference, so changes made before it and not
 * saved are lost.
 */
#include "data/MoneyManager.h"

#include <algorithm>
#include <limits>

#include "core/EventDispatcher.h"
#include "core/EventKey.h"
#include "core/UtilsEvent.h"
#include "data/AppInfo.h"
#include "data/UtilsNumber.h"
#include "data/UtilsTableData.h"

MoneyManager::MoneyManager() : CacheName(AppInfo::ProductName() + "_Moneys") {}

void MoneyManager::Init() {
    moneys = UtilsTableData::GetIntIntDatasFromCache(CacheName);
}

int32_t MoneyManager::GetMoney(MoneyType typ) const {
    // Uses find so that asking about an unknown type gives 0 without adding an entry that Save
    // would write.
    auto it = moneys.find(static_cast<int32_t>(typ));
    return it == moneys.end() ? 0 : it->second;
}

bool MoneyManager::UseMoney(int32_t value, MoneyType typ) {
    if (GetMoney(typ) < value) return false;
    SetMoney(typ, static_cast<int64_t>(GetMoney(typ)) - value);
    // Negating the smallest int32 would overflow, so the largest is told instead.
    Tell(typ, value == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -value);
    return true;
}

void MoneyManager::AddMoney(int32_t value, MoneyType typ) {
    // Summed in 64 bits so SetMoney can clamp: 2147483640 plus 10 is stored as 2147483647.
    SetMoney(typ, static_cast<int64_t>(GetMoney(typ)) + value);
    Tell(typ, value);
}

void MoneyManager::Save() {
    UtilsTableData::SaveDatas(CacheName, moneys);
}

void MoneyManager::SetMoney(MoneyType typ, int64_t balance) {
    // A balance that would leave the 32-bit range stops at its end rather than wrapping round.
    moneys[static_cast<int32_t>(typ)] = UtilsNumber::ClampToInt32(balance);
}

void MoneyManager::Tell(MoneyType typ, int32_t change) {
    UtilsEvent::Excute(OnMoneyChange, typ, change);
    EventDispatcher::inst().DispatchEvent(EventKey::OnMoneyChange,
                                          ChangeParam{static_cast<int>(typ), change});
}
