// The rotating promotion tile: the order it cycles in as each animation completes, the name by language,
// the link a tap opens, and an empty list.
#include <memory>

#include "core/EventBroader.h"
#include "data/AssetsManager.h"
#include "data/LanguageManager.h"
#include "engine/assets/Resources.h"
#include "engine/device/RecordingAndroidBridge.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "promo/InterpolateComponent.h"
#include "promo/InterpolateList.h"
#include "support/TempDir.h"
#include "ui/UiTestScene.h"
#include "ui/widgets/SpriteFrameCache.h"
#include "ui/widgets/ZelSpriteAnimationResources.h"

using engine::Node;

namespace {

// Builds the tile from an inline template and plays it frame by frame against a temporary resource
// root, to which each test writes its own table and animation frames. Completed animations or
// direct PlayNext calls move curIndex, and the label, animation path and tap link are checked
// against it. The table has to be written before MakeTile, and the singletons and caches outlive a
// test, so Fresh() must run whenever the files under them change.
const char* kTile = R"({ "name": "ui", "components": [ { "type": "Canvas" } ],
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
  "children": [ { "name": "tile", "rect": { "size": [200, 200] },
    "components": [ { "type": "Image" }, { "type": "ZelButton", "hasClickSe": false },
                    { "type": "InterpolateComponent", "btn": "", "ani": "icon", "txt": "name" } ],
    "children": [ { "name": "icon", "components": [ { "type": "Image" },
                      { "type": "ZelSpriteAnimationResources", "resources_path": "Sprite/10/0", "Fps": 50 } ] },
                  { "name": "name", "components": [ { "type": "Text" } ] } ] } ] })";

class InterpolateComponentTest : public uitest::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        // Equal to the template's Fps of 50, so each scene frame advances the animation by about
        // one picture.
        engine::Time::SetTargetFrame(50);
        saved_ = engine::Resources::PackagedRoot();
        engine::Resources::SetPackagedRoot(dir_.Path());
        engine::Prefs::Instance().DeleteAll();
        // Only after the root has moved and the preferences are gone, so that nothing read from
        // the earlier root is kept.
        Fresh();
        auto bridge = std::make_unique<engine::RecordingAndroidBridge>();
        // The local variable hides the member of the same name, hence this->; the pointer is taken
        // before the move empties the local one.
        this->bridge = bridge.get();
        engine::AndroidBridge::SetCurrent(std::move(bridge));
        Frame();  // the clock's first frame has no elapsed time
    }
    void TearDown() override {
        engine::AndroidBridge::SetCurrent(nullptr);
        // Fresh() does not reset EventBroader, so language listeners still registered there are
        // removed by hand.
        EventBroader::inst().ClearEvent(LanguageManager::OnLanguageChangeKey);
        engine::Prefs::Instance().DeleteAll();
        engine::Resources::SetPackagedRoot(saved_);
        // After the root is put back, so that no frame or table cached from the temporary
        // directory reaches a later test.
        Fresh();
        engine::Time::SetTargetFrame(60);
        UiTestScene::TearDown();
    }
    static void Fresh() {
        InterpolateList::ResetInstanceForTests();
        LanguageManager::ResetInstanceForTests();
        AssetsManager::ResetInstanceForTests();
        SpriteFrameCache::Clear();
        engine::Templates::ClearCache();
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir_ / path).parent_path());
        testsupport::TempDir::Write(dir_ / path, text);
    }
    // Three apps; app n has n + 1 frames.
    void WriteTable() {
        Write("table/Interpolate.json", R"({ "list": [
            { "id": 10, "cn": "甲", "en": "A", "hant": "甲T", "web_and": "https://example.com/a" },
            { "id": 11, "cn": "乙", "en": "B", "hant": "乙T", "web_and": "https://example.com/b" },
            { "id": 12, "cn": "丙", "en": "C", "hant": "丙T", "web_and": "https://example.com/c" } ] })");
        // The bound follows from the id: 10 gets frames 0 to 1, 11 gets 0 to 2 and 12 gets 0 to 3.
        // Different lengths show that the tile waits for each animation's own end.
        for (int id : {10, 11, 12})
            for (int f = 0; f <= id - 9; ++f) {
                // Asks the cache for the name instead of spelling it out, so the files lie where
                // the animation will look for them.
                std::string frame = SpriteFrameCache::FramePath("Sprite/" + std::to_string(id) + "/0", f, 2);
                Write(frame + ".json",
                      R"({ "name": "f", "components": [ { "type": "SpriteRenderer", "sprite": ")" + frame +
                          R"(" } ] })");
            }
    }
    InterpolateComponent* MakeTile() {
        tile = Build(kTile)->Find("tile")->GetComponent<InterpolateComponent>();
        return tile;
    }
    // Needs MakeTile() first, as it reads through the current tile.
    std::string Label() const { return tile->txt->text; }

    testsupport::TempDir dir_;
    std::filesystem::path saved_;
    engine::RecordingAndroidBridge* bridge = nullptr;
    InterpolateComponent* tile = nullptr;
};

