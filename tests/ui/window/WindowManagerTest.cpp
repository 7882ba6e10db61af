// The window stack: show/hide/top notifications, Fresh depths and drawing order, the typed queries.
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTestSupport.h"

using namespace wintest;
using engine::Node;

namespace {

// Checks how showing, hiding and destroying windows changes the shared window stack, and which
// notifications follow in which order. Probe windows and the handlers attached to them write to
// one event list; tests often clear it after their setup so that only the step in question is
// compared. The stack is read from bottom to top, and its last entry is the top window. Depths and
// sibling positions are checked against that same order. The fixture connects the manager to a
// layer by hand, so no UI root or template is needed.
class WinA : public ProbeWindow {
public:
    std::string tag() const override { return "A"; }
};
class WinB : public ProbeWindow {
public:
    std::string tag() const override { return "B"; }
};
class WinC : public ProbeWindow {
public:
    std::string tag() const override { return "C"; }
};
// Derives from WinA so that a query for WinA would wrongly match it if the lookup accepted base
// classes.
class WinDerivedA : public WinA {
public:
    std::string tag() const override { return "DA"; }
};

class WindowStackTest : public WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        layer = scene.CreateNode("windows");
        // Stands in for what UIManager::Init does: shown windows are placed under this layer and
        // numbered upwards from StartDepth. It must be set before the first Show.
        WindowManager::inst().parent = layer;
        WindowManager::inst().StartDepth = 100;
        a = Make<WinA>("a");
        b = Make<WinB>("b");
        c = Make<WinC>("c");
        Events().clear();
    }
    template <class T>
    T* Make(const std::string& name) {
        Node* n = scene.CreateNode(name, layer);
        // Switched off before the component is added, so DoInit waits for the first Show instead
        // of running here.
        n->SetActive(false);
        T* w = n->AddComponent<T>();
        // The handlers record their own entries beside the Do hooks of the probe, which makes the
        // order of hook and handler visible. They capture the raw pointer but are stored in the
        // window itself.
        w->OnTop = [w] { Events().push_back(w->tag() + ".OnTop"); };
        w->OnShow = [w] { Events().push_back(w->tag() + ".OnShow"); };
        w->OnHide = [w] { Events().push_back(w->tag() + ".OnHide"); };
        return w;
    }
    // Lists the stack from bottom to top. An entry whose window has been destroyed comes out as
    // null.
    std::vector<Window*> Stack() const {
        std::vector<Window*> out;
        for (int i = 0; i < WindowManager::inst().WindowCount(); ++i)
            out.push_back(WindowManager::inst().GetWindow(i));
        return out;
    }

    Node* layer = nullptr;
    WinA* a = nullptr;
    WinB* b = nullptr;
    WinC* c = nullptr;
};

TEST_F(WindowStackTest, ShowingAgainMovesToTopAndTellsTopBeforeShow) {
    a->Show();
    b->Show();
    Events().clear();
    a->Show();

    EXPECT_EQ(Stack(), (std::vector<Window*>{b, a}));
    EXPECT_EQ(WindowManager::inst().topWindow(), a);
    EXPECT_TRUE(a->isTop());
    EXPECT_FALSE(b->isTop());
    EXPECT_TRUE(b->node()->activeSelf());  // stays drawn beneath
    // Only the window that moves up is told. The one that loses the top place gets no hide or
    // other notification.
    EXPECT_EQ(Events(), (std::vector<std::string>{"A.DoTop", "A.OnTop", "A.DoShow", "A.OnShow"}));
}

TEST_F(WindowStackTest, DoInitRunsOnceAtFirstActivationBeforeTheFirstTop) {
    a->Show();
    a->Hide();
    a->Show();
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(Events().front(), "A.DoInit");
    // DoInit comes first because the window becomes active before it is announced as top. The
    // second Show does not repeat it.
    EXPECT_EQ(Events()[1], "A.DoTop");
}

