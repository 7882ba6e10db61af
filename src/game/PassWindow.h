#pragma once
// PassWindow: opens over the finished board with the fraction of time left, plays the success sound and
// pops in the earned stars. "Next" deals the next board (after the banner and, when due, an interstitial);
// "home" (and Back) closes it and the game window, back to the main menu. While it is open the node "top"
// covers the buttons until the last earned star has popped in.
#include "game/PassWindowAutoProduce.h"

class PassWindow : public PassWindowAutoProduce {
public:
    static PassWindow* inst() { return Window::Produce(_inst, UIPath()); }

    // value: remaining seconds ÷ total seconds of the board just finished.
    void SetDataAndShow(float value);
    // Back is "home": hiding only the pass window would leave a finished board behind it.
    void DoPauseKey() override;

protected:
    void ReLoad() override;
    void DoInit() override;
    void DoShow() override;

private:
    void OnNext();
    void OnHome();

    static inline engine::Ref<PassWindow> _inst;
    static const char* UIPath() { return "passwindow"; }
};
