/*
 * Passes one shared handler to the message box as its left callback; Exit itself only asks.
 */
#include "ui/window/ExitLogic.h"

#include <optional>

#include "data/LanguageManager.h"
#include "engine/device/Quit.h"
#include "ui/window/MessageBoxManager.h"

namespace {

// The one quit handler, made on first use.
const std::function<void()>& QuitHandler() {
    static const std::function<void()> quit = [] {
        // Looked up at the press, so it may be set after the handler is made.
        if (ExitLogic::OnBeforeQuit) ExitLogic::OnBeforeQuit();
        engine::Quit::RequestQuit();
    };
    return quit;
}

}  // namespace

void ExitLogic::Exit() {
    const std::string question = LanguageManager::inst().GetTxt(kQuestionKey);
    MessageBoxManager::inst().ShowMessageBox(question, std::nullopt, QuitHandler(), std::nullopt, nullptr);
}
