#pragma once
// GameFacades: the one place where the memory game calls services that live outside it: ads (AdsWrap),
// the picture book window (LllBookWindow), the parent gate (ParentCenterEnterWindow), the store rating
// (TinsuEntry::GoToAppStore), the quit question (ExitLogic::Exit), the more-games button and the network
// switches (NetParamsExtends). Each call below is a thin forward, defined with the composition root
// (src/app/GameFacades.cpp), which stands above those services, so the game includes none of them. Every
// call also reports itself to OnCall, which tests listen to.
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {
class Node;
}

class GameFacades {
public:
    // Told the name of every facade call ("ShowBanner", "GoToAppStore", ...); empty slot is skipped.
    static inline std::function<void(std::string_view)> OnCall;

    // AdsWrap
    static void ShowBanner();
    static void HideBanner();
    static void ShowIntersAds();

    // NetParamsExtends::inst.data.isParentCtrl (0 until the switches exist)
    static int IsParentCtrl();
    // Overrides IsParentCtrl until the switch table exists (tests; -1 restores "not set").
    static inline int parentCtrlOverride = -1;

    // Parent gate in the DoAction mode (2), no help sound; `action` runs once the gate is passed.
    static void ShowParentGate(std::function<void()> action);
    // TinsuEntry::inst->GoToAppStore()
    static void GoToAppStore();
    // LllBookWindow::inst()->Show()
    static void ShowLllBook();
    // LllBookWrap::UnLockPicture: a pair of the picture `index` of `folder` was found.
    static void UnLockPicture(std::string_view folder, int32_t index);
    // ExitLogic::Exit(): the quit question
    static void ExitGame();
    // MoreGameBtn: show or hide the header button by the switches, and open the more-games window.
    static void MoreGameResetSystemState();
    static void ShowMoreGames();
    // The pre-click action of the more-games button on `button` (the menu hides the banner with it).
    static void SetMoreGameDoClickBtn(engine::Node* button, std::function<void()> action);

private:
    static void Trace(std::string_view name);
};
