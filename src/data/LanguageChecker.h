#pragma once
// LanguageChecker: maps the device language to the game's language number. Arabic gives ALB; Chinese and
// Chinese Simplified give CN, Chinese Traditional (zh-Hant, zh-TW, zh-HK, zh-MO) HANT; Dutch HL; Japanese
// JPN; Korean KOR; Portuguese PTY; Russian RUS; Vietnamese YN; every other language, and none at all, EN.
//
// A language asked for with --lang that the game has no texts for is said in one log line (English is
// used); a device set to such a language is simply English. GetLanguageType, when set, answers instead.
// Main thread only.
#include <functional>
#include <string_view>

#include "core/SingerObject.h"
#include "data/LanguageType.h"

namespace engine {
struct DeviceLocale;
}

class LanguageChecker : public SingerObject<LanguageChecker> {
public:
    LanguageType lt = LanguageType::CN;
    std::function<LanguageType()> GetLanguageType;

    void Init();

    // The game's language for a device locale, or EN when it has none; `known` tells which.
    static LanguageType FromLocale(const engine::DeviceLocale& locale, bool* known = nullptr);
};