TEST_F(WindowStackTest, HidingTheTopTellsTheWindowBelowAndLeavesItActive) {
    a->Show();
    b->Show();
    Events().clear();
    b->Hide();

    EXPECT_EQ(Stack(), (std::vector<Window*>{a}));
    EXPECT_FALSE(b->isShowing);
    EXPECT_FALSE(b->node()->activeSelf());
    EXPECT_TRUE(a->node()->activeSelf());
    // The window below hears that it is top before the hidden one gets its hide hooks, so code in
    // DoTop runs before the other window's DoHide.
    EXPECT_EQ(Events(), (std::vector<std::string>{"A.DoTop", "A.OnTop", "B.DoHide", "B.OnHide"}));
}

TEST_F(WindowStackTest, HidingFromTheMiddleRetellsTheTop) {
    a->Show();
    b->Show();
    c->Show();
    Events().clear();
    b->Hide();

    EXPECT_EQ(Stack(), (std::vector<Window*>{a, c}));
    // The top window is told again although its place did not change, so DoTop may run several
    // times while a window stays on top and has to tolerate that.
    EXPECT_EQ(Events(), (std::vector<std::string>{"C.DoTop", "C.OnTop", "B.DoHide", "B.OnHide"}));
}

TEST_F(WindowStackTest, HidingTwiceRepeatsHideAndTheTopNotification) {
    a->Show();
    b->Show();
    b->Hide();
    Events().clear();
    // The window is already off the stack, so the count stays at 1, yet its hide hooks and the top
    // notification run a second time.
    b->Hide();
    EXPECT_EQ(Events(), (std::vector<std::string>{"A.DoTop", "A.OnTop", "B.DoHide", "B.OnHide"}));
    EXPECT_EQ(WindowManager::inst().WindowCount(), 1);
}

TEST_F(WindowStackTest, BackKeyHidesByDefault) {
    a->Show();
    b->Show();
    WindowManager::inst().topWindow()->DoPauseKey();
    EXPECT_EQ(WindowManager::inst().topWindow(), a);
    EXPECT_FALSE(b->isShowing);
}

TEST_F(WindowStackTest, EmptyStackAndMissingWindowsAreHarmless) {
    WindowManager& wm = WindowManager::inst();
    EXPECT_EQ(wm.topWindow(), nullptr);
    EXPECT_EQ(wm.GetWindow(0), nullptr);
    EXPECT_EQ(wm.GetWindow(-1), nullptr);
    wm.AddWindow(nullptr);
    wm.SetTopUnExcuteShowTop(nullptr);
    wm.RemoveWindow(nullptr);
    EXPECT_EQ(wm.WindowCount(), 0);
    a->Show();
    // With one window on the stack the only valid index is 0. An index one past the end gives
    // null, as a negative one does.
    EXPECT_EQ(wm.GetWindow(1), nullptr);
}

TEST_F(WindowStackTest, FreshNumbersDepthsAndSiblingOrderFromTheBottom) {
    Node* hiddenFirst = scene.CreateNode("other", layer);  // a window node that is not on the stack
    // Puts a node that is not on the stack in front, so the sibling indexes below show that
    // stacked windows are moved ahead of it.
    hiddenFirst->SetAsFirstSibling();
    c->Show();
    a->Show();
    b->Show();
    // The depth is StartDepth + 1 + the position from the bottom: 100 + 1 + 0 = 101 for the lowest
    // of the three.
    EXPECT_EQ(c->depth, 101);
    EXPECT_EQ(a->depth, 102);
    EXPECT_EQ(b->depth, 103);
    c->Show();  // to the top: renumbered
    EXPECT_EQ(a->depth, 101);
    EXPECT_EQ(b->depth, 102);
    EXPECT_EQ(c->depth, 103);
    EXPECT_EQ(a->node()->GetSiblingIndex(), 0);
    EXPECT_EQ(b->node()->GetSiblingIndex(), 1);
    EXPECT_EQ(c->node()->GetSiblingIndex(), 2);
    // The remaining windows keep a gap, here 101 and 103, until the next Show numbers them again.
    b->Hide();  // hiding does not renumber
    EXPECT_EQ(c->depth, 103);
}

