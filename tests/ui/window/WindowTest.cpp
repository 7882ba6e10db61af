// The window accessor and the generated-base pattern.
#include "support/LogCapture.h"
#include "ui/window/Window.h"
#include "ui/window/WindowTestSupport.h"
#include "ui/window/ZelPanel.h"

using namespace wintest;
using engine::Node;
using engine::Ref;

namespace {

// Checks how a window class creates its single instance on first access from a JSON template,
// places it under the window layer and fills its fields from the child nodes. The accessor passes
// a static reference and a path to Window::Produce, which returns the existing window or makes a
// new one when the reference no longer holds a live one. Binding happens in DoInit, which runs at
// once for an active template and at the first Show for an inactive one. Missing templates and
// missing children are logged as errors, and the window stays usable.
const char* kPassTemplate = R"({ "name": "passwindow", "components": [ { "type": "ZelPanel" } ],
  "children": [
    { "name": "tw", "children": [ { "name": "btnNext" }, { "name": "btnHome" } ] },
    { "name": "top", "active": false } ] })";

// A generated base: one field per child, found by path.
class PassWindowAutoProduce : public ProbeWindow {
public:
    Ref<Node> btnNext;
    Ref<Node> top;
    Ref<ZelPanel> homePanel;  // the template has the node but not this component
    Ref<Node> missing;

protected:
    // Does not call the base DoInit, so a derived class that wants the probe's count and event has
    // to call ProbeWindow::DoInit itself.
    void DoInit() override {
        Bind(btnNext, "tw/btnNext");
        Bind(top, "top");
        Bind(homePanel, "tw/btnHome");
        Bind(missing, "tw/btnGone");
    }
};

class PassWindow : public PassWindowAutoProduce {
public:
    static PassWindow* inst() { return Window::Produce(_inst, UIPath()); }
    std::string tag() const override { return "Pass"; }
    static inline Ref<PassWindow> _inst;
    bool sawInstInInit = false;

protected:
    void DoInit() override {
        // Binds first, so the fields are filled before any later init code uses them.
        PassWindowAutoProduce::DoInit();
        ProbeWindow::DoInit();
        // Reads the accessor while the window is still being initialised. It must return this same
        // window, which requires the static reference to be set before DoInit runs, or the nested
        // call would start making another one.
        sawInstInInit = inst() == this;
    }

private:
    static const char* UIPath() { return "passwindow"; }
};

class GoneWindow : public ProbeWindow {
public:
    static GoneWindow* inst() { return Window::Produce(_inst, "UI/Window/gonewindow"); }
    std::string tag() const override { return "Gone"; }
    static inline Ref<GoneWindow> _inst;
};

class WindowAccessorTest : public WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        // The static references outlive the scene of each test, so they are emptied before a new
        // window is asked for.
        PassWindow::_inst.Reset();
        GoneWindow::_inst.Reset();
        layer = scene.CreateNode("windows");
        WindowManager::inst().parent = layer;
    }
    Node* layer = nullptr;
};

TEST_F(WindowAccessorTest, FirstReadCopiesTheTemplateUnderTheLayerAndBindsItsChildren) {
    WriteTemplate("passwindow", kPassTemplate);
    testsupport::LogCapture log;
    PassWindow* w = PassWindow::inst();
    ASSERT_NE(w, nullptr);
    // A second read returns the same window, and the single init below shows that nothing was
    // created or bound twice.
    EXPECT_EQ(PassWindow::inst(), w);
    EXPECT_EQ(w->node()->parent(), layer);
    EXPECT_EQ(w->node()->name(), "passwindow");
    EXPECT_EQ(w->inits, 1);
    EXPECT_TRUE(w->sawInstInInit);
    EXPECT_TRUE(w->contentPanel);
    EXPECT_EQ(w->btnNext.Get(), w->node()->Find("tw/btnNext"));
    // The child is inactive in the template and is still found by its path. Binding does not
    // switch it on.
    EXPECT_FALSE(w->top->activeSelf());
    // Parts a template lacks are left empty and named in the log, nothing more.
    EXPECT_FALSE(w->homePanel);
    EXPECT_FALSE(w->missing);
    EXPECT_EQ(log.Count(engine::LogType::Error, "tw/btnGone"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "tw/btnHome"), 1);
    // Not on the stack until shown.
    EXPECT_EQ(WindowManager::inst().WindowCount(), 0);
    w->Show();
    EXPECT_TRUE(w->isTop());
}

TEST_F(WindowAccessorTest, AnInactiveTemplateInitsAtTheFirstShowBeforeTop) {
    std::string inactive = kPassTemplate;
    // Position 1 is just after the opening brace, so the flag becomes the first property of the
    // root object.
    inactive.insert(1, R"("active": false, )");
    WriteTemplate("passwindow", inactive);
    PassWindow* w = PassWindow::inst();
    // The window exists already, but its bound fields stay empty until the first Show activates it
    // and runs DoInit.
    EXPECT_EQ(w->inits, 0);
    w->Show();
    EXPECT_EQ(Events(), (std::vector<std::string>{"Pass.DoInit", "Pass.DoTop", "Pass.DoShow"}));
}

TEST_F(WindowAccessorTest, ADestroyedWindowIsMadeAgainOnTheNextRead) {
    WriteTemplate("passwindow", kPassTemplate);
    PassWindow* first = PassWindow::inst();
    Node::Destroy(first->node());
    PassWindow* second = PassWindow::inst();  // the old node is only pending destruction
    // The first window has not been freed yet, so its address cannot have been reused and the
    // comparison is meaningful.
    EXPECT_NE(second, first);
    scene.StepFrame();
    EXPECT_EQ(PassWindow::inst(), second);
    // After the frame the old node is gone and only the replacement is left under the layer.
    EXPECT_EQ(layer->ChildCount(), 1u);
}

TEST_F(WindowAccessorTest, AMissingTemplateGivesAnEmptyWindowThatStillWorks) {
    testsupport::LogCapture log;
    GoneWindow* w = GoneWindow::inst();
    ASSERT_NE(w, nullptr);
    // The node is named after the last part of the path "UI/Window/gonewindow".
    EXPECT_EQ(w->node()->name(), "gonewindow");
    EXPECT_EQ(w->node()->parent(), layer);
    EXPECT_GE(log.Count(engine::LogType::Error, "gonewindow"), 1);
    w->Show();
    // Goes through the default back key handling, which hides the window, so showing and hiding
    // work without any template content.
    w->DoPauseKey();
    EXPECT_FALSE(w->isShowing);
}

}  // namespace
