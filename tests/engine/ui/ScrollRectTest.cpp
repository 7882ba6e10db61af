/*
 * Drives a vertical scroll view with simulated presses, moves and releases and checks how far its
 * content travels. The view is 400 high and the content 1200, so the offset rests between 0 at the
 * top and 800 at the end. The tests cover clamped and elastic edges, gliding after a release, a
 * button inside the list and scrolling from code. Waits are counted in frames, 60 to the second.
 */
#include <cmath>

#include "UiTestHelpers.h"
#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace uitest;

namespace {

class ScrollRectTest : public UiTest {
protected:
    // A 400 x 400 vertical scroll view at (100, 100) over a 400 x 1200 content with a button at its top.
    ScrollRect* Build(const char* movement, bool inertia = false) {
        // Anchored along the view's top edge with the pivot at its top left, so the width follows
        // the view and the local y tells how far the content has moved up.
        std::string content = R"({ "name": "content",
            "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "size": [0, 1200] },
            "components": [ { "type": "Image" } ],
            "children": [ )" + Box("button", 0, 0, 400, 100, R"({ "type": "Image" }, { "type": "Button" })") +
                              " ] }";
        LoadCanvas(Box("view", 100, 100, 400, 400,
                       std::string(R"({ "type": "Image" }, { "type": "ScrollRect", "content": "content",
                                        "horizontal": false, "movementType": ")") +
                           movement + R"(", "inertia": )" + (inertia ? "true" : "false") + " }",
                       content));
        Frame();
        return Find("ui/view")->GetComponent<ScrollRect>();
    }
    // Up is positive here while pointer y grows downward, so a finger going from 450 to 150 gives
    // +300.
    float Scrolled() { return Find("ui/view/content")->localPosition().y; }
    // Drags from (300, fromY) to (300, toY) in steps, one frame each.
    void Drag(float fromY, float toY, int steps = 5) {
        Down({300, fromY});
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // The last step lands exactly on toY, so the release adds no movement of its own; 450
            // to 150 in five steps is 60 a frame.
            Move({300, fromY + (toY - fromY) * i / steps});
            Frame();
        }
        Up({300, toY});
        Frame();
    }
};

TEST_F(ScrollRectTest, ClampedStopsAtBothEnds) {
    ScrollRect* s = Build("Clamped");
    // The JSON in Build names no mask, so this one has to come with the scroll view.
    EXPECT_NE(Find("ui/view")->GetComponent<RectMask2D>(), nullptr) << "the viewport clips its content";
    Drag(450, 150);  // finger up by 300: the content follows
    EXPECT_NEAR(Scrolled(), 300, 0.01f);
    // The finger travels 1450 more from an offset of 300, and the resulting 1750 is held at 800.
    // The normalized position runs the other way, from 1 at the top to 0 at the end.
    Drag(450, -1000);  // far past the end: 1200 - 400 is as far as it goes
    EXPECT_NEAR(Scrolled(), 800, 0.01f);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0, 1e-4f);
    Drag(150, 2000);
    EXPECT_NEAR(Scrolled(), 0, 0.01f);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollRectTest, ElasticGivesWayPastTheEdgeAndSpringsBack) {
    Build("Elastic");
    Down({300, 150});
    Frame();
    Move({300, 250});
    Frame();
    Move({300, 350});  // pulled down by 200 at the top
    Frame();
    float pulled = Scrolled();
    EXPECT_LT(pulled, -20);
    EXPECT_GT(pulled, -200) << "pulling past the edge moves less than the finger";
    Up({300, 350});
    Frame();
    Frames(30);  // half a second: the spring has done its work
    EXPECT_NEAR(Scrolled(), 0, 1.0f);
    Frames(30);
    EXPECT_NEAR(Scrolled(), 0, 1e-3f) << "settled, not creeping on";
    // Compared exactly below: a spring that only crept ever closer to 0 could pass the tolerance
    // above but not this.
    float settled = Scrolled();
    Frame();
    EXPECT_EQ(Scrolled(), settled);
}

TEST_F(ScrollRectTest, InertiaGlidesOnAndSlowsToAStop) {
    ScrollRect* s = Build("Clamped", true);
    // At 60 frames a second this is 3000 units a second. Drag also runs a frame after the release,
    // so atRelease is read one frame later.
    Drag(450, 250, 4);  // 50 units a frame, released while moving
    float atRelease = Scrolled();
    EXPECT_GT(s->velocity().y, 1000) << "about 50 units a frame at 60 frames a second";
    Frames(10);
    float later = Scrolled();
    EXPECT_GT(later, atRelease);
    Frames(10);
    EXPECT_LT(Scrolled() - later, later - atRelease) << "it slows down";
    Frames(600);
    EXPECT_EQ(s->velocity().y, 0);
    EXPECT_LE(Scrolled(), 800) << "clamped at the end even when gliding";
}

TEST_F(ScrollRectTest, ATapOnAButtonInTheListClicksAndADragFromItScrolls) {
    Build("Clamped");
    int clicks = 0;
    Find("ui/view/content/button")->GetComponent<Button>()->OnClick.Add([&] { ++clicks; });
    Tap({300, 150});
    EXPECT_EQ(clicks, 1);
    // The content follows the finger, so the button is still under it on release; it is the drag
    // that withholds the click, not a miss.
    Drag(150, 100);
    EXPECT_EQ(clicks, 1) << "no click after a drag";
    EXPECT_NEAR(Scrolled(), 50, 0.01f);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContent) {
    ScrollRect* s = Build("Clamped");
    std::vector<float> seen;
    s->OnValueChanged.Add([&](Vec2 p) { seen.push_back(p.y); });
    // The offset is (1 - 0.25) * 800 = 600. It and the callback are checked before another frame
    // runs, so both must happen inside the call.
    s->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Scrolled(), 600, 0.01f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4f);
    // The content under the view's lower half is drawn clipped to the view.
    Frame();
    bool clipped = false;
    for (const auto& c : renderer_.Commands())
        if (c.clipped && c.clip == (Rect{100, 100, 400, 400})) clipped = true;
    EXPECT_TRUE(clipped);
}

}  // namespace