TEST_F(WindowStackTest, ShowingAWindowFromElsewhereMovesItUnderTheLayerKeepingItsPlacement) {
    Node* elsewhere = scene.CreateNode("elsewhere");
    elsewhere->SetLocalPosition({500, 500, 0});
    Node* n = scene.CreateNode("stray", elsewhere);
    n->SetLocalPosition({10, 20, 0});
    n->SetLocalScale({2, 2, 1});
    // The window must take over the layer number of its new parent while its local position and
    // scale stay as they were.
    layer->layer = 5;
    auto* w = n->AddComponent<WinA>();
    w->Show();
    EXPECT_EQ(n->parent(), layer);
    EXPECT_EQ(n->localPosition(), (engine::Vec3{10, 20, 0}));
    EXPECT_EQ(n->localScale(), (engine::Vec3{2, 2, 1}));
    EXPECT_EQ(n->layer, 5);
}

TEST_F(WindowStackTest, SetTopWithoutNotifyingReordersSilently) {
    a->Show();
    b->Show();
    Events().clear();
    // Moves the window in the stack only. Neither the Do hooks nor the attached handlers run,
    // unlike with Show.
    WindowManager::inst().SetTopUnExcuteShowTop(a);
    EXPECT_EQ(Stack(), (std::vector<Window*>{b, a}));
    EXPECT_TRUE(Events().empty());
}

TEST_F(WindowStackTest, TypedQueriesMatchTheExactClass) {
    WindowManager& wm = WindowManager::inst();
    auto* derived = Make<WinDerivedA>("da");
    derived->Show();
    EXPECT_TRUE(wm.IsWindowTop<WinDerivedA>());
    EXPECT_FALSE(wm.IsWindowTop<WinA>());
    EXPECT_FALSE(wm.IsWindowShowing<WinA>());
    EXPECT_TRUE(wm.IsWindowShowing<WinDerivedA>());
    a->Show();
    EXPECT_TRUE(wm.IsWindowShowing<WinA>());
    EXPECT_TRUE(wm.IsWindowTop<WinA>());
    // The showing query needs both a place in the stack and this flag, so clearing the flag alone
    // is enough to make it false.
    a->isShowing = false;  // in the stack but no longer marked showing
    EXPECT_FALSE(wm.IsWindowShowing<WinA>());
}

TEST_F(WindowStackTest, HideByTransformBringsBackTheWindowBelowThenEnds) {
    a->Show();
    b->Show();
    Events().clear();
    int ended = 0;
    // The end callback has already run when the call returns: no frame is stepped before the count
    // is checked.
    b->HideByTransform([&] { ++ended; }, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Stack(), (std::vector<Window*>{a}));
    EXPECT_FALSE(b->isShowing);
    EXPECT_EQ(Events().front(), "A.DoTop");

    // Not the top window (or nothing below): hides at once.
    b->Show();
    a->HideByTransform([&] { ++ended; }, 1);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(Stack(), (std::vector<Window*>{b}));
}

TEST_F(WindowStackTest, ADestroyedWindowReadsAsNoneInTheStack) {
    a->Show();
    b->Show();
    Node::Destroy(b->node());
    // Destroy only marks the node. The frame step carries it out, and the stack entry then reads
    // as empty.
    scene.StepFrame();
    // The empty entry still holds the top place, so the live window a beneath it is not reported.
    EXPECT_EQ(WindowManager::inst().topWindow(), nullptr);
    c->Show();  // still renumbers around the empty entry
    EXPECT_EQ(WindowManager::inst().topWindow(), c);
    // The empty entry takes no number: a gets 101 and c gets 102, not 103.
    EXPECT_EQ(c->depth, 102);
}

}  // namespace
