#pragma once
// LanguageType: the game's language numbers, stored as they are in the preference "_languageType" and in
// the packaged "languageSet". FLB and YD are chosen by no device language; they hold English texts.
#include <cstdint>

enum class LanguageType : int32_t {
    CN = 0,    // Chinese, simplified
    EN = 1,    // English, and every device language the game has no texts for
    JPN = 2,   // Japanese
    KOR = 3,   // Korean
    HL = 4,    // Dutch
    HANT = 5,  // Chinese, traditional
    RUS = 6,   // Russian
    ALB = 7,   // Arabic
    FLB = 8,
    YN = 9,    // Vietnamese
    PTY = 10,  // Portuguese
    YD = 11,
};

constexpr int32_t kLanguageTypeCount = 12;

constexpr bool IsLanguageType(int64_t v) {
    return v >= 0 && v < kLanguageTypeCount;
}
