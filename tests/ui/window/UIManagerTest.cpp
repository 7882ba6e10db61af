// The UI root: its layers, the window layer handed to the stack, and the design-space screen size.
#include "engine/ui/UiSystem.h"
#include "support/LogCapture.h"
#include "ui/window/UIManager.h"
#include "ui/window/WindowTestSupport.h"

using namespace wintest;
using engine::Node;

namespace {

// Checks that initialising the UI manager builds a persistent root with its layers, connects the
// window layer to the window stack, and works out the screen size in design units. The fixture
// points the resource root at the project's real resources; tests that need their own root
// template, or none, switch back to the temporary folder before calling Init. The managers are
// singletons that the base fixture resets around each test, while the screen size lives in the UI
// system and is restored by the tests that change it.
class UIManagerTest : public WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        // Has to follow the base SetUp, which saves the previous root for TearDown and then
        // selects the temporary folder.
        engine::Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
    }
};

TEST_F(UIManagerTest, InitBuildsTheRootWithItsLayersOnce) {
    UIManager& ui = UIManager::inst();
    ui.Init();
    ASSERT_TRUE(ui.root);
    EXPECT_EQ(ui.root->GetPath(), "UIEngine");
    EXPECT_TRUE(ui.root->dontDestroyOnLoad);
    EXPECT_EQ(WindowManager::inst().parent.Get(), ui.root->FindChild("windows"));
    EXPECT_EQ(WindowManager::inst().StartDepth, 100);
    ASSERT_NE(ui.root->FindChild("message"), nullptr);
    ASSERT_NE(ui.root->FindChild("top"), nullptr);
    EXPECT_FALSE(ui.root->FindChild("top")->activeSelf());
    EXPECT_GT(ui.ScreenWidth, 0);
    EXPECT_GT(ui.ScreenHeight, 0);

    Node* first = ui.root.Get();
    // A marker value: if the second Init ran its setup again, this would go back to 100. The
    // unchanged root pointer and the single child under the scene root show that no second root is
    // built.
    WindowManager::inst().StartDepth = 7;
    ui.Init();
    EXPECT_EQ(ui.root.Get(), first);
    EXPECT_EQ(WindowManager::inst().StartDepth, 7);
    EXPECT_EQ(scene.Root()->ChildCount(), 1u);
}

TEST_F(UIManagerTest, AMissingRootTemplateStillGivesTheThreeLayers) {
    // The temporary folder is empty here, so the template lookup fails. Init must log the error
    // and still provide a root with all three layers.
    engine::Resources::SetPackagedRoot(dir_.Path());
    testsupport::LogCapture log;
    UIManager::inst().Init();
    ASSERT_TRUE(UIManager::inst().root);
    for (const char* layer : {"windows", "message", "top"})
        EXPECT_NE(UIManager::inst().root->FindChild(layer), nullptr) << layer;
    EXPECT_GE(log.Count(engine::LogType::Error, "UI/UIEngine"), 1);
}

struct ScreenCase {
    const char* what;
    float match;
    engine::Vec2 screen;
    int32_t width, height;
};

// Reference 1920 x 1080. At most 0.5 keeps the width, above it the height; single precision, truncated.
const ScreenCase kScreens[] = {
    {"16:9", 1, {1920, 1080}, 1920, 1080},
    {"16:9 small", 1, {1280, 720}, 1920, 1080},
    {"landscape phone 19.5:9", 1, {2340, 1080}, 2340, 1080},
    {"landscape phone 20:9", 1, {2400, 1080}, 2400, 1080},
    {"4:3 tablet", 1, {2048, 1536}, 1440, 1080},
    {"tall phone 9:19.5", 1, {1080, 2340}, 498, 1080},
    {"20:9, fit width", 0, {2400, 1080}, 1920, 864},
    {"20:9, weight 0.5 fits width", 0.5f, {2400, 1080}, 1920, 864},
    {"4:3, fit width", 0, {1024, 768}, 1920, 1439},
    {"tall phone, fit width", 0, {1080, 2340}, 1920, 4160},
};

TEST_F(UIManagerTest, DesignSizeFollowsTheScalerAndTheScreen) {
    engine::Resources::SetPackagedRoot(dir_.Path());
    for (const ScreenCase& c : kScreens) {
        // std::to_string writes the weight as a plain decimal such as 0.500000, which is a valid
        // JSON number.
        WriteTemplate("UI/UIEngine", R"({ "name": "UIEngine", "components": [ { "type": "Canvas" },
            { "type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": )" +
                                         std::to_string(c.match) + " } ] }");
        // Each pass rewrites the same template path, so the cached copy and the manager built from
        // it must both go before Init. Otherwise a case could be measured with the previous
        // weight.
        engine::Templates::ClearCache();
        UIManager::ResetInstanceForTests();
        engine::UiSystem::Get().SetScreenSize(c.screen);
        UIManager& ui = UIManager::inst();
        ui.Init();
        // With the height kept, 2048 x 1536 gives 2048 * 1080 / 1536 = 1440, and 1080 x 2340 gives
        // 498.46, cut to 498. With the width kept, 1024 x 768 is exactly 1440 on paper, but single
        // precision lands just below it and truncation leaves 1439.
        EXPECT_EQ(ui.ScreenWidth, c.width) << c.what;
        EXPECT_EQ(ui.ScreenHeight, c.height) << c.what;
        EXPECT_EQ(ui.w, 1920);
        EXPECT_EQ(ui.h, 1080);
    }
    engine::UiSystem::Get().Reset();
}

TEST_F(UIManagerTest, WithoutAScalerTheDesignSizeIsThePixelSize) {
    engine::Resources::SetPackagedRoot(dir_.Path());
    WriteTemplate("UI/UIEngine", R"({ "name": "UIEngine" })");
    engine::UiSystem::Get().SetScreenSize({1280, 800});
    UIManager::inst().Init();
    EXPECT_FALSE(UIManager::inst().scaler);
    EXPECT_EQ(UIManager::inst().ScreenWidth, 1280);
    EXPECT_EQ(UIManager::inst().ScreenHeight, 800);
    engine::UiSystem::Get().Reset();
}

}  // namespace
