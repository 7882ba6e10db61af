/*
 * Feeds hand-made SDL events to Input and checks what the game sees in a frame. HandleEvent only
 * collects, and BeginFrame turns what was collected into the current frame, so tests send events,
 * begin a frame and then ask. Mouse and fingers share one list of pointer events with positions in
 * screen pixels. Input is static, so the fixture resets it around each test and gives it a screen
 * of 1000 by 800.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize({1000, 800});
        Input::SetPixelScale({1, 1});
    }
    void TearDown() override {
        Input::Reset();
        // One test sets the scale to 2; it must not reach the tests that follow.
        Input::SetPixelScale({1, 1});
    }
    // The event starts zeroed, so fields not set here are 0.
    static void Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        Input::HandleEvent(e);
    }
    // x and y are in window points, which Input multiplies by the pixel scale. which names the
    // mouse, and SDL uses a special id there for clicks it makes up from touches.
    static void Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        Input::HandleEvent(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Input::HandleEvent(e);
    }
};

TEST_F(InputTest, KeysGoDownForOneFrameAndBothBackKeysAreBack) {
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Back)) << "seen from the next BeginFrame on";
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Back));
    EXPECT_TRUE(Input::GetKey(KeyCode::Back));
    Key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // auto-repeat is not a new press
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Back));
    EXPECT_TRUE(Input::GetKey(KeyCode::Back));
    Key(SDL_KEYUP, SDLK_ESCAPE);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Back));
    EXPECT_FALSE(Input::GetKey(KeyCode::Back));

    // Android's Back, pressed and released within one frame (as a scripted "key back" does).
    Key(SDL_KEYDOWN, SDLK_AC_BACK);
    Key(SDL_KEYUP, SDLK_AC_BACK);
    Input::BeginFrame();
    // The press must be remembered by itself: comparing the held state of this frame with that of
    // the last would miss a key that went down and up in between.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Back));
    EXPECT_FALSE(Input::GetKey(KeyCode::Back));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Back));

    const std::pair<SDL_Keycode, KeyCode> keys[] = {{SDLK_RETURN, KeyCode::Enter},
                                                    {SDLK_SPACE, KeyCode::Space},
                                                    {SDLK_LEFT, KeyCode::Left},
                                                    {SDLK_UP, KeyCode::Up}};
    for (auto [sym, code] : keys) {
        Key(SDL_KEYDOWN, sym);
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyDown(code)) << int(code);
    }
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Back));
}

TEST_F(InputTest, MouseLeftButtonIsPointerMinusOneInPixels) {
    Input::SetPixelScale({2, 2});  // a high-density display: the window is in points
    Button(SDL_MOUSEBUTTONDOWN, 10, 20);
    Button(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);                  // only the left button presses
    Button(SDL_MOUSEBUTTONUP, 15, 25, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // made up from a touch: ignored
    Input::BeginFrame();
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    EXPECT_EQ(Input::PointerEvents()[0].id, Input::kMouse);
    EXPECT_EQ(Input::PointerEvents()[0].phase, PointerPhase::Down);
    // Twice the window position of 10, 20.
    EXPECT_EQ(Input::PointerEvents()[0].position, (Vec2{20, 40}));
    EXPECT_TRUE(Input::PointerPressed());
    Button(SDL_MOUSEBUTTONUP, 12, 20);
    Input::BeginFrame();
    EXPECT_FALSE(Input::PointerPressed());
    // No motion event was sent: the release itself moves the pointer, from 12, 20 in points to 24,
    // 40 in pixels.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{24, 40}));
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerEvents().empty());
    EXPECT_FALSE(Input::AnyEvent());
}

TEST_F(InputTest, FingersAreNumberedInTouchOrderAndScaledToTheScreen) {
    // SDL's ids 77 and 12 can be any numbers; the game sees 0 and 1, given out in the order the
    // fingers went down.
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f, SDL_MOUSE_TOUCHID);  // made up from the mouse: ignored
    Input::BeginFrame();
    ASSERT_EQ(Input::PointerEvents().size(), 2u);
    EXPECT_EQ(Input::PointerEvents()[0].id, 0);
    // 0.5 of 1000 and 0.25 of 800.
    EXPECT_EQ(Input::PointerEvents()[0].position, (Vec2{500, 200}));
    EXPECT_EQ(Input::PointerEvents()[1].id, 1);
    EXPECT_EQ(Input::TouchCount(), 2);

    Finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f);
    Finger(SDL_FINGERUP, 77, 0.6f, 0.25f);
    Finger(SDL_FINGERDOWN, 99, 0.9f, 0.9f);  // takes the number the lifted finger left
    Finger(SDL_FINGERUP, 1234, 0.9f, 0.9f);  // a finger never seen going down: ignored
    Input::BeginFrame();
    // Four events went in, and the release of the unknown finger was dropped.
    ASSERT_EQ(Input::PointerEvents().size(), 3u);
    EXPECT_EQ(Input::PointerEvents()[0].phase, PointerPhase::Move);
    EXPECT_EQ(Input::PointerEvents()[1].phase, PointerPhase::Up);
    // Number 0 is free again as soon as finger 77 lifts, even within the same frame, so one frame
    // can hold the end of one touch and the start of another under the same id. Events must be
    // handled in list order.
    EXPECT_EQ(Input::PointerEvents()[2].id, 0);
    // Finger 12 has been down since the first frame, and 99 has joined it.
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_TRUE(Input::PointerPressed());
}

TEST_F(InputTest, WheelStepsAddUpOverTheFrame) {
    for (int i = 0; i < 3; ++i) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = 1;
        Input::HandleEvent(e);
    }
    Input::BeginFrame();
    EXPECT_EQ(Input::ScrollDelta(), (Vec2{0, 3}));
    // A frame without wheel events reads zero; the steps do not carry over.
    Input::BeginFrame();
    EXPECT_EQ(Input::ScrollDelta(), (Vec2{0, 0}));
}

}  // namespace
