#pragma once
// Input: the frame's keys and pointers, fed from SDL events by the app. It is static state on the main
// thread; this header is the only one game code sees that names an SDL type (HandleEvent's argument, only
// declared here).
//
// Events gathered since the previous BeginFrame become the current frame's at BeginFrame: the app polls
// SDL, passes every event to HandleEvent, then calls BeginFrame once, before UiSystem::ProcessInput and
// the scene's tick. GetKeyDown is then true for the whole frame in which the key went down.
//
// Pointers are in screen pixels of the drawing target (origin top left, y down). The mouse is pointer -1
// (only its left button presses); fingers are 0, 1, 2, ... in the order they touched (a lifted finger's
// number is given to the next one). SDL's mouse events made up from touches, and touches made up from the
// mouse, are ignored, so a tap is never seen twice.
//
// Keys: Escape and Android's Back (SDLK_AC_BACK) are both KeyCode::Back.
#include <cstdint>
#include <vector>

#include "engine/scene/Math.h"

union SDL_Event;

namespace engine {

enum class KeyCode { None, Back, Enter, Space, Left, Right, Up, Down, Tab };

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    int id = -1;
    PointerPhase phase = PointerPhase::Move;
    Vec2 position;  // pixels
};

struct Touch {
    int id = 0;
    Vec2 position;  // pixels
};

class Input {
public:
    static constexpr int kMouse = -1;

    static void HandleEvent(const SDL_Event& event);
    static void BeginFrame();

    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame
    static bool GetKey(KeyCode key);      // held
    static bool AnyKeyDown();

    // The pointer events of this frame, in the order they happened.
    static const std::vector<PointerEvent>& PointerEvents();
    // The wheel's movement this frame (steps; y positive away from the user) and where the mouse was.
    static Vec2 ScrollDelta();
    // The last known position of the mouse, or of the first finger while one is down.
    static Vec2 PointerPosition();
    // The left mouse button or any finger is down.
    static bool PointerPressed();
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    // Something arrived this frame (a key, a pointer event, the wheel).
    static bool AnyEvent();

    // Feeding without SDL (tests, bots). Pointers in pixels; they take effect at the next BeginFrame.
    // The SDL key code that stands for `key` (Escape for Back and for keys the game does not read).
    static int32_t SdlKeyOf(KeyCode key);
    static void PushKey(KeyCode key, bool down);
    static void PushPointer(int id, PointerPhase phase, Vec2 pixels);
    static void PushScroll(Vec2 delta);

    // Touch positions arrive as fractions of the window: they are scaled by this size (the UI calls it).
    static void SetScreenSize(Vec2 pixels);
    // Pixels per window unit for mouse positions (2 on a high-density display whose window is in points).
    static void SetPixelScale(Vec2 scale);

    // Forgets everything (tests).
    static void Reset();
};

}  // namespace engine
