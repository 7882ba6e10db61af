// Window slides on the virtual clock: the panel's path and timing, the overlay that takes the input while a
// slide runs, the one-frame swap of the stack, HideByTransform, and the bad cases.
#include "core/ThreadAsynManager.h"
#include "support/LogCapture.h"
#include "ui/window/WindowTestSupport.h"
#include "ui/window/WindowTransformManager.h"
#include "ui/window/ZelPanel.h"

using namespace wintest;
using engine::Node;

namespace {

// Steps a scene one fixed frame at a time and reads what a slide changes: the top of the window
// stack, the panel's x, whether the overlay node is active, and how often the end callback has
// run. The fixture hangs two hidden windows, A and B, under a layer node and hands the root to the
// transition manager, which is a singleton and so is reset around the tests. A test first shows a
// window to slide over, then starts a slide, and steps frames before it checks the stack, since a
// slide swaps it one frame late.
class Win : public ProbeWindow {
public:
    explicit Win(std::string t) : tag_(std::move(t)) {}
    std::string tag() const override { return tag_; }

private:
    std::string tag_;
};

class WindowTransformTest : public WindowSceneTest {
protected:
    // The manager is reset before Init, so no slide from an earlier test carries over. Events are
    // cleared last, which leaves a test with its own events; DoInit still appears among them,
    // because it runs at a window's first show and not in Make.
    void SetUp() override {
        WindowSceneTest::SetUp();
        WindowTransformManager::ResetInstanceForTests();
        engine::Time::SetTargetFrame(50);  // one fixed step and 0.02 s a frame
        root = scene.CreateNode("UIEngine");
        layer = root->CreateChild("windows");
        // This node is the overlay that the tests watch through activeSelf; Top() is something
        // else, the window on top of the stack.
        top = root->CreateChild("top");
        WindowManager::inst().parent = layer;
        WindowTransformManager::inst().Init(root);
        a = Make("A");
        b = Make("B");
        Events().clear();
    }
    // The target frame rate is global state, so it goes back to 60 for the suites that follow.
    void TearDown() override {
        WindowTransformManager::ResetInstanceForTests();
        engine::Time::SetTargetFrame(60);
        WindowSceneTest::TearDown();
    }
    // The node starts inactive, so a later activeSelf check proves that showing the window
    // switched it on. With panel false the window has no ZelPanel, and so nothing that can slide.
    Win* Make(const std::string& name, bool panel = true) {
        Node* n = scene.CreateNode(name, layer);
        if (panel) n->AddComponent<ZelPanel>();
        n->SetActive(false);
        return n->AddComponent<Win>(name);
    }
    Window* Top() const { return WindowManager::inst().topWindow(); }
    float X(Window* w) const { return w->node()->localPosition().x; }

