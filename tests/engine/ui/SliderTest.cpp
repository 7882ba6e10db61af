/*
 * Checks how a slider turns set values and pointer positions into a value, and how that value
 * moves its fill and handle. The slider is 400 units long and starts at x = 100, with an area
 * stretched over it that holds both parts. Values set from code are tested against several ranges
 * and all four directions; the last test presses and drags, and counts the change callbacks.
 */
#include <cmath>

#include "UiTestHelpers.h"
#include "UiTestScene.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace uitest;

namespace {

class SliderTest : public UiTest {
protected:
    // A 400 x 40 slider at (100, 100) with a fill area, a fill and a handle area with a handle.
    Slider* Build(const std::string& fields = "") {
        // The fill has no size of its own, so its extent along the track comes wholly from its
        // anchors, which the slider moves.
        std::string fill =
            R"({ "name": "fill", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 1], "size": [0, 0] },
                               "components": [ { "type": "Image" } ] })";
        std::string handle =
            R"({ "name": "handle", "rect": { "size": [20, 0], "anchorMin": [0, 0], "anchorMax": [0, 1] },
                                 "components": [ { "type": "Image" } ] })";
        std::string area =
            R"({ "name": "area", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
                                "children": [ )" +
            fill + "," + handle + " ] }";
        // The fields text is pasted inside the Slider component after handleRect, so anything
        // passed in must begin with a comma.
        LoadCanvas(Box(
            "slider", 100, 100, 400, 40,
            R"({ "type": "Image" }, { "type": "Slider", "fillRect": "area/fill", "handleRect": "area/handle")" +
                fields + " }",
            area));
        Frame();
        return Find("ui/slider")->GetComponent<Slider>();
    }
};

TEST_F(SliderTest, ValuesAreClampedAndMappedToTheRange) {
    Slider* s = Build();
    struct Case {
        float min, max;
        bool whole;
        float set, value, normalized;
    };
    // The normalized value is (value - min) / (max - min): 15 in 10..20 gives 0.5, and 0.25 in
    // 1..0 gives -0.75 / -1 = 0.75. An empty range such as 5..5 would divide by zero and is
    // expected to give 0. Whole numbers round first, so 3.6 becomes 4 and then 0.4.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f}, {0, 1, false, 2, 1, 1},       {0, 1, false, -1, 0, 0},
        {10, 20, false, 15, 15, 0.5f},      {0, 10, true, 3.6f, 4, 0.4f}, {5, 5, false, 7, 5, 0},
        {1, 0, false, 0.25f, 0.25f, 0.75f},  // a range given backwards still clamps, and runs from 1 to 0
    };
    for (const Case& c : cases) {
        // One slider serves all the cases, so each sets all three fields; otherwise the range or
        // rounding of the case before would carry over.
        s->minValue = c.min;
        s->maxValue = c.max;
        s->wholeNumbers = c.whole;
        s->SetValueWithoutNotify(c.min == 0 ? 0.5f : c.min);  // somewhere else first
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.value) << c.min << ".." << c.max << " set " << c.set;
        EXPECT_NEAR(s->normalizedValue(), c.normalized, 1e-5f) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(SliderTest, FillAndHandleFollowTheValueInEveryDirection) {
    Slider* s = Build();
    Node* fill = Find("ui/slider/area/fill");
    Node* handle = Find("ui/slider/area/handle");
    struct Case {
        Slider::Direction dir;
        int axis;
        float fillMin, fillMax, handleAt;
    };
    // Axis 0 is x and 1 is y. The reversed directions measure from the far end, so at 0.3 the fill
    // covers 0.7 to 1 and the handle sits at 1 - 0.3 = 0.7.
    const Case cases[] = {
        {Slider::Direction::LeftToRight, 0, 0, 0.3f, 0.3f},
        {Slider::Direction::RightToLeft, 0, 0.7f, 1, 0.7f},
        {Slider::Direction::BottomToTop, 1, 0, 0.3f, 0.3f},
        {Slider::Direction::TopToBottom, 1, 0.7f, 1, 0.7f},
    };
    auto along = [](Vec2 v, int axis) { return axis == 0 ? v.x : v.y; };
    for (const Case& c : cases) {
        s->direction = c.dir;
        // The value is still 0.3 from the case before; going through 0 makes the next set a real
        // change under the new direction.
        s->SetValueWithoutNotify(0);
        s->SetValue(0.3f);
        EXPECT_NEAR(along(fill->rect().anchorMin, c.axis), c.fillMin, 1e-5f) << int(c.dir);
        EXPECT_NEAR(along(fill->rect().anchorMax, c.axis), c.fillMax, 1e-5f) << int(c.dir);
        EXPECT_NEAR(along(handle->rect().anchorMin, c.axis), c.handleAt, 1e-5f) << int(c.dir);
        EXPECT_NEAR(along(handle->rect().anchorMax, c.axis), c.handleAt, 1e-5f) << int(c.dir);
    }
    // The fill's on-screen width is the value's share of the track.
    fill->rect().anchorMin = {0, 0};
    // With the line above, undoes the y anchors of 0.7 and 1 left by the last vertical case. At
    // 0.5 the fill is then half of the 400-unit track.
    fill->rect().anchorMax = {0, 1};
    s->direction = Slider::Direction::LeftToRight;
    s->SetValue(0.5f);
    Frame();
    EXPECT_NEAR(ui().DesignBounds(*fill).w, 200, 0.01f);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueOnlyWhenInteractable) {
    Slider* s = Build();
    std::vector<float> seen;
    s->OnValueChanged.Add([&](float v) { seen.push_back(v); });
    Tap({200, 120});  // a quarter along the 400-unit track that starts at 100
    EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
    Down({200, 120});
    Frame();
    Move({400, 120});  // a slider drags at once, without the drag threshold
    Frame();
    // No move comes before this, so the release position itself must count: (600 - 100) / 400 =
    // 1.25, held at 1.
    Up({600, 120});  // past the end: clamped
    Frame();
    EXPECT_NEAR(s->value(), 1.0f, 1e-4f);
    // The three changes are 0.25, 0.75 and 1. The second press lands where the value already is
    // and must not notify.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[1], 0.75f, 1e-4f);

    s->interactable = false;  // a countdown bar
    // On an interactable slider this spot would mean (150 - 100) / 400 = 0.125.
    Tap({150, 120});
    EXPECT_NEAR(s->value(), 1.0f, 1e-4f);
}

}  // namespace
