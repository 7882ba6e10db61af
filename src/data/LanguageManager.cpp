/*
 * Decides the current language and serves texts from an index of table rows. The first look-up or
 * SetLanguageType runs Init, which picks the language and then builds the index with gaps already
 * filled, so look-ups need no fallback per column. Changes go through SetLanguageType or
 * ReloadStore, which update _languageType before calling the callback and broadcasting the event,
 * so listeners already read the new language.
 */
#include "data/LanguageManager.h"

#include <charconv>

#include "core/EventBroader.h"
#include "data/AssetsManager.h"
#include "data/LanguageChecker.h"
#include "data/LanguageList.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

constexpr size_t kMaxMissingSaid = 256;  // keys said missing; past that, the log stays quiet

std::string Quoted(std::string_view s) {
    constexpr size_t kMax = 60;
    return "\"" + std::string(s.substr(0, kMax)) + (s.size() > kMax ? "...\"" : "\"");
}

}  // namespace

void LanguageManager::Init() {
    if (isInit) return;
    // Set before the work, so a nested call to Init returns at once.
    isInit = true;
    _languageType = ChosenLanguage();
    Index(LanguageList::inst().list);
}

void LanguageManager::ReloadStore() {
    if (!isInit) return;  // the first look-up reads the store
    const LanguageType was = _languageType;
    _languageType = ChosenLanguage();
    if (_languageType == was) return;
    if (OnLanguageChange) OnLanguageChange();
    EventBroader::inst().BroadEvent(OnLanguageChangeKey);
}

// When the device is followed, a stored choice counts only if CanChangeWhenUseSystem is on and
// SetLanguageType has set the changed flag. With a Japanese device, that flag at 1 and 3 stored,
// the result is KOR; with the flag at 0 it is JPN.
LanguageType LanguageManager::ChosenLanguage() const {
    if (UseSystemLanguage) {
        LanguageChecker::inst().Init();
        const LanguageType device = LanguageChecker::inst().lt;
        if (CanChangeWhenUseSystem && engine::Prefs::Instance().GetInt(kChangedKey, 0) == 1)
            return StoredChoice(static_cast<int32_t>(device));
        return device;
    }
    return StoredChoice(DefaultLanguage());
}

// The stored choice, or `def` when there is none or it is not a language number (said once).
LanguageType LanguageManager::StoredChoice(int32_t def) const {
    const engine::Prefs& prefs = engine::Prefs::Instance();
    // Checked first, so an absent key takes the default silently while an unusable value is
    // logged.
    if (!prefs.HasKey(kTypeKey)) return static_cast<LanguageType>(def);
    const int stored = prefs.GetInt(kTypeKey, -1);  // a text or a float stored there reads as -1 too
    if (!IsLanguageType(stored)) {
        engine::Log::Error(std::string("stored \"") + kTypeKey + "\" is not a language number; language " +
                           std::to_string(def) + " is used");
        return static_cast<LanguageType>(def);
    }
    return static_cast<LanguageType>(stored);
}

// The number must fill the whole trimmed text: " 2\r\n" gives 2, while "2x" stops before the end
// and gives 0. Trimming is needed because from_chars skips no white space.
int32_t LanguageManager::DefaultLanguage() {
    const std::string text = AssetsManager::inst().LoadText(kDefaultAsset, "0");
    std::string_view s = text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !IsLanguageType(value)) {
        engine::Log::Error(std::string("\"") + kDefaultAsset + "\" " + Quoted(s) +
                           " is not a language number; language 0 is used");
        return 0;
    }
    return value;
}

void LanguageManager::Index(const std::vector<Language>& rows) {
    languages.clear();
    languages.reserve(rows.size());
    for (const Language& row : rows) {
        if (row.key.empty()) continue;  // no look-up can reach it
        // Gaps are filled in a copy. A row with only English text T ends up with T in all twelve
        // columns; a row with no text at all holds its key in each.
        Language filled = row;
        std::string lacking;
        for (int32_t i = 0; i < kLanguageTypeCount; ++i) {
            const auto t = static_cast<LanguageType>(i);
            std::string& text = filled.Column(t);
            if (!text.empty()) continue;
            lacking += lacking.empty() ? "" : ", ";
            lacking += Language::ColumnName(t);
            text = !row.en.empty() ? row.en : row.key;
        }
        if (!lacking.empty())
            engine::Log::Error(std::string("table \"") + LanguageList::kTable.path + "\": row " +
                               Quoted(row.key) + " has no text for " + lacking +
                               "; its English text or key is shown");
        // A repeated key replaces the earlier row as a whole; their texts are not merged by
        // column.
        languages.insert_or_assign(row.key, std::move(filled));
    }
}

std::string LanguageManager::GetTxt(std::string_view key) {
    // Needed although the overload calls Init too: _languageType is read for the argument before
    // that call, and would still hold its initial CN on a first look-up.
    Init();
    return GetTxt(key, _languageType);
}

std::string LanguageManager::GetTxt(std::string_view key, LanguageType __languageType) {
    Init();
    if (key.empty()) {
        engine::Log::Error("string.IsNullOrEmpty (key)");
        return {};
    }
    auto it = languages.find(key);
    if (it == languages.end()) {
        // The size test comes first, so the set stops growing at its limit; emplace reports false
        // for a key already said.
        if (missingSaid_.size() < kMaxMissingSaid && missingSaid_.emplace(key).second)
            engine::Log::Error(std::string("table \"") + LanguageList::kTable.path + "\" has no key " +
                               Quoted(key));
        return std::string(key);
    }
    // The hook is asked only for keys the table has, and its answer replaces the column text.
    if (GetTxtLogic) return GetTxtLogic(key, __languageType);
    return it->second.Column(__languageType);
}

void LanguageManager::SetLanguageType(LanguageType v) {
    // Without this, a later first look-up would run Init and decide the language over again.
    Init();
    _languageType = v;
    engine::Prefs::Instance().SetInt(kTypeKey, static_cast<int32_t>(v));
    // Marks the choice as the player's own, which ChosenLanguage requires before it prefers the
    // store to the device.
    engine::Prefs::Instance().SetInt(kChangedKey, 1);
    if (OnLanguageChange) OnLanguageChange();
    EventBroader::inst().BroadEvent(OnLanguageChangeKey);
}
