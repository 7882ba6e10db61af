#pragma once
// MoneyManager: the player's balances per money type, kept in the stored preference CacheName
// ("Tinsu_Moneys") as a map text ("0,150|" is 150 of Money1). Init reads them; changes stay in memory
// until Save, which the entry calls whenever the app is paused. Every change is told to OnMoneyChange and
// dispatched as "OnMoneyChange" on EventDispatcher with a std::array<int, 2>{type, signed change}.
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/SingerObject.h"

class MoneyManager : public SingerObject<MoneyManager> {
public:
    enum class MoneyType : int32_t { Money1 = 0 };
    using ChangeParam = std::array<int, 2>;  // what "OnMoneyChange" carries: type, then signed change

    MoneyManager();

    std::function<void(MoneyType, int32_t)> OnMoneyChange;
    std::string CacheName;
    std::map<int32_t, int32_t> moneys;

    void Init();
    int32_t GetMoney(MoneyType typ) const;
    bool IsEnoughMoney(int32_t value, MoneyType typ) const { return GetMoney(typ) >= value; }
    // Lowers the balance by `value` when it is at least `value`; false (and nothing changes) otherwise.
    bool UseMoney(int32_t value, MoneyType typ);
    void AddMoney(int32_t value, MoneyType typ);
    void Save();

private:
    void SetMoney(MoneyType typ, int64_t balance);
    void Tell(MoneyType typ, int32_t change);
};
