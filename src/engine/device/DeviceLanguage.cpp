/*
 * Works out the device language from an override or from SDL, passing both through Parse so they
 * obey the same rules. Preferred asks OverrideCode first, which puts the test override ahead of
 * the command-line option, and turns to SDL just when that code is empty.
 */
#include "engine/device/DeviceLanguage.h"

#include <SDL.h>

#include <cctype>

#include "engine/app/App.h"

namespace engine {
namespace {

std::optional<std::string>& TestOverride() {
    static std::optional<std::string> code;
    return code;
}

constexpr size_t kMaxTagLength = 35;

}  // namespace

// "zh_Hant_TW.UTF-8" loses its tail, then splits at the first separator into language "zh" and
// region "Hant-TW".
std::optional<DeviceLocale> DeviceLanguage::Parse(std::string_view code) {
    // POSIX tails: "de_DE.UTF-8", "sr_RS@latin".
    if (size_t tail = code.find_first_of(".@"); tail != std::string_view::npos) code = code.substr(0, tail);
    if (code.empty() || code.size() > kMaxTagLength) return std::nullopt;
    DeviceLocale locale;
    size_t sep = code.find_first_of("-_");
    // Without a separator `sep` is npos, and substr then takes the whole code.
    std::string_view lang = code.substr(0, sep);
    if (lang.size() < 2 || lang.size() > 8) return std::nullopt;
    for (char c : lang) {
        // The cast matters: passing a negative char to isalpha is undefined behaviour.
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
        locale.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (sep != std::string_view::npos) {
        std::string_view rest = code.substr(sep + 1);
        if (rest.empty()) return std::nullopt;
        for (char c : rest) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return std::nullopt;
            locale.region += c == '_' ? '-' : c;
        }
    }
    return locale;
}

std::optional<DeviceLocale> DeviceLanguage::Preferred() {
    std::string code = OverrideCode();
    if (!code.empty()) {
        auto locale = Parse(code);
        if (locale) locale->fromOverride = true;
        // An override that does not parse gives no language; it does not fall back to SDL's.
        return locale;
    }
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return std::nullopt;
    std::optional<DeviceLocale> first;
    // SDL ends the list with an entry whose language is null, so an empty list stops here.
    if (locales[0].language) {
        std::string tag = locales[0].language;
        if (locales[0].country) tag += std::string("-") + locales[0].country;
        first = Parse(tag);
    }
    SDL_free(locales);
    return first;
}

void DeviceLanguage::SetOverride(std::string code) {
    if (code.empty())
        TestOverride().reset();
    else
        TestOverride() = std::move(code);
}

void DeviceLanguage::ClearOverride() {
    TestOverride().reset();
}

std::string DeviceLanguage::OverrideCode() {
    if (TestOverride()) return *TestOverride();
    return App::Options().lang;
}

}  // namespace engine
