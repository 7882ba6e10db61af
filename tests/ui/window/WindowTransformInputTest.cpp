// The overlay "top" of the real UI root takes the taps while a window slides in, and lets them through again
// once it has arrived.
#include <filesystem>

#include "engine/assets/Resources.h"
#include "ui/UiTestScene.h"
#include "ui/window/UIManager.h"
#include "ui/window/UtilsUI.h"
#include "ui/window/Window.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTransformManager.h"

using engine::Node;

namespace {

class PlainWindow : public Window {};

const char* kWindow = R"({ "name": "win", "components": [ { "type": "ZelPanel" } ],
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
  "children": [ { "name": "pad", "rect": { "size": [600, 600] }, "components": [ { "type": "Image" } ] } ] })";

class WindowTransformInputTest : public uitest::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        saved_ = engine::Resources::PackagedRoot();
        engine::Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
        engine::Templates::ClearCache();
        UIManager::ResetInstanceForTests();
        WindowManager::ResetInstanceForTests();
        WindowTransformManager::ResetInstanceForTests();
        UIManager::inst().Init();
        below = Make("below");
        arriving = Make("arriving");
        Frame();
    }
    void TearDown() override {
        UIManager::ResetInstanceForTests();
        WindowManager::ResetInstanceForTests();
        WindowTransformManager::ResetInstanceForTests();
        engine::Templates::ClearCache();
        engine::Resources::SetPackagedRoot(saved_);
        UiTestScene::TearDown();
    }
    PlainWindow* Make(const std::string& name) {
        Node* n = Build(kWindow, WindowManager::inst().parent.Get());
        n->SetName(name);
        n->SetActive(false);
        auto* w = n->AddComponent<PlainWindow>();
        UtilsUI::SetOnClick(n->Find("pad"), [this, name](Node*) { taps.push_back(name); });
        return w;
    }

    std::filesystem::path saved_;
    PlainWindow* below = nullptr;
    PlainWindow* arriving = nullptr;
    std::vector<std::string> taps;
};

TEST_F(WindowTransformInputTest, TapsDuringTheSlideGoNowhere) {
    below->Show();
    Tap({960, 540});
    EXPECT_EQ(taps, (std::vector<std::string>{"below"}));
    bool ended = false;
    arriving->ShowByTransform([&] { ended = true; }, WindowTransformManager::RightToLeft);
    for (int i = 0; i < 6; ++i) Tap({960, 540});  // 12 frames of 0.3 s of sliding
    EXPECT_FALSE(ended);
    EXPECT_EQ(taps.size(), 1u);
    while (!ended) Frame();
    Tap({960, 540});
    EXPECT_EQ(taps, (std::vector<std::string>{"below", "arriving"}));
}

}  // namespace
