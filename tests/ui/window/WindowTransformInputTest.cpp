// The overlay "top" of the real UI root takes the taps while a window slides in, and lets them through again
// once it has arrived.
#include <filesystem>

#include "engine/assets/Resources.h"
#include "ui/UiTestScene.h"
#include "ui/window/UIManager.h"
#include "ui/window/UtilsUI.h"
#include "ui/window/Window.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTf_Move.h"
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

    // Past the quarter second after a change of the window stack in which taps reach nothing.
    void Settle() {
        for (int i = 0; i < 20; ++i) Frame();
    }

    std::filesystem::path saved_;
    PlainWindow* below = nullptr;
    PlainWindow* arriving = nullptr;
    std::vector<std::string> taps;
};

TEST_F(WindowTransformInputTest, TapsDuringTheSlideGoNowhere) {
    // A slower slide, so that taps come after the quarter second in which a changed stack settles input.
    static_cast<WindowTf_Move*>(WindowTransformManager::inst().tfs[WindowTransformManager::RightToLeft].get())
        ->duration = 1.5f;
    below->Show();
    Settle();
    Tap({960, 540});
    EXPECT_EQ(taps, (std::vector<std::string>{"below"}));
    bool ended = false;
    arriving->ShowByTransform([&] { ended = true; }, WindowTransformManager::RightToLeft);
    Settle();
    for (float x : {960.0f, 1500.0f, 400.0f}) Tap({x, 540});  // over the panel on its way, and beside it
    EXPECT_FALSE(ended);
    EXPECT_EQ(taps.size(), 1u);
    while (!ended) Frame();
    Settle();
    Tap({960, 540});
    EXPECT_EQ(taps, (std::vector<std::string>{"below", "arriving"}));
}

}  // namespace
