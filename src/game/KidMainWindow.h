#pragma once
// KidMainWindow: the first window and the one every other returns to. Its four category buttons start
// the memory game at level 0 with that category's pictures; the header opens the picture book, more
// games, the store rating (behind the parent gate when the switches ask for it) and toggles the sound.
// While it is the top window it asks for the banner ad.
#include <string>

#include "game/KidMainWindowAutoProduce.h"

class KidMainWindow : public KidMainWindowAutoProduce {
public:
    static KidMainWindow* inst() { return Window::Produce(_inst, UIPath()); }
    // The menu's template.
    static const char* UIPath() { return "kidmainwindow"; }

    // Opens the game at level 0 with the picture folder `v`.
    void doWindow(const std::string& v);
    // The network switches arrived: refresh the more-games button and, on top, the banner.
    void ResetSystemStatus();
    // Replays the category buttons' pop-in.
    void PlayAni();
    // Opens the store rating.
    void pAction();
    // The Back key asks whether to quit; the menu itself never closes.
    void DoPauseKey() override;

protected:
    void ReLoad() override;
    void DoInit() override;
    void DoShow() override;
    void DoTop() override;

private:
    void OnStar();

    static inline engine::Ref<KidMainWindow> _inst;
};
