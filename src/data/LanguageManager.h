#pragma once
// Stand-in until the language manager lands: every key reads as itself.
#include <string>
#include <string_view>

#include "core/SingerObject.h"

class LanguageManager : public SingerObject<LanguageManager> {
public:
    std::string GetTxt(std::string_view key) const { return std::string(key); }
};
