#pragma once
// Stand-in until the message boxes land: tips are counted for tests.
#include <string>
#include <string_view>
#include <vector>

#include "core/SingerObject.h"

class MessageBoxManager : public SingerObject<MessageBoxManager> {
public:
    std::vector<std::string> tips;
    void ShowMessageTip(std::string_view text, float /*seconds*/) { tips.emplace_back(text); }
};
