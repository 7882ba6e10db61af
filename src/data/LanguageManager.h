#pragma once
// LanguageManager: the current language and the texts of every key in it.
//
// Init (at start-up, and from every look-up, so whichever comes first) decides the language once: the
// device's through LanguageChecker (UseSystemLanguage, the game's choice), or, when the device is not
// followed, the stored "_languageType" with the packaged "languageSet" number as its default. Then it
// indexes the rows of "table/Language" by key (a later row of the same key wins), so a look-up is one hash
// probe.
//
//   LanguageManager::inst().GetTxt("回答错误")            // in the current language
//   LanguageManager::inst().SetLanguageType(LanguageType::JPN)  // stored, then "OnLanguageChange"
//
// A key missing from the table shows as itself (once said on the log). A row that lacks a language's text
// shows its English text there, else its key (said once per row when the table is read). A stored
// "_languageType" or a "languageSet" that is not a language number is said once and the default is used;
// nothing else stored is touched. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/SingerObject.h"
#include "data/Language.h"
#include "data/LanguageType.h"
#include "data/PoolKeyHash.h"

class LanguageManager : public SingerObject<LanguageManager> {
public:
    static constexpr const char* OnLanguageChangeKey = "OnLanguageChange";
    static constexpr const char* kTypeKey = "_languageType";
    static constexpr const char* kChangedKey = "_language_changeed";
    static constexpr const char* kDefaultAsset = "languageSet";

    std::function<std::string(std::string_view key, LanguageType type)> GetTxtLogic;
    std::function<void()> OnLanguageChange;
    std::unordered_map<std::string, Language, PoolKeyHash, std::equal_to<>> languages;
    bool isInit = false;
    bool UseSystemLanguage = true;
    bool CanChangeWhenUseSystem = false;

    void Init();
    std::string GetTxt(std::string_view key);
    std::string GetTxt(std::string_view key, LanguageType __languageType);

    LanguageType languageType() const { return _languageType; }
    // Changes the language, stores the choice, tells OnLanguageChange and broadcasts OnLanguageChangeKey.
    void SetLanguageType(LanguageType v);

    // Decides the language again from the store (after the preferences were deleted); a change is told
    // as SetLanguageType tells it, but not stored. Nothing before the first look-up.
    void ReloadStore();

    // Builds `languages` from table rows (Init does it with the packaged table).
    void Index(const std::vector<Language>& rows);

private:
    LanguageType ChosenLanguage() const;
    LanguageType StoredChoice(int32_t def) const;
    static int32_t DefaultLanguage();

    LanguageType _languageType = LanguageType::CN;
    std::unordered_set<std::string, PoolKeyHash, std::equal_to<>> missingSaid_;
};
