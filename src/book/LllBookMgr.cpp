/*
 * Holds the picture catalogue grouped by type, and the ids the player has unlocked. Init fills dic
 * and types from the rows, then ReadStore adds the stored ids to owned. UnLock appends an id and
 * writes the whole list back at once, as text such as "3|17|". Damaged text is read as far as
 * possible and logged, not rejected outright.
 */
#include "book/LllBookMgr.h"

#include <algorithm>
#include <string_view>

#include "book/LllBookList.h"
#include "data/AssetsManager.h"
#include "data/UtilsTableData.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

// The store as we write it: zero or more signed decimals, each followed by a bar, nothing else.
bool IsWellFormed(std::string_view text) {
    // Counts the digits of the number being read, so a bar or the end can tell whether one is
    // open. "3|-4|" passes; "3||", "-|" and "3" do not.
    size_t digits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '-' && digits == 0 && (i == 0 || text[i - 1] == UtilsTableData::token1)) {
            continue;
        } else if (c == UtilsTableData::token1 && digits > 0) {
            digits = 0;
        } else {
            return false;
        }
    }
    return digits == 0 && (text.empty() || text.back() == UtilsTableData::token1);
}

}  // namespace

void LllBookMgr::Init() {
    Init(LllBookList::inst().list);
}

// Rows are added to what dic already holds, so a second call with the same rows would double them.
// types keeps the order in which categories first appear.
void LllBookMgr::Init(const std::vector<LllBook>& rows) {
    for (const LllBook& row : rows) {
        auto [it, added] = dic.try_emplace(row.type);
        if (added) types.push_back(row.type);
        it->second.push_back(row);
    }
    ReadStore();
}

void LllBookMgr::ReadStore() {
    engine::Prefs& prefs = engine::Prefs::Instance();
    const std::string text = prefs.GetString(cachekey, "");
    // A value that is not text yields whichever default is passed, so a second read with "?" tells
    // it from a stored empty string.
    if (text.empty() && prefs.HasKey(cachekey) && prefs.GetString(cachekey, "?") == "?") {
        engine::Log::Error(std::string("preference \"") + cachekey +
                           "\" is not a text: the picture book starts with nothing unlocked");
        return;
    }
    // Twelve characters cover the longest 32-bit id, "-2147483648", and its bar.
    if (text.size() > kMaxOwned * 12) {
        engine::Log::Error(std::string("preference \"") + cachekey +
                           "\" is too long to be ours: the picture book starts with nothing unlocked");
        return;
    }
    // A last id without its bar is read too. What cannot be read reads as 0, which no picture has; it is
    // dropped, as are repeats, and either means the text is not as we wrote it.
    const bool cut = !text.empty() && text.back() != UtilsTableData::token1;
    std::vector<int> ids;
    for (int id : UtilsTableData::GetIntListFromString(cut ? text + UtilsTableData::token1 : text))
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    // Each bar should yield one id: "3|3|" has two bars but keeps one id, so it is logged. The
    // stored text stays as it is until the next unlock.
    if (!IsWellFormed(text) ||
        ids.size() != static_cast<size_t>(std::count(text.begin(), text.end(), '|') + cut))
        engine::Log::Error(std::string("preference \"") + cachekey + "\" is damaged: kept " +
                           std::to_string(ids.size()) + " readable picture ids");
    owned.insert(owned.end(), ids.begin(), ids.end());
}

// The list must be emptied first, since ReadStore appends. The catalogue is untouched.
void LllBookMgr::ReloadStore() {
    owned.clear();
    ReadStore();
}

bool LllBookMgr::Owned(const LllBook& l) const {
    return std::find(owned.begin(), owned.end(), l.id) != owned.end();
}

void LllBookMgr::UnLock(const LllBook& l) {
    if (Owned(l)) return;
    owned.push_back(l.id);
    save();
}

// The pointer leads into dic, so it must not be kept across an Init that adds rows.
const LllBook* LllBookMgr::Find(int32_t type, int32_t tid) const {
    auto it = dic.find(type);
    if (it == dic.end()) return nullptr;
    for (const LllBook& row : it->second)
        if (row.tid == tid) return &row;
    return nullptr;
}

void LllBookMgr::save() {
    UtilsTableData::SaveDatas(cachekey, owned);
}

std::shared_ptr<const Sprite> LllBookMgr::GetImg(int32_t type, int32_t tid) const {
    if (GetImgLogic) return GetImgLogic(type, tid);
    // Without GetImgLogic, type 0 and tid 7 load the sprite "0_7".
    return AssetsManager::inst().Load<Sprite>(std::to_string(type) + "_" + std::to_string(tid));
}

std::vector<std::string> LllBookMgr::GetLllBookTypeNames() const {
    std::vector<std::string> names;
    names.reserve(types.size());
    for (int32_t type : types)
        names.push_back(GetLllBookTypeName ? GetLllBookTypeName(type) : std::to_string(type));
    return names;
}

const std::vector<LllBook>& LllBookMgr::GetLllBookByType(int32_t type) const {
    // An unknown type needs something lasting to refer to, hence the static empty list.
    static const std::vector<LllBook> kNone;
    auto it = dic.find(type);
    return it == dic.end() ? kNone : it->second;
}
