#pragma once
// Soak: a long run of the real game that small fists could give it. Beside the autoplay bot it taps random
// places and random buttons of the top window, drags, and presses keys (arrows, Enter, Space, Tab, and Back
// whenever a window is over the main menu, since Back on the menu leaves the game), and after every frame it
// checks what must always hold:
//   - the main menu is at the bottom of the window stack, and no window is in the stack twice;
//   - no card stays open after its compare (beyond the time its error shake takes) unless its pair is open;
//   - no pass window shows over an unfinished board;
//   - the scene's node count stays under kMaxNodes.
// It knows windows only through the stack, so windows that come later are reached by its taps and checked
// by the stack rules with no change here. The first broken rule ends the run with one error line and exit
// code 3 (Quit); the last frame writes one summary line.
//
// Input goes out through the hooks (the app's SDL event queue in the game, a recorder in tests).
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

class Soak : public engine::Component {
public:
    static constexpr size_t kMaxNodes = 5000;
    static constexpr int kCardGraceFrames = 120;  // the error shake closes a wrong pair within this
    static constexpr int kExitCode = 3;

    struct Hooks {
        std::function<void(engine::Vec2 design, bool down)> pointer;
        std::function<void(engine::Vec2 design)> drag;
        std::function<void(engine::KeyCode key)> key;
    };
    Hooks hooks;
    long long frames = 0;  // the run's length; the summary is written on that frame
    uint32_t seed = 1;

    long long framesChecked = 0;
    int taps = 0, drags = 0, keys = 0;
    size_t peakNodes = 0;
    std::string failure;  // the first broken rule

    // Puts a soak on a node of its own at the scene root.
    static Soak* Start(Hooks hooks, long long frames, uint32_t seed);

    void DumpState(engine::DumpWriter& out) const override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Act();
    void Check();
    void CheckBoard();
    void Fail(const std::string& why);
    engine::Vec2 RandomPoint();
    engine::Vec2 AimedPoint();

    std::mt19937 rng_;
    bool pressed_ = false;  // a tap's release or a drag's end is due
    int dragFramesLeft_ = 0;
    engine::Vec2 dragAt_{}, dragStep_{};
    std::map<const void*, long long> openSince_;  // cards seen open without their pair, by card
};
