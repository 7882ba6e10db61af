// The gallery scene from the packaged templates: every piece is there, shown and at work, both windows have
// slid in and the overlay is off again, and nothing went wrong on the way.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/gallery/GallerySlideWindow.h"
#include "app/gallery/GalleryWindow.h"
#include "data/MoneyManager.h"
#include "data/ShakeManager.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "promo/InterpolateComponent.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/widgets/BownManager.h"
#include "ui/widgets/PathMove.h"
#include "ui/widgets/ShootLine.h"
#include "ui/widgets/SimpleBownEffect.h"
#include "ui/widgets/ZelSpriteAnimation.h"
#include "ui/widgets/ZelSpriteAnimationResources.h"
#include "ui/window/UIManager.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTransformManager.h"

namespace {

// Runs the gallery from the packaged resources on a 1920 by 1080 screen, with preferences in a
// temporary folder. The managers are shared by the whole process, so they are reset before and
// after each test; otherwise windows or money of one test would show up in the next.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset(true);
        engine::Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
        engine::Templates::ClearCache();
        Fresh();
        engine::Input::Reset();
        engine::UiSystem::Get().Reset();
        engine::UiSystem::Get().SetScreenSize({1920, 1080});
        engine::Prefs::Open(dir.Path() / "prefs.json");
    }
    // Runs before the members are destroyed, so the scene and the temporary folder still exist
    // here.
    void TearDown() override {
        Fresh();
        engine::Templates::ClearCache();
        engine::UiSystem::Get().Reset();
        engine::Prefs::Instance().DeleteAll();
    }
    static void Fresh() {
        UIManager::ResetInstanceForTests();
        WindowManager::ResetInstanceForTests();
        WindowTransformManager::ResetInstanceForTests();
        BownManager::ResetInstanceForTests();
        MoneyManager::ResetInstanceForTests();
        ShakeManager::ResetInstanceForTests();
    }
    // Plays `n` whole frames. Input is taken in and handed to the UI before the scene ticks, and
    // the layout follows the tick so that it works on what the tick changed.
    void Frames(int n) {
        engine::UiSystem& ui = engine::UiSystem::Get();
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            ui.ProcessInput(scene);
            scene.TickFrame();
            ui.Layout(scene);
            scene.EndFrame();
        }
    }
    // Looks a piece up below the gallery's cells and expects it to be active together with all its
    // parents. A missing node or component gives null, so callers assert on the result before they
    // use it.
    template <class T>
    T* Shown(const char* path) {
        engine::Node* n = scene.Find(std::string("UIEngine/windows/gallerywindow/cells/") + path);
        EXPECT_TRUE(n && n->activeInHierarchy()) << path;
        return n ? n->GetComponent<T>() : nullptr;
    }

    testsupport::TempDir dir;
    engine::Scene scene;
};

TEST_F(GalleryTest, EveryPieceIsShownAndAtWork) {
    testsupport::LogCapture log;
    ASSERT_NE(engine::Templates::Instantiate("gallery/firstscene", scene.Root()), nullptr);
    // Must be long enough for the slides to end and for the first app's frames to play through, as
    // both are checked below.
    Frames(120);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(WindowManager::inst().WindowCount(), 3);
    EXPECT_EQ(WindowManager::inst().topWindow(), GalleryRightWindow::inst());
    // A slide ends at x = 0, so a window still on its way would fail here.
    for (Window* w :
         {static_cast<Window*>(GalleryLeftWindow::inst()), static_cast<Window*>(GalleryRightWindow::inst())})
        EXPECT_EQ(w->node()->localPosition().x, 0);
    EXPECT_FALSE(UIManager::inst().root->FindChild("top")->activeSelf());

    auto* sprites = Shown<ZelSpriteAnimation>("sprites/ani");
    ASSERT_NE(sprites, nullptr);
    EXPECT_TRUE(sprites->isPlaying);
    auto* frames = Shown<ZelSpriteAnimationResources>("frames/ani");
    ASSERT_NE(frames, nullptr);
    EXPECT_TRUE(frames->isPlaying);
    auto* tile = Shown<InterpolateComponent>("tile/tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->curIndex, 1);  // the first app's frames played, the second's now
    EXPECT_FALSE(tile->txt->text.empty());
    auto* path = Shown<PathMove>("path/bee");
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(path->isStop);
    auto* line = Shown<ShootLine>("aim/line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->tfs.size(), 12u);
    engine::Node* at = scene.Find("UIEngine/windows/gallerywindow/cells/burst/at");
    ASSERT_NE(at, nullptr);
    // The number of effects is left open, but one must exist before GetChild(0) is used.
    ASSERT_GE(at->ChildCount(), 1u);
    EXPECT_NE(at->GetChild(0)->GetComponent<SimpleBownEffect>(), nullptr);
}

}  // namespace
