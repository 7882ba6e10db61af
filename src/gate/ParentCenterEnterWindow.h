#pragma once
// ParentCenterEnterWindow: the parent gate. Links that leave the child's world (the store rating, the
// more-games window) open it when the switches ask for it: an addition a + b (each 1 to 49, from the shared
// random source) answered on a number pad of up to three digits. The right answer runs the caller's action
// once and closes the gate; a wrong one shows the tip "回答错误" for 1.5 s and leaves everything as it is.
// Closing (the close button, the Back key) never runs the action.
//
// What cannot get through: the backdrop covers the windows below, so a tap outside the pad reaches
// nothing; the answer is compared as exact text and there is never an empty answer to match (a gate shown
// any other way than SetDataAndShow draws its own question); a confirm after the gate has closed, or a
// second one once the action ran, does nothing (the action is let go when it runs); presses begun before
// the gate came up are the event system's to drop when the window stack changes.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/tween/TweenScale.h"
#include "gate/ParentCenterEnterWindowAutoProduceCode.h"

class ParentCenterEnterWindow : public ParentCenterEnterWindowAutoProduceCode {
public:
    enum class DoThingType : int32_t { ChangeToGame = 1, DoAction = 2 };
    static constexpr int kMaxDigits = 3;
    static constexpr float kTipSeconds = 1.5f;

    static ParentCenterEnterWindow* inst() { return Window::Produce(_inst, UIPath); }

    engine::Ref<engine::TweenScale> tw;
    std::string question;
    std::string answer;
    std::function<void()> param;
    int32_t add1 = 50;  // exclusive upper bound of the first operand
    int32_t add2 = 50;  // exclusive upper bound of the second operand
    std::any DoData;    // a DoThingType, or none

    // Opens the gate with a new question; on the right answer `data` DoAction runs `_params`.
    // `playHelpSe` asks for a spoken hint, which this game does not have.
    void SetDataAndShow(std::any data, bool playHelpSe, std::function<void()> _params);

    // The pad, as its buttons call it (tests call them too).
    void AddNumber(int num);
    void Delete();
    void Confirm();
    void Close();

    const std::string& Input() const { return input_; }
    void DumpState(engine::DumpWriter& out) const override;

protected:
    void DoInit() override;
    void DoShow() override;
    void DoHide() override;

private:
    void NewQuestion();
    void ShowInput();

    std::string input_;

    static inline engine::Ref<ParentCenterEnterWindow> _inst;
};