    Node* root = nullptr;
    Node* layer = nullptr;
    Node* top = nullptr;
    Win* a = nullptr;
    Win* b = nullptr;
};

struct SlideCase {
    int32_t type;
    float from;
};

TEST_F(WindowTransformTest, TheArrivingPanelGlidesFromItsSideWhileTheOverlayTakesTheInput) {
    for (SlideCase c : {SlideCase{WindowTransformManager::LeftToRight, -540},
                        SlideCase{WindowTransformManager::RightToLeft, 540}}) {
        SCOPED_TRACE(c.type);
        // On the second pass B is still on top from the first; hiding it and showing A gives B a
        // window to slide over again.
        b->Hide();
        a->Show();
        int ended = 0;
        b->ShowByTransform([&] { ++ended; }, c.type);
        // Shown at once and told it is on top, but the covered window stays drawn above it for a frame.
        EXPECT_TRUE(b->isShowing);
        EXPECT_TRUE(b->node()->activeSelf());
        EXPECT_EQ(Top(), a);
        EXPECT_TRUE(top->activeSelf());
        scene.StepFrame();
        EXPECT_EQ(Top(), b);
        EXPECT_FLOAT_EQ(X(b), c.from);
        // The clock starts after the frame that swapped the stack and put the panel at its
        // starting side, so that frame is not part of the 0.3 s.
        double start = engine::Time::time();
        float previous = c.from;
        // The limit of one virtual second ends the loop if the callback does not come, and the
        // test then fails instead of hanging.
        while (ended == 0 && engine::Time::time() - start < 1) {
            EXPECT_TRUE(top->activeSelf());
            scene.StepFrame();
            EXPECT_LE(std::abs(X(b)), std::abs(previous));  // always closer to rest
            previous = X(b);
        }
        EXPECT_EQ(ended, 1);
        // A frame lasts 0.02 s, so 0.3 s is 15 frames; the tolerance allows the end to fall one
        // frame early or late.
        EXPECT_NEAR(engine::Time::time() - start, 0.3, 0.021);
        EXPECT_FLOAT_EQ(X(b), 0);
        EXPECT_FALSE(top->activeSelf());
        EXPECT_EQ(WindowTransformManager::inst().SlidingCount(), 0);
        // Further frames show that the end is reported once and not again while the panel rests.
        scene.StepFrames(5);
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(WindowTransformTest, NothingToSlideOverShowsAtOnceWithoutTheOverlay) {
    int ended = 0;
    a->ShowByTransform([&] { ++ended; }, WindowTransformManager::LeftToRight);  // empty stack
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Top(), a);
    a->ShowByTransform([&] { ++ended; }, WindowTransformManager::RightToLeft);  // already on top
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(top->activeSelf());
    EXPECT_EQ(X(a), 0);
    // The second call runs DoTop and DoShow again although A is already on top, but DoInit does
    // not repeat.
    EXPECT_EQ(Events(), (std::vector<std::string>{"A.DoInit", "A.DoTop", "A.DoShow", "A.DoTop", "A.DoShow"}));
}

TEST_F(WindowTransformTest, AnUnknownTransitionShowsAtOnceAndIsSaidOnce) {
    a->Show();
    testsupport::LogCapture log;
    int ended = 0;
    // Type 2 comes twice: three shows give three end callbacks but two log entries, one for 2 and
    // one for -1.
    for (int32_t type : {2, -1, 2}) {
        b->Hide();
        b->ShowByTransform([&] { ++ended; }, type);
        EXPECT_EQ(Top(), b);
        EXPECT_FALSE(top->activeSelf());
    }
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(log.Count(engine::LogType::Error, "no window transition"), 2);
}

TEST_F(WindowTransformTest, AWindowWithoutAContentPanelShowsWithoutASlide) {
    Win* bare = Make("Bare", false);
    a->Show();
    testsupport::LogCapture log;
    int ended = 0;
    // The second round repeats the same failing show to prove that the error is logged once, while
    // the callback still runs both times.
    for (int i = 0; i < 2; ++i) {
        bare->Hide();
        bare->ShowByTransform([&] { ++ended; }, WindowTransformManager::LeftToRight);
        EXPECT_EQ(Top(), bare);
        EXPECT_FALSE(top->activeSelf());
    }
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(log.Count(engine::LogType::Error, "no content panel"), 1);
}

TEST_F(WindowTransformTest, HideByTransformSlidesTheWindowBelowBackInThenHides) {
    a->Show();
    b->Show();
    Events().clear();
    int ended = 0;
    // LeftToRight applies to the window that comes back: A starts at -540 and moves to 0, while B
    // does not hide until the slide ends.
    b->HideByTransform([&] { ++ended; }, WindowTransformManager::LeftToRight);
    EXPECT_TRUE(b->isShowing);  // it stays until it is covered
    EXPECT_EQ(Top(), b);
    EXPECT_TRUE(top->activeSelf());
    scene.StepFrame();
    EXPECT_FLOAT_EQ(X(a), -540);
    EXPECT_EQ(Top(), a);
    // One frame has already passed, so 0.35 s more covers the 0.3 s slide with a little to spare.
    scene.StepSeconds(0.35);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(b->isShowing);
    EXPECT_FALSE(b->node()->activeSelf());
    EXPECT_EQ(WindowManager::inst().WindowCount(), 1);
    EXPECT_EQ(Top(), a);
    EXPECT_FLOAT_EQ(X(a), 0);
    EXPECT_FALSE(top->activeSelf());
    // Shown again (DoTop, DoShow), then told once more that it is on top when b hides.
    EXPECT_EQ(Events(), (std::vector<std::string>{"A.DoTop", "A.DoShow", "A.DoTop", "B.DoHide"}));
}

TEST_F(WindowTransformTest, HideByTransformWithNothingBelowHidesAtOnce) {
    a->Show();
    int ended = 0;
    a->HideByTransform([&] { ++ended; }, WindowTransformManager::RightToLeft);
    // The callback has run before HideByTransform returns, with no frame stepped.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(a->isShowing);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_FALSE(top->activeSelf());
}

TEST_F(WindowTransformTest, ASecondSlideFinishesTheFirstSoNoEndIsLost) {
    Win* c = Make("C");
    a->Show();
    std::vector<std::string> ends;
    b->ShowByTransform([&] { ends.push_back("B"); }, WindowTransformManager::LeftToRight);
    scene.StepFrames(3);
    // B is only three frames, 0.06 s, into its slide. Starting C runs B's callback inside this
    // call and puts B at rest, and the overlay stays on for C.
    c->ShowByTransform([&] { ends.push_back("C"); }, WindowTransformManager::LeftToRight);
    EXPECT_EQ(ends, (std::vector<std::string>{"B"}));
    EXPECT_FLOAT_EQ(X(b), 0);
    EXPECT_TRUE(top->activeSelf());
    scene.StepSeconds(0.4);
    EXPECT_EQ(ends, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(Top(), c);
    EXPECT_FLOAT_EQ(X(c), 0);
    EXPECT_FALSE(top->activeSelf());
}

// An end callback that builds the transitions again (or drops the manager) while the next slide starts:
// the running transition stays alive until its call returns, and the next slide still arrives.
TEST_F(WindowTransformTest, AnEndCallbackThatRebuildsTheTransitionsDoesNotPullThemFromUnderTheSlide) {
    // The first pass calls Init again on the same manager; the second drops the manager first, so
    // Init runs on a new one.
    for (bool dropManager : {false, true}) {
        SCOPED_TRACE(dropManager);
        Win* c = Make(dropManager ? "C2" : "C1");
        a->Show();
        std::vector<std::string> ends;
        b->ShowByTransform(
            [&] {
                ends.push_back("B");
                if (dropManager) WindowTransformManager::ResetInstanceForTests();
                WindowTransformManager::inst().Init(root);
            },
            WindowTransformManager::LeftToRight);
        scene.StepFrames(3);
        // B's callback runs inside this call, so the transitions are replaced while C's slide is
        // being started.
        c->ShowByTransform([&] { ends.push_back("C"); }, WindowTransformManager::LeftToRight);
        scene.StepSeconds(0.4);
        EXPECT_EQ(ends, (std::vector<std::string>{"B", "C"}));
        EXPECT_EQ(Top(), c);
        EXPECT_FLOAT_EQ(X(c), 0);
        // Hiding both windows lets the next pass start with A on top again.
        c->Hide();
        b->Hide();
    }
}

TEST_F(WindowTransformTest, AWindowHiddenOnTheWayEndsItsSlideAndFreesTheInput) {
    a->Show();
    int ended = 0;
    b->ShowByTransform([&] { ++ended; }, WindowTransformManager::RightToLeft);
    scene.StepFrames(4);
    b->Hide();  // the Back key reaches the arriving window, say
    // The slide notices the hidden window on the next frame, and that is when the callback runs
    // and the overlay goes off.
    scene.StepFrame();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(top->activeSelf());
    EXPECT_EQ(Top(), a);
    // The slide was cut short on its way from 540, so this checks that no leftover offset stays on
    // the panel.
    b->Show();  // shown again at once, it stands at rest
    EXPECT_FLOAT_EQ(X(b), 0);
}

}  // namespace
