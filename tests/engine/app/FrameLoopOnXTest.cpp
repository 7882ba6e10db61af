// The app loop in a real X11 window (CTest runs it under its own Xvfb, x_connection; elsewhere it is
// skipped): a frame pumps SDL's events only when the connection has news, and input that comes while the
// frames run is still seen by the very next frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/FrameLoop.h"
#include "engine/device/Quit.h"
#include "engine/input/Input.h"
#include "engine/ui/UiTestScene.h"

// After gtest: Xlib's macros (None, Bool, Status) would rename gtest's own names.
#include <X11/keysym.h>

#include "support/SdlX11Window.h"

using namespace engine;

namespace {

class OnFrame : public Component {
public:
    int frame = 0;
    std::function<void(int)> action;
    void Update() override { action(++frame); }
};

class FrameLoopOnX : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const std::string why = x_.Open("frames");
        if (!why.empty()) GTEST_SKIP() << why;
    }
    void TearDown() override {
        x_.Close();
        UiTest::TearDown();
    }
    // Escape pressed and let go in the window, as the X server tells it, in Xlib's hands when this returns.
    void PressEscape() {
        XEvent e{};
        e.xkey.type = KeyPress;
        e.xkey.display = x_.display;
        e.xkey.window = x_.xwindow;
        e.xkey.root = DefaultRootWindow(x_.display);
        e.xkey.same_screen = True;
        e.xkey.keycode = XKeysymToKeycode(x_.display, XK_Escape);
        XSendEvent(x_.display, x_.xwindow, False, NoEventMask, &e);
        e.xkey.type = KeyRelease;
        XSendEvent(x_.display, x_.xwindow, False, NoEventMask, &e);
        XSync(x_.display, False);
    }

    SdlX11Window x_;
};

TEST_F(FrameLoopOnX, InputThatComesWhileFramesRunIsSeenByTheNextFrame) {
    AppOptions options;
    options.frames = 12;
    std::vector<Vec2> releases;
    // Paced frames on the virtual clock: each one sleeps until the next is due, as a busy frame does.
    FrameLoop loop(renderer_, x_.window, options, releases, true, false);
    std::vector<int> seen;
    auto* probe = LoadCanvas("")->AddComponent<OnFrame>();
    probe->action = [&](int frame) {
        if (Input::GetKeyDown(engine::KeyCode::Back)) seen.push_back(frame);
        if (frame == 4 || frame == 8) PressEscape();
    };
    Quit::Reset();
    loop.Run(scene_, nullptr);
    EXPECT_EQ(seen, (std::vector<int>{5, 9}));
}

}  // namespace
