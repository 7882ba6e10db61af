#pragma once
// ExitLogic: the quit question, asked when the Back key reaches the main menu. The question is the text
// of "是否要退出游戏?" in the current language; the left button ("是") saves and quits, the right one
// ("否") only closes the box. The entry sets OnBeforeQuit to its save.
#include <functional>

class ExitLogic {
public:
    static constexpr const char* kQuestionKey = "是否要退出游戏?";

    static inline std::function<void()> OnBeforeQuit;

    static void Exit();
};
