#include "UiTestHelpers.h"
#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/FocusNavigator.h"

using namespace engine;
using namespace uitest;
using Kind = RecordingRenderer::Kind;

namespace {

const char* kButton = R"({ "type": "Image" }, { "type": "Button" })";

class FocusNavigatorTest : public UiTest {
protected:
    // a b c in a row, d under b; e is a card-like node taking clicks through an event trigger.
    void Build() {
        LoadCanvas(Box(
            "win", 0, 0, 1920, 1080, "",
            Box("a", 100, 100, 100, 100, kButton) + "," + Box("b", 300, 100, 100, 100, kButton) + "," +
                Box("c", 500, 100, 100, 100, kButton) + "," + Box("d", 300, 300, 100, 100, kButton) + "," +
                Box("e", 500, 300, 100, 100, R"({ "type": "Image" }, { "type": "EventTrigger" })")));
        for (const char* n : {"a", "b", "c", "d"}) {
            std::string name = n;
            Find(std::string("ui/win/") + n)->GetComponent<Button>()->OnClick.Add([this, name] {
                clicks.push_back(name);
            });
        }
        Find("ui/win/e")
            ->GetComponent<EventTrigger>()
            ->AddListener(PointerEventType::Click, [this](PointerEventData&) { clicks.push_back("e"); });
        Frame();
    }
    void Key(KeyCode k) {
        Input::PushKey(k, true);
        Input::PushKey(k, false);
        Frame();
    }
    std::string FocusedName() {
        Node* n = ui().Focused();
        return n ? n->name() : "";
    }
    std::vector<std::string> clicks;
};

TEST_F(FocusNavigatorTest, ArrowsMoveBetweenClickableObjectsAndEnterPresses) {
    Build();
    EXPECT_EQ(FocusedName(), "");
    Key(KeyCode::Right);  // the first arrow shows the frame on the top-left object
    EXPECT_EQ(FocusedName(), "a");
    Key(KeyCode::Right);
    EXPECT_EQ(FocusedName(), "b");
    Key(KeyCode::Down);
    EXPECT_EQ(FocusedName(), "d");
    Key(KeyCode::Right);
    EXPECT_EQ(FocusedName(), "e");
    Key(KeyCode::Enter);
    Key(KeyCode::Up);
    EXPECT_EQ(FocusedName(), "c");
    Key(KeyCode::Space);
    Key(KeyCode::Right);  // nothing further right: it stays
    EXPECT_EQ(FocusedName(), "c");
    EXPECT_EQ(clicks, (std::vector<std::string>{"e", "c"}));
}

TEST_F(FocusNavigatorTest, SkipsWhatATapCouldNotReachAndStaysInsideTheFocusRoot) {
    Build();
    Find("ui/win/c")->GetComponent<Button>()->interactable = false;
    // A blocker over b, as the game puts over its grid while a pair is compared.
    Load(Box("blocker", 250, 50, 200, 200, R"({ "type": "Image", "color": [0, 0, 0, 0] })"), Find("ui"));
    Frame();
    Key(KeyCode::Right);
    Key(KeyCode::Right);
    EXPECT_EQ(FocusedName(), "d") << "b is covered and c disabled: the nearest to the right is d, below";
    Key(KeyCode::Up);
    EXPECT_EQ(FocusedName(), "a");

    Load(Box("top", 0, 600, 1920, 400, "", Box("ok", 100, 100, 100, 100, kButton)), Find("ui"));
    ui().SetFocusRoot(Find("ui/top"));
    Frame();
    Key(KeyCode::Left);
    EXPECT_EQ(FocusedName(), "ok") << "only the top window's objects take the focus";
    Key(KeyCode::Up);
    EXPECT_EQ(FocusedName(), "ok");
}

TEST_F(FocusNavigatorTest, TheFrameIsDrawnOnTopAndATapHidesIt) {
    Build();
    Key(KeyCode::Down);
    ASSERT_EQ(FocusedName(), "a");
    ASSERT_FALSE(renderer_.Commands().empty());
    const auto& last = renderer_.Commands().back();
    EXPECT_EQ(last.kind, Kind::StrokeRounded);
    EXPECT_TRUE(last.pixels.x < 100 && last.pixels.x + last.pixels.w > 200) << "around the focused button";
    Tap({1500, 900});
    EXPECT_EQ(FocusedName(), "");
    EXPECT_NE(renderer_.Commands().back().kind, Kind::StrokeRounded);
}

TEST_F(FocusNavigatorTest, EnterRightAfterTheScreenChangedIsDropped) {
    Build();
    Key(KeyCode::Right);
    ASSERT_EQ(FocusedName(), "a");
    ui().Events().Settle();
    Key(KeyCode::Enter);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(FocusedName(), "a");  // the focus stays for the next press
    Frames(15);                     // a quarter of a second
    Key(KeyCode::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
}

}  // namespace

TEST_F(FocusNavigatorTest, AFocusThatAnotherWindowCoveredIsNeverPressed) {
    Build();
    Key(KeyCode::Right);
    ASSERT_EQ(FocusedName(), "a");
    // A window opens over everything without naming itself the focus root (no window framework here).
    Load(Box("cover", 0, 0, 1920, 1080, R"({ "type": "Image", "color": [1, 1, 1, 1] })"), Find("ui"));
    Frame();
    Key(KeyCode::Enter);
    EXPECT_TRUE(clicks.empty()) << "a is under the cover: Enter must not reach it";
    EXPECT_EQ(FocusedName(), "");

    Key(KeyCode::Right);  // nothing reachable: no focus
    Node::Destroy(Find("ui/cover"));
    Frame();
    Key(KeyCode::Right);
    ASSERT_EQ(FocusedName(), "a");
    // The window framework names a new top window: a focus outside it is dropped at once.
    Load(Box("top", 0, 600, 1920, 400, "", Box("ok", 100, 100, 100, 100, kButton)), Find("ui"));
    ui().SetFocusRoot(Find("ui/top"));
    EXPECT_EQ(FocusedName(), "");
}
