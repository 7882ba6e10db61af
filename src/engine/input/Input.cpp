/*
 * Collects key, pointer and wheel events between frames and publishes them as one frame's input.
 * HandleEvent translates SDL events and passes them to the Push methods, which tests can also call
 * directly; BeginFrame then moves the pending lists into the current frame. Keys, scroll and the
 * pointer event list change only there, while the mouse position, button and touches are updated
 * as soon as an event is pushed. All of it lives in one static State.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Tab must stay the last KeyCode: with None as 0 and Tab as 8 this gives 9 slots, and a key added
// after Tab would index past the arrays.
constexpr int kKeyCount = static_cast<int>(KeyCode::Tab) + 1;

struct State {
    // Gathered since the last BeginFrame.
    std::vector<PointerEvent> pendingPointers;
    std::vector<std::pair<KeyCode, bool>> pendingKeys;
    Vec2 pendingScroll;
    // The current frame.
    std::vector<PointerEvent> pointers;
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    Vec2 scroll;
    bool any = false;
    // Live pointer state, updated as events are gathered.
    Vec2 mouse;
    bool mousePressed = false;
    std::vector<Touch> touches;
    std::vector<std::pair<SDL_FingerID, int>> fingers;  // SDL finger → our number
    Vec2 screen{1920, 1080};
    Vec2 pixelScale{1, 1};
};

State& S() {
    static State s;
    return s;
}

// The keys the game reads, and the SDL keys that stand for them (the first of each is the one a scripted
// press sends).
constexpr struct {
    SDL_Keycode sdl;
    KeyCode key;
} kKeys[] = {
    {SDLK_ESCAPE, KeyCode::Back},    {SDLK_AC_BACK, KeyCode::Back}, {SDLK_RETURN, KeyCode::Enter},
    {SDLK_KP_ENTER, KeyCode::Enter}, {SDLK_SPACE, KeyCode::Space},  {SDLK_LEFT, KeyCode::Left},
    {SDLK_RIGHT, KeyCode::Right},    {SDLK_UP, KeyCode::Up},        {SDLK_DOWN, KeyCode::Down},
    {SDLK_TAB, KeyCode::Tab},
};

// Returns None for a key missing from the table, which HandleEvent takes as a sign to drop the
// event.
KeyCode FromSdl(SDL_Keycode k) {
    for (const auto& e : kKeys)
        if (e.sdl == k) return e.key;
    return KeyCode::None;
}

// A new finger gets the smallest number not in use: with 0, 1 and 2 down, lifting 1 makes the next
// finger 1 again. Without create, an unknown finger gives -1, which is also kMouse, so the caller
// must test for it before pushing.
int FingerNumber(SDL_FingerID finger, bool create) {
    State& s = S();
    for (auto& [f, n] : s.fingers)
        if (f == finger) return n;
    if (!create) return -1;
    int n = 0;
    while (std::any_of(s.fingers.begin(), s.fingers.end(), [n](const auto& p) { return p.second == n; })) ++n;
    s.fingers.emplace_back(finger, n);
    return n;
}

void ForgetFinger(SDL_FingerID finger) {
    std::erase_if(S().fingers, [finger](const auto& p) { return p.first == finger; });
}

}  // namespace

int32_t Input::SdlKeyOf(KeyCode key) {
    for (const auto& e : kKeys)
        if (e.key == key) return e.sdl;
    return SDLK_ESCAPE;
}

void Input::HandleEvent(const SDL_Event& e) {
    State& s = S();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped here, so a key that is merely held does not make AnyEvent
            // true again.
            if (e.key.repeat) return;
            KeyCode k = FromSdl(e.key.keysym.sym);
            if (k != KeyCode::None) PushKey(k, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            // Window units become pixels: with a scale of 2, x = 100 is pushed as 200.
            PushPointer(kMouse, PointerPhase::Move,
                        {e.motion.x * s.pixelScale.x, e.motion.y * s.pixelScale.y});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            PushPointer(kMouse, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                        {e.button.x * s.pixelScale.x, e.button.y * s.pixelScale.y});
            return;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            PushScroll({float(e.wheel.x), float(e.wheel.y)});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // SDL gives finger positions as fractions, so 0.5 on a 1920 wide screen becomes 960.
            Vec2 p{e.tfinger.x * s.screen.x, e.tfinger.y * s.screen.y};
            if (e.type == SDL_FINGERDOWN) {
                PushPointer(FingerNumber(e.tfinger.fingerId, true), PointerPhase::Down, p);
            } else {
                int n = FingerNumber(e.tfinger.fingerId, false);
                if (n < 0) return;  // a finger that went down before we were listening
                PushPointer(n, e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, p);
                // Freed only after the Up was pushed under this number; from here the next finger
                // may take it.
                if (e.type == SDL_FINGERUP) ForgetFinger(e.tfinger.fingerId);
            }
            return;
        }
        default:
            return;
    }
}

void Input::PushKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    S().pendingKeys.emplace_back(key, down);
}

// Queues the event for the next frame and updates the live state at once. A press and release
// between two BeginFrame calls therefore leaves PointerPressed false, though PointerEvents still
// shows both.
void Input::PushPointer(int id, PointerPhase phase, Vec2 pixels) {
    State& s = S();
    s.pendingPointers.push_back({id, phase, pixels});
    if (id == kMouse) {
        s.mouse = pixels;
        // A Move keeps the button state as it was, so dragging does not end the press.
        if (phase != PointerPhase::Move) s.mousePressed = phase == PointerPhase::Down;
        return;
    }
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [id](const Touch& t) { return t.id == id; });
    if (phase == PointerPhase::Up) {
        if (it != s.touches.end()) s.touches.erase(it);
    } else if (it != s.touches.end()) {
        // A repeated Down for a touch already listed also lands here, so an id is never in the
        // list twice.
        it->position = pixels;
    } else if (phase == PointerPhase::Down) {
        // Only a Down adds a touch; a Move for an unknown id is queued as an event but creates
        // nothing.
        s.touches.push_back({id, pixels});
    }
}

void Input::PushScroll(Vec2 delta) {
    S().pendingScroll = S().pendingScroll + delta;
}

// Replays the queued keys in order against held. A tap within one frame sets both down and up and
// leaves held false; a second Down without an Up, or an Up for a key not held, sets nothing.
void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    // Must be worked out before the pending lists are emptied below.
    s.any = !s.pendingKeys.empty() || !s.pendingPointers.empty() || s.pendingScroll != Vec2{};
    for (auto [key, isDown] : s.pendingKeys) {
        int k = static_cast<int>(key);
        if (isDown) {
            if (!s.held[k]) s.down[k] = true;
            s.held[k] = true;
        } else {
            if (s.held[k]) s.up[k] = true;
            s.held[k] = false;
        }
    }
    s.pendingKeys.clear();
    // The swap hands over the new events, and the clear then drops last frame's, so both buffers
    // keep their memory for reuse.
    s.pointers.swap(s.pendingPointers);
    s.pendingPointers.clear();
    s.scroll = s.pendingScroll;
    s.pendingScroll = {};
}

bool Input::GetKeyDown(KeyCode key) {
    return key != KeyCode::None && S().down[static_cast<int>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return key != KeyCode::None && S().up[static_cast<int>(key)];
}
bool Input::GetKey(KeyCode key) {
    return key != KeyCode::None && S().held[static_cast<int>(key)];
}
bool Input::AnyKeyDown() {
    const auto& d = S().down;
    return std::any_of(d.begin(), d.end(), [](bool b) { return b; });
}

const std::vector<PointerEvent>& Input::PointerEvents() {
    return S().pointers;
}
Vec2 Input::ScrollDelta() {
    return S().scroll;
}
// The front touch is the one that has been down longest. Once all fingers are lifted, the mouse's
// last position counts again.
Vec2 Input::PointerPosition() {
    return S().touches.empty() ? S().mouse : S().touches.front().position;
}
bool Input::PointerPressed() {
    return S().mousePressed || !S().touches.empty();
}
const std::vector<Touch>& Input::Touches() {
    return S().touches;
}
bool Input::AnyEvent() {
    return S().any;
}

void Input::SetScreenSize(Vec2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) S().screen = pixels;
}
void Input::SetPixelScale(Vec2 scale) {
    if (scale.x > 0 && scale.y > 0) S().pixelScale = scale;
}

// Screen size and pixel scale survive because they describe the display, not input. Held keys are
// dropped without an up being reported.
void Input::Reset() {
    Vec2 screen = S().screen, scale = S().pixelScale;
    S() = State{};
    S().screen = screen;
    S().pixelScale = scale;
}

}  // namespace engine