TEST_F(InterpolateComponentTest, ItMovesToTheNextAppEachTimeItsAnimationCompletes) {
    WriteTable();
    LanguageManager::inst().SetLanguageType(LanguageType::EN);
    MakeTile();
    std::vector<int> order;
    std::vector<std::string> names;
    // Five changes take roughly 2 + 3 + 4 + 2 + 3 = 14 frames; the limit of 40 only keeps a tile
    // that never advances from looping forever.
    for (int i = 0; i < 40 && order.size() < 5; ++i) {
        int before = tile->curIndex;
        Frame();
        if (tile->curIndex != before) {
            order.push_back(tile->curIndex);
            // Read in the very frame the index moved, so a name that lagged behind by a frame
            // would show up as the wrong letter.
            names.push_back(Label());
        }
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1, 2}));
    EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "A", "B", "C"}));
    // The fifth change ends on index 2, the third app, whose id 12 forms the path.
    EXPECT_EQ(tile->ani->resources_path, "Sprite/12/0");
}

TEST_F(InterpolateComponentTest, TheNameFollowsTheLanguage) {
    Interpolate app;
    app.cn = "cn";
    app.en = "en";
    app.hant = "hant";
    struct Case {
        LanguageType type;
        const char* name;
    };
    // NameFor works on a bare record, without a tile: HANT and CN have their own text, and the
    // other languages tried here fall back to en.
    for (Case c :
         {Case{LanguageType::HANT, "hant"}, Case{LanguageType::CN, "cn"}, Case{LanguageType::JPN, "en"},
          Case{LanguageType::EN, "en"}, Case{LanguageType::RUS, "en"}})
        EXPECT_EQ(InterpolateComponent::NameFor(app, c.type), c.name) << static_cast<int>(c.type);
    WriteTable();
    LanguageManager::inst().SetLanguageType(LanguageType::HANT);
    MakeTile();
    Frame();
    EXPECT_EQ(Label(), "甲T");
    tile->PlayNext();
    EXPECT_EQ(Label(), "乙T");
    LanguageManager::inst().SetLanguageType(LanguageType::JPN);  // the shown name follows at once
    EXPECT_EQ(Label(), "B");
    tile->PlayNext();
    EXPECT_EQ(Label(), "C");
}

TEST_F(InterpolateComponentTest, ATapOpensTheLinkOfTheAppShown) {
    WriteTable();
    MakeTile();
    Frame();
    // Moves to the second app first, so a tap that always opened the first link would fail.
    tile->PlayNext();
    Tap({960, 540});
    ASSERT_EQ(bridge->StartedActivities().size(), 1u);
    EXPECT_EQ(bridge->StartedActivities()[0].data, "https://example.com/b");
    EXPECT_EQ(bridge->StartedActivities()[0].action, engine::RecordingAndroidBridge::kActionView);
}

TEST_F(InterpolateComponentTest, AnEmptyListShowsNothingAndATapDoesNothing) {
    for (const char* table : {"", R"({ "list": [] })"}) {
        // Without this the second turn would see the list cached by the first. The first turn,
        // with an empty string, writes no table at all; the second has a table with no entries.
        Fresh();
        if (*table) Write("table/Interpolate.json", table);
        MakeTile();
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_EQ(Label(), "");
        EXPECT_FALSE(tile->ani->isPlaying);
        EXPECT_FALSE(tile->ani->sprite->enabled());
        // With no apps there is nothing to step to: the index must stay 0, and wrapping it by a
        // count of 0 would divide by zero.
        tile->PlayNext();
        EXPECT_EQ(tile->curIndex, 0);
        Tap({960, 540});
        EXPECT_TRUE(bridge->StartedActivities().empty());
        // Hides the whole canvas of this turn, so that the next turn's tap meets only its own
        // tile.
        tile->node()->parent()->SetActive(false);
    }
}

}  // namespace
