/*
 * Turns the device locale into a language number and leaves it in lt. Init lets the
 * GetLanguageType hook answer first, then passes the preferred locale to FromLocale, which splits
 * Chinese by its region text and looks other languages up in a table. Without a match the result
 * is English.
 */
#include "data/LanguageChecker.h"

#include <cctype>
#include <optional>
#include <string>

#include "engine/device/DeviceLanguage.h"
#include "engine/log/Log.h"

namespace {

struct Mapping {
    const char* language;
    LanguageType type;
};
// English has its own row so that FromLocale reports it as known and asking for it logs no
// warning.
constexpr Mapping kMappings[] = {
    {"ar", LanguageType::ALB}, {"zh", LanguageType::CN},  {"nl", LanguageType::HL},
    {"ja", LanguageType::JPN}, {"ko", LanguageType::KOR}, {"pt", LanguageType::PTY},
    {"ru", LanguageType::RUS}, {"vi", LanguageType::YN},  {"en", LanguageType::EN},
};

// Compares whole pieces between hyphens, ignoring case; the searched part must be lower case, as
// only the piece is lowered. "Hant-HK" splits into "Hant" and "HK", fails "hans" and matches
// "hant".
bool IsTraditionalChinese(std::string_view region) {
    // The script subtag wins over the region: zh-Hans-HK is simplified.
    auto has = [&](std::string_view part) {
        size_t at = 0;
        // The <= admits one empty piece, from an empty region or a trailing hyphen; it matches
        // none of the parts searched for.
        while (at <= region.size()) {
            size_t end = region.find('-', at);
            std::string_view piece = region.substr(at, end == std::string_view::npos ? end : end - at);
            if (piece.size() == part.size()) {
                bool same = true;
                for (size_t i = 0; i < part.size(); ++i)
                    same = same && std::tolower(static_cast<unsigned char>(piece[i])) == part[i];
                if (same) return true;
            }
            if (end == std::string_view::npos) break;
            at = end + 1;
        }
        return false;
    };
    if (has("hans")) return false;
    return has("hant") || has("tw") || has("hk") || has("mo");
}

}  // namespace

LanguageType LanguageChecker::FromLocale(const engine::DeviceLocale& locale, bool* known) {
    if (known) *known = true;
    if (locale.language == "zh")
        return IsTraditionalChinese(locale.region) ? LanguageType::HANT : LanguageType::CN;
    for (const Mapping& m : kMappings)
        if (locale.language == m.language) return m.type;
    if (known) *known = false;
    return LanguageType::EN;
}

void LanguageChecker::Init() {
    if (GetLanguageType) {
        lt = GetLanguageType();
        return;
    }
    std::optional<engine::DeviceLocale> locale = engine::DeviceLanguage::Preferred();
    std::string asked = engine::DeviceLanguage::OverrideCode();
    if (!locale) {
        // With no override text there is nothing to report, and English is taken silently.
        if (!asked.empty())
            engine::Log::Warning("--lang \"" + asked.substr(0, 40) +
                                 "\" is not a language code; English is used");
        lt = LanguageType::EN;
        return;
    }
    bool known = false;
    lt = FromLocale(*locale, &known);
    if (!known && locale->fromOverride)
        engine::Log::Warning("--lang \"" + asked +
                             "\": the game has no texts in that language; English is used");
}
