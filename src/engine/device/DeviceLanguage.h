#pragma once
// DeviceLanguage: the language the device is set to, as the game reads it at launch.
//
// Preferred() is the first of SDL's preferred locales (on the desktop from LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG), unless the run overrides it: `--lang CODE` on the command line, or SetOverride in tests. A
// code is a BCP 47 or POSIX tag ("ja", "zh-Hant", "zh_TW", "pt-BR"): `language` is its first part in lower
// case, `region` the rest ("Hant", "TW", "Hant-TW"), empty when there is none.
//
// Parse refuses what cannot be a language tag (empty, over 35 characters, anything but letters, digits,
// '-', '_' and one '.encoding' or '@modifier' tail that is dropped); Preferred then reads as no language.
// Main thread only.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DeviceLocale {
    std::string language;  // "zh"
    std::string region;    // "Hant", "TW", "Hant-TW" or empty
    bool fromOverride = false;
    bool operator==(const DeviceLocale&) const = default;
};

class DeviceLanguage {
public:
    // The device language, or none when neither the override nor SDL gives one.
    static std::optional<DeviceLocale> Preferred();
    static std::optional<DeviceLocale> Parse(std::string_view code);

    // Tests: a code that replaces the device's (an empty one clears it; --lang still applies after).
    static void SetOverride(std::string code);
    static void ClearOverride();
    // The code that was asked for, when the language came from an override ("--lang xx").
    static std::string OverrideCode();
};

}  // namespace engine
