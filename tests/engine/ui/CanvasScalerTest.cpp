#include "UiTestHelpers.h"
#include "UiTestScene.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;
using namespace uitest;

namespace {

TEST(CanvasScaler, DesignSizeKeepsTheMatchedSideAndFollowsTheScreensAspect) {
    struct Case {
        float match;
        Vec2 screen, design;
        float scale;
    };
    const Case cases[] = {
        {1, {2400, 1080}, {2400, 1080}, 1},          // landscape phone, fit height
        {0, {2400, 1080}, {1920, 864}, 1.25f},       // the same, fit width
        {0.5f, {2400, 1080}, {1920, 864}, 1.25f},    // 0.5 counts as fit width
        {0.51f, {2400, 1080}, {2400, 1080}, 1},      // above 0.5 fits the height
        {0, {1280, 720}, {1920, 1080}, 2 / 3.0f},    // 16:9
        {0, {1024, 768}, {1920, 1440}, 0.5333333f},  // 4:3
        {1, {1024, 768}, {1440, 1080}, 0.7111111f},
        {1, {1080, 2340}, {1080 / (2340 / 1080.0f), 1080}, 2340 / 1080.0f},  // tall phone held upright
        {0, {0, 0}, {0, 0}, 1},  // no screen yet: nothing to scale
    };
    for (const Case& c : cases) {
        Vec2 d = CanvasScaler::DesignSize({1920, 1080}, c.match, c.screen);
        EXPECT_NEAR(d.x, c.design.x, 0.01f) << c.match << " " << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(d.y, c.design.y, 0.01f) << c.match << " " << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(CanvasScaler::ScaleFactor({1920, 1080}, c.match, c.screen), c.scale, 1e-4f);
    }
}

class CanvasMappingTest : public UiTest {};

TEST_F(CanvasMappingTest, DesignCoordinatesMapToTheScreenAndBack) {
    ui().SetScreenSize({1280, 720});
    renderer_.SetOutputSize({1280, 720});
    Node* box = LoadCanvas(Box("box", 300, 150, 600, 90, R"({ "type": "Image" })"))->Find("box");
    Frame();
    EXPECT_EQ(ui().DesignSize(), (Vec2{1920, 1080}));
    Rect r = ui().DesignBounds(*box);
    EXPECT_NEAR(r.x, 300, 0.01f);
    EXPECT_NEAR(r.y, 150, 0.01f);
    EXPECT_NEAR(r.w, 600, 0.01f);
    EXPECT_NEAR(r.h, 90, 0.01f);
    Vec2 px = ui().DesignToScreen({300, 150});
    EXPECT_NEAR(px.x, 200, 0.01f);
    EXPECT_NEAR(px.y, 100, 0.01f);
    EXPECT_NEAR(ui().ScreenToDesign(px).x, 300, 0.01f);
    // Drawn where the design puts it, in pixels.
    ASSERT_EQ(renderer_.Commands().size(), 1u);
    Rect p = renderer_.Commands()[0].pixels;
    EXPECT_NEAR(p.x, 200, 0.01f);
    EXPECT_NEAR(p.y, 100, 0.01f);
    EXPECT_NEAR(p.w, 400, 0.01f);
    EXPECT_NEAR(p.h, 60, 0.01f);

    // A wider screen with a fit-height scaler widens the design space; the box keeps its design place.
    Find("ui")->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    ui().SetScreenSize({2400, 1080});
    Frame();
    EXPECT_EQ(ui().DesignSize(), (Vec2{2400, 1080}));
    EXPECT_EQ(Find("ui")->rect().sizeDelta, (Vec2{2400, 1080}));
    EXPECT_NEAR(ui().DesignBounds(*box).x, 300, 0.01f);
}

TEST_F(CanvasMappingTest, StretchedChildrenFillTheDesignSpace) {
    ui().SetScreenSize({2400, 1080});
    Node* full =
        Load(
            R"({ "name": "ui", "components": [ { "type": "Canvas" }, { "type": "CanvasScaler", "matchWidthOrHeight": 1 } ],
        "children": [ { "name": "full", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -40] } } ] })")
            ->Find("full");
    // Right away, before any frame: start-up code sees the final sizes.
    EXPECT_EQ(full->RectSize(), (Vec2{2360, 1040}));
    Frame();
    Rect r = ui().DesignBounds(*full);
    EXPECT_NEAR(r.x, 20, 0.01f);
    EXPECT_NEAR(r.w, 2360, 0.01f);
    EXPECT_NEAR(r.h, 1040, 0.01f);
    EXPECT_EQ(ui().DesignBounds(*scene_.CreateNode("outside")), (Rect{0, 0, 0, 0}));
}

}  // namespace
