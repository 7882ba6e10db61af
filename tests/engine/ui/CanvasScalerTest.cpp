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

TEST(CanvasScaler, KeepingTheHeightAScreenNarrowerThanTheMinimumAspectKeepsThatWidth) {
    struct Case {
        const char* what;
        float match;
        Vec2 screen, design;
    };
    const float fourThirds = 1.3333334f;
    const Case cases[] = {
        {"16:9 is wider: the height is kept", 1, {1280, 720}, {1920, 1080}},
        {"exactly 4:3", 1, {1024, 768}, {1440, 1080}},
        {"square", 1, {900, 900}, {1440, 1440}},
        {"tall phone held upright", 1, {1080, 2340}, {1440, 3120}},
        {"fit width ignores it", 0, {1080, 2340}, {1920, 4160}},
    };
    for (const Case& c : cases) {
        Vec2 d = CanvasScaler::DesignSize({1920, 1080}, c.match, c.screen, fourThirds);
        EXPECT_NEAR(d.x, c.design.x, 0.05f) << c.what;
        EXPECT_NEAR(d.y, c.design.y, 0.05f) << c.what;
        float scale = CanvasScaler::ScaleFactor({1920, 1080}, c.match, c.screen, fourThirds);
        EXPECT_NEAR(d.x * scale, c.screen.x, 0.05f) << c.what << ": the design spans the screen";
        EXPECT_NEAR(d.y * scale, c.screen.y, 0.05f) << c.what;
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

// A window on a tall screen: it and its background fill the screen, its children are laid out in the
// centred band of the minimum aspect, and drawing, hit testing and the node's own sums agree on where.
TEST_F(CanvasMappingTest, ChildrenOfANodeWithAMinimumContentAspectUseTheCentredBand) {
    ui().SetScreenSize({1080, 2340});
    renderer_.SetOutputSize({1080, 2340});
    Node* win = Load(R"({ "name": "ui", "components": [ { "type": "Canvas" },
        { "type": "CanvasScaler", "matchWidthOrHeight": 1, "minAspect": 1.3333334 } ],
        "children": [ { "name": "win", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
          "components": [ { "type": "Image" } ],
          "children": [
            { "name": "header", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 100] },
              "components": [ { "type": "Image" } ] },
            { "name": "band", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
              "components": [ { "type": "Image", "color": [1, 0, 0, 1] } ] },
            { "name": "corner", "rect": { "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "pos": [-10, 10], "size": [50, 50] },
              "components": [ { "type": "Image" } ] } ] } ] })")
                    ->Find("win");
    win->rect().minContentAspect = 1.3333334f;
    Frame();
    EXPECT_NEAR(ui().DesignSize().y, 3120, 0.1f);
    Rect all = ui().DesignBounds(*win);
    EXPECT_NEAR(all.h, 3120, 0.1f);
    Rect header = ui().DesignBounds(*win->Find("header"));
    EXPECT_NEAR(header.y, 1020, 0.1f) << "the band runs from 1020 to 2100";
    EXPECT_NEAR(header.w, 1440, 0.1f);
    Rect band = ui().DesignBounds(*win->Find("band"));
    EXPECT_NEAR(band.y, 1020, 0.1f);
    EXPECT_NEAR(band.h, 1080, 0.1f) << "a child stretched over its parent gets the band";
    EXPECT_NEAR(win->Find("band")->RectSize().y, 1080, 0.1f);
    bool drawn = false;
    for (const auto& cmd : renderer_.Commands()) {
        if (cmd.color.g != 0) continue;  // the band is the red one
        drawn = true;
        EXPECT_NEAR(cmd.pixels.y, 1020 * 0.75f, 0.5f);
        EXPECT_NEAR(cmd.pixels.h, 1080 * 0.75f, 0.5f) << "drawn as laid out";
    }
    EXPECT_TRUE(drawn);
    Rect corner = ui().DesignBounds(*win->Find("corner"));
    EXPECT_NEAR(corner.x, 1440 - 60, 0.1f);
    EXPECT_NEAR(corner.y + corner.h, 2100 - 10, 0.1f);
    // The node's own arithmetic (world space, y up from the canvas's pivot) says the same.
    Rect world = win->Find("corner")->WorldBounds();
    Rect canvasWorld = Find("ui")->WorldBounds();
    EXPECT_NEAR(world.x - canvasWorld.x, corner.x, 0.1f);
    EXPECT_NEAR(canvasWorld.y + canvasWorld.h - (world.y + world.h), corner.y, 0.1f);
    // Drawn and hit where the layout puts it.
    Vec2 centre = ui().DesignToScreen({corner.x + 25, corner.y + 25});
    std::vector<RaycastResult> hits;
    ui().RaycastAll(scene_, centre, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().node, win->Find("corner"));
    // A screen at least as wide as the minimum: the whole rect, as before.
    ui().SetScreenSize({1920, 1080});
    Frame();
    EXPECT_NEAR(ui().DesignBounds(*win->Find("header")).y, 0, 0.1f);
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
