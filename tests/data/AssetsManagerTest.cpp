// The asset loader: packaged first then bundle, shared versus copied, LoadText defaults, and GC.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/AssetsManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Runs the loader against two temporary folders, one set as the packaged root and the other as the
// bundle root, with small files written to show which one a load finds. Results are compared by
// pointer to tell a shared asset from a copy. The loader is a singleton, so SetUp points Resources
// at the folders and then resets it. TearDown sets the roots again, because later tests in the
// same process use them too.
class AssetsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset(true);
        for (auto* root : {&packaged, &bundle}) {
            std::filesystem::create_directories(*root / "ui");
            std::filesystem::create_directories(*root / "sound");
        }
        engine::Resources::SetPackagedRoot(packaged.Path());
        engine::Resources::SetBundleRoot(bundle.Path());
        engine::Templates::ClearCache();
        AssetsManager::ResetInstanceForTests();
    }
    void TearDown() override {
        engine::Templates::ClearCache();
        engine::Resources::SetPackagedRoot("resources");
        engine::Resources::SetBundleRoot({});
        AssetsManager::ResetInstanceForTests();
    }

    testsupport::TempDir packaged;
    testsupport::TempDir bundle;
    // Read after SetUp has started a fresh instance.
    AssetsManager& assets() { return AssetsManager::inst(); }
};

TEST_F(AssetsManagerTest, LoadTextFallsBackToTheDefaultWithoutComplaint) {
    testsupport::LogCapture log;
    // An absent file is a normal case for LoadText and logs no error, whereas Load reports one.
    EXPECT_EQ(assets().LoadText("languageSet", "0"), "0");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);

    testsupport::TempDir::Write(packaged / "languageSet.txt", "3");
    EXPECT_EQ(assets().LoadText("languageSet", "0"), "3");
    testsupport::TempDir::Write(packaged / "empty.txt", "");
    EXPECT_EQ(assets().LoadText("empty", "x"), "");  // there, but empty
}

TEST_F(AssetsManagerTest, PackagedResourcesComeFirstThenTheBundle) {
    testsupport::TempDir::Write(bundle / "notes.txt", "from bundle");
    auto fromBundle = assets().Load<TextAsset>("notes");
    ASSERT_TRUE(fromBundle);
    EXPECT_EQ(fromBundle->text, "from bundle");
    EXPECT_EQ(fromBundle->name, "notes");

    // The same path exists in both roots with different text, so the text shows which root was
    // used.
    testsupport::TempDir::Write(packaged / "ui/title.txt", "packaged");
    testsupport::TempDir::Write(bundle / "ui/title.txt", "bundle");
    auto title = assets().Load<TextAsset>("ui/title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "packaged");
    // The name is the last part of the path, without folder or extension.
    EXPECT_EQ(title->name, "title");
}

TEST_F(AssetsManagerTest, SharedUnlessACopyIsAskedFor) {
    testsupport::TempDir::Write(packaged / "notes.txt", "hi");
    auto a = assets().Load<TextAsset>("notes");
    auto b = assets().Load<TextAsset>("notes");
    // Each request with true makes a new object, so c1 differs from both a and c2 but holds the
    // same text.
    auto c1 = assets().Load<TextAsset>("notes", true);
    auto c2 = assets().Load<TextAsset>("notes", true);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(c1.get(), a.get());
    EXPECT_NE(c1.get(), c2.get());
    EXPECT_EQ(c1->text, "hi");

    // The copies need a scene to live in: they are placed under its root, while the shared tree
    // belongs to none.
    engine::Scene scene;
    testsupport::TempDir::Write(packaged / "ui/panel.json",
                                R"({"name":"panel","children":[{"name":"btn"}]})");
    engine::Node* shared = assets().Load<engine::Node>("ui/panel");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(assets().Load<engine::Node>("ui/panel"), shared);
    EXPECT_EQ(shared->scene(), nullptr);  // the shared tree never runs
    engine::Node* copy1 = assets().Load<engine::Node>("ui/panel", true);
    engine::Node* copy2 = assets().Load<engine::Node>("ui/panel", true);
    ASSERT_NE(copy1, nullptr);
    EXPECT_NE(copy1, shared);
    EXPECT_NE(copy1, copy2);
    EXPECT_EQ(copy1->parent(), scene.Root());
    EXPECT_NE(copy1->Find("btn"), nullptr);
}

TEST_F(AssetsManagerTest, SpritesAndClipsAreFoundByResourcePath) {
    testsupport::TempDir::Write(packaged / "ui/star.svg", "<svg/>");
    testsupport::TempDir::Write(bundle / "sound/2.ogg", "OggS");
    auto star = assets().Load<Sprite>("ui/star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->path, "ui/star");
    // The caller gives no extension. The path stays as asked, while file is the full path of what
    // was found. The clip below works the same way but comes from the bundle, as the packaged
    // folder has no sound/2.
    EXPECT_EQ(star->file, packaged / "ui/star.svg");
    auto win = assets().Load<SoundClip>("sound/2");
    ASSERT_TRUE(win);
    EXPECT_EQ(win->path, "sound/2");
    EXPECT_EQ(win->file, bundle / "sound/2.ogg");
    EXPECT_EQ(assets().Load<Sprite>("ui/star"), star);
}

TEST_F(AssetsManagerTest, MissingAssetsGiveNoneAndOneErrorEach) {
    testsupport::LogCapture log;
    EXPECT_EQ(assets().Load<TextAsset>("nothing"), nullptr);
    EXPECT_EQ(assets().Load<Sprite>("ui/nothing"), nullptr);
    EXPECT_EQ(assets().Load<SoundClip>("sound/9"), nullptr);
    EXPECT_EQ(assets().Load<engine::Node>("nowindow"), nullptr);
    EXPECT_EQ(assets().Load<engine::Node>("nowindow", true), nullptr);
    // A path that climbs out with ".." gives none, just like a missing asset.
    EXPECT_EQ(assets().Load<TextAsset>("../escape"), nullptr);
    EXPECT_EQ(assets().Load<Sprite>("ui/nothing"), nullptr);  // asked again: looked for, not said again
    // Two come from three requests: one for the text "nothing" and one for the sprite
    // "ui/nothing", whose path contains the same word. The repeated sprite request adds no third.
    EXPECT_EQ(log.Count(engine::LogType::Error, "nothing"), 2);
    EXPECT_EQ(log.Count(engine::LogType::Error, "sound/9"), 1);
    // Only a lower bound, which leaves open whether the shared and the copying request each report
    // the missing template.
    EXPECT_GE(log.Count(engine::LogType::Error, "nowindow"), 1);

    // A file that appears later (a bundle written after launch) is found then: misses are not cached.
    testsupport::TempDir::Write(bundle / "nothing.txt", "now");
    ASSERT_TRUE(assets().Load<TextAsset>("nothing"));
}

TEST_F(AssetsManagerTest, GCUnloadsOnlyWhatNobodyHolds) {
    testsupport::TempDir::Write(packaged / "a.txt", "a");
    testsupport::TempDir::Write(packaged / "b.txt", "b");
    auto held = assets().Load<TextAsset>("a");
    // The result is dropped at once, so only the loader still holds "b", while "a" is also held by
    // the local variable. That is why GC takes the count from 2 to 1.
    assets().Load<TextAsset>("b");
    EXPECT_EQ(assets().LoadedCount(), 2u);
    assets().GC();
    EXPECT_EQ(assets().LoadedCount(), 1u);
    // Getting the same object back shows that "a" stayed loaded and was not read anew.
    EXPECT_EQ(assets().Load<TextAsset>("a"), held);
}

}  // namespace
