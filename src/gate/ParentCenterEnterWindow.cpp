/*
 * Asks the sum, collects the typed digits and lets the caller's action run on the right answer.
 * SetDataAndShow stores the data and the action before it shows the window, and DoShow then makes
 * a fresh question with an empty input. The pad methods do nothing while the window is not
 * showing.
 */
#include "gate/ParentCenterEnterWindow.h"

#include "data/AssetsManager.h"
#include "data/LanguageManager.h"
#include "engine/random/Random.h"
#include "engine/scene/DumpWriter.h"
#include "ui/window/MessageBoxManager.h"
#include "ui/window/UtilsUI.h"

// Loads the template and drops the result; the bound references are not touched.
void ParentCenterEnterWindowAutoProduceCode::Reload() {
    (void)AssetsManager::inst().Load<engine::Node>(UIPath);
}

void ParentCenterEnterWindow::DoInit() {
    // The base finds the buttons, so it must run before the click handlers are attached.
    ParentCenterEnterWindowAutoProduceCode::DoInit();
    Bind(tw, "Sprite");
    SetOnClick(btn_Close.Get(), [this] { Close(); });
    SetOnClick(btn_yes.Get(), [this] { Confirm(); });
    SetOnClick(btn_x.Get(), [this] { Delete(); });
    for (int digit = 0; digit <= 9; ++digit)
        SetOnClick(DigitButton(digit), [this, digit] { AddNumber(digit); });
}

void ParentCenterEnterWindow::SetDataAndShow(std::any data, bool /*playHelpSe*/,
                                             std::function<void()> _params) {
    DoData = std::move(data);
    param = std::move(_params);
    Show();  // DoShow draws the question
}

void ParentCenterEnterWindow::DoShow() {
    Window::DoShow();
    NewQuestion();
    UtilsUI::PlayTween(tw.Get(), false);
}

void ParentCenterEnterWindow::DoHide() {
    Window::DoHide();
}

void ParentCenterEnterWindow::NewQuestion() {
    // Bounds of 50 give sums from 2 to 98. Larger bounds must keep every sum within kMaxDigits
    // digits, or it could not be typed.
    const int a = engine::Random::Range(1, add1);
    const int b = engine::Random::Range(1, add2);
    question = std::to_string(a) + "+" + std::to_string(b) + "=";
    answer = std::to_string(a + b);
    SetText(lab_question.Get(), question);
    input_.clear();
    ShowInput();
}

void ParentCenterEnterWindow::ShowInput() {
    SetText(lab_answer.Get(), input_);
}

void ParentCenterEnterWindow::AddNumber(int num) {
    if (!isShowing || num < 0 || num > 9) return;
    if (static_cast<int>(input_.size()) >= kMaxDigits) return;
    // The compare is on text, so "07" would not match "7"; a zero after another digit is accepted.
    if (num == 0 && input_.empty()) return;  // no leading zero
    input_ += static_cast<char>('0' + num);
    ShowInput();
}

void ParentCenterEnterWindow::Delete() {
    if (!isShowing || input_.empty()) return;
    input_.pop_back();
    ShowInput();
}

void ParentCenterEnterWindow::Confirm() {
    if (!isShowing) return;
    if (input_ != answer) {
        MessageBoxManager::inst().ShowMessageTip(LanguageManager::inst().GetTxt("回答错误"), kTipSeconds);
        return;
    }
    // The pointer form gives null instead of throwing when DoData is empty or holds another type.
    // The gate then closes without running the action.
    const DoThingType* kind = std::any_cast<DoThingType>(&DoData);
    // One right answer, one action: it is let go before it runs, so nothing can run it a second time.
    std::function<void()> action = std::move(param);
    param = nullptr;
    if (kind && *kind == DoThingType::DoAction && action) action();
    Hide();
}

void ParentCenterEnterWindow::Close() {
    if (isShowing) Hide();
}

void ParentCenterEnterWindow::DumpState(engine::DumpWriter& out) const {
    Window::DumpState(out);
    out.Field("question", question);
    out.Field("input", input_);
}
