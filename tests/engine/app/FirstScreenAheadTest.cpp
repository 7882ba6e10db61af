/*
 * Checks that a window's covering pictures can be found from its template alone and drawn before
 * the window exists. Templates are built as JSON text by small helpers and parsed, then
 * FirstScreenAhead::Plan lists pictures with the size they need. The first test compares that list
 * with what should be found for several layouts. The second passes the plan to RasterAhead::Start,
 * builds the same window and checks that its first frame takes the prepared raster. RasterAhead
 * keeps state between tests, so the fixture clears it at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/FirstScreenAhead.h"
#include "engine/assets/Resources.h"
#include "engine/render/RasterAhead.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestHelpers.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Anchors at opposite corners with no extra size make the rectangle equal to its parent's. This is
// a bare member without outer braces, so it can be inserted into an object.
const char* kFill = R"("rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] })";

// Writes one Image component. With fillCrop false the picture is fitted inside its rectangle and
// may leave part of it uncovered, which is why the plan must pass over it.
std::string Picture(const std::string& sprite, bool fillCrop = true) {
    return R"({ "type": "Image", "sprite": ")" + sprite + R"(", "fillCrop": )" +
           (fillCrop ? "true" : "false") + " }";
}

// A window template: a root that fills the screen, its own pictures, and one child.
std::string Window(const std::string& rootComponents, const std::string& child) {
    return R"({ "name": "window", )" + std::string(kFill) + R"(, "components": [ )" + rootComponents +
           R"( ], "children": [ )" + child + " ] }";
}

class FirstScreenAheadTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        saved_ = Resources::PackagedRoot();
        // The tests need the real ui/bg_main picture, so the packaged root points at the source
        // tree until TearDown restores the saved one.
        Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
    }
    void TearDown() override {
        RasterAhead::Clear();
        UiTest::TearDown();
        Resources::SetPackagedRoot(saved_);
    }
    std::filesystem::path saved_;
};

TEST_F(FirstScreenAheadTest, PlansThePicturesThatCoverTheWholeWindow) {
    const std::string bg = Picture("ui/bg_main");
    struct Case {
        const char* what;
        std::string tree;
        int found;
    };
    // A picture is planned only if it is found, covers its rectangle, and that rectangle fills the
    // whole window, whether it sits on the root or on a child. A single failed condition, or a
    // hidden node, leaves the plan empty.
    const Case cases[] = {
        {"the window's own background", Window(bg, ""), 1},
        {"a background on a child that fills it",
         Window("", R"({ "name": "c", )" + std::string(kFill) + R"(, "components": [ )" + bg + " ] }"), 1},
        {"a child placed inside it", Window("", uitest::Box("c", 10, 10, 300, 200, bg)), 0},
        {"a hidden child",
         Window("", R"({ "name": "c", "active": false, )" + std::string(kFill) + R"(, "components": [ )" +
                        bg + " ] }"),
         0},
        {"a picture fitted, not covering", Window(Picture("ui/bg_main", false), ""), 0},
        {"a picture that is not found", Window(Picture("ui/nothing"), ""), 0},
        {"a window that does not fill", uitest::Box("window", 0, 0, 640, 480, bg), 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto tree = Templates::Parse(c.tree, "test", &error);
        ASSERT_TRUE(tree) << c.what << ": " << error;
        auto plan = FirstScreenAhead::Plan(*tree, 1280, 720);
        ASSERT_EQ(int(plan.size()), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(plan[0].path, "ui/bg_main") << c.what;
            EXPECT_EQ(plan[0].w, 1280) << c.what;
            EXPECT_EQ(plan[0].h, 720) << c.what;
        }
    }
}

// What is planned is what the window then draws: the picture drawn at that size is the raster drawn ahead,
// on windows of the picture's shape and of others.
TEST_F(FirstScreenAheadTest, TheFirstFrameTakesTheRasterDrawnAhead) {
    const Vec2 windows[] = {{1920, 1080}, {1280, 720}, {1000, 1000}, {801, 1333}, {2560, 1080}};
    renderer_.SetSoftware(true);
    for (Vec2 size : windows) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        // Destroying the old window and running a frame before the resize keeps its picture out of
        // the new frame, where one draw command is expected.
        if (Node* last = scene_.Root()->GetChild(0)) Node::Destroy(last);  // the previous window
        Frame();
        ui().SetScreenSize(size);
        std::string error;
        auto tree = Templates::Parse(Window(Picture("ui/bg_main"), ""), "test", &error);
        ASSERT_TRUE(tree) << error;
        auto plan = FirstScreenAhead::Plan(*tree, int(size.x), int(size.y));
        ASSERT_EQ(plan.size(), 1u);
        // The plan names the picture without an extension, so the SVG file is looked up and its
        // bytes are passed on along with the planned size.
        RasterAhead::Start(plan[0].path, *Resources::ReadFile(*Resources::Find("ui/bg_main", {".svg"})),
                           plan[0].w, plan[0].h);
        // The counter runs on through all the sizes, so each pass compares with its own starting
        // value.
        int taken = RasterAhead::Counts().taken;
        LoadCanvas(Window(Picture("ui/bg_main"), ""));
        Frame();
        EXPECT_EQ(RasterAhead::Counts().taken, taken + 1);
        // Nothing may be left waiting: a raster that stayed here would mean that the window drew
        // its picture at another size or under another path.
        EXPECT_EQ(RasterAhead::Pending(), 0u);
        ASSERT_EQ(renderer_.Commands().size(), 1u);
        const Texture* drawn = renderer_.Commands()[0].texture;
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->Width(), plan[0].w);
        EXPECT_EQ(drawn->Height(), plan[0].h);
    }
}

}  // namespace
