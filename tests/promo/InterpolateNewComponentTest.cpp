// The house-ad tile: position filter, badges, titles, the install action per store and the icon download.
#include <fstream>
#include <mutex>
#include <sstream>

#include "data/LanguageManager.h"
#include "engine/device/DeviceLanguage.h"
#include "engine/device/RecordingAndroidBridge.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "promo/InterpolateNewComponent.h"
#include "promo/PromoNetFixture.h"
#include "support/LogCapture.h"
#include "ui/widgets/ZelClickComponent.h"

namespace {

using Record = InterpolateNewComponent::Record;
using Store = InterpolateNewMgr::AndroidPlatform;

// Hands records to SetData on a tile in a live scene and reads the result from three places: the
// child nodes, the intents kept by the recording bridge and the hit counts of the test server. The
// InterpolateNewMgr singleton supplies the server address and the store, so tests set these before
// SetData or a click. Icon downloads finish over several frames, so the icon tests step the scene
// with Settle or StepUntil before they look.
constexpr const char* kTile = R"({ "name": "tile", "rect": { "size": [300, 500] },
  "components": [ { "type": "InterpolateNewComponent", "title": "title", "rawImg": "icon", "state1": "new",
                    "state2": "hot", "adIcon": "ad", "btnInstall": "btn" } ],
  "children": [ { "name": "icon", "rect": { "size": [240, 200] }, "components": [ { "type": "RawImage" } ] },
                { "name": "title", "components": [ { "type": "Text" } ] },
                { "name": "new", "active": false }, { "name": "hot", "active": false }, { "name": "ad", "active": false },
                { "name": "btn", "components": [ { "type": "ZelClickComponent" } ] } ] })";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which surfaces later as an icon that never loads.
std::string ReadIcon(int id) {
    std::ifstream in(
        std::string(TINSU_SOURCE_DIR) + "/content/InterpolateIcon/" + std::to_string(id) + ".jpg",
        std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A full record whose id also picks the icon, InterpolateIcon/<id>.jpg. SetUp provides files for
// 11 and 12 only; 13 and 14 serve tests that do not look at the picture. Position 2 is one that a
// tile with its default pos accepts.
Record App(int id) {
    Record r;
    r.id = id;
    r.en = "Puzzle Zoo";
    r.cn = "拼图动物园";
    r.web_and = "https://play.google.com/store/apps/details?id=com.tinsu.puzzlezoo";
    r.andID = "com.tinsu.puzzlezoo";
    r.tapId = "12345";
    r.pos.listInt = {2};
    return r;
}

class InterpolateNewComponentTest : public PromoNetFixture {
protected:
    void SetUp() override {
        PromoNetFixture::SetUp();
        InterpolateNewMgr::ResetInstanceForTests();
        // Set after the reset, which would otherwise discard it, and before any SetData, which
        // needs it for the icon.
        InterpolateNewMgr::inst().serverUrl = server.Url();
        engine::Prefs::Instance().DeleteAll();
        // Fixed before the language manager is made anew, with the preferences already cleared, so
        // the starting language does not depend on the machine.
        engine::DeviceLanguage::SetOverride("en");
        LanguageManager::ResetInstanceForTests();
        auto rec = std::make_unique<engine::RecordingAndroidBridge>();
        bridge = rec.get();
        engine::AndroidBridge::SetCurrent(std::move(rec));
        std::string error;
        auto tree = engine::Templates::Parse(kTile, "inline", &error);
        // Parse reports a failure through an empty tree and the error text; stopping here keeps
        // the lines below from using a null tree.
        ASSERT_TRUE(tree) << error;
        // The scene takes ownership of the tree; tileNode and tile are only borrowed from it.
        tileNode = scene->Root()->AddChild(std::move(tree));
        tile = tileNode->GetComponent<InterpolateNewComponent>();
        files["InterpolateIcon/11.jpg"] = ReadIcon(11);
        // Served successfully but impossible to decode, which separates a bad picture from a
        // failed download.
        files["InterpolateIcon/12.jpg"] = "not a jpeg";
    }
    void TearDown() override {
        engine::DeviceLanguage::ClearOverride();
        LanguageManager::ResetInstanceForTests();
        engine::Prefs::Instance().DeleteAll();
        engine::AndroidBridge::SetCurrent(nullptr);
        InterpolateNewMgr::ResetInstanceForTests();
        PromoNetFixture::TearDown();
    }
    // Reads the badge's own flag, so the answer does not change when the tile above it is hidden.
    bool Shown(const char* child) { return tileNode->Find(child)->activeSelf(); }
    std::string Title() { return tileNode->Find("title")->GetComponent<engine::Text>()->text; }
    engine::RawImage* Icon() { return tileNode->Find("icon")->GetComponent<engine::RawImage>(); }

    engine::RecordingAndroidBridge* bridge = nullptr;
    engine::Node* tileNode = nullptr;
    InterpolateNewComponent* tile = nullptr;
};

TEST_F(InterpolateNewComponentTest, BadgesAndTitles) {
    Record r = App(13);
    r.state = 2;
    r.adIcon = 0;
    tile->SetData(r);
    EXPECT_FALSE(Shown("new"));
    EXPECT_TRUE(Shown("hot"));
    EXPECT_FALSE(Shown("ad"));
    r.state = 1;
    r.adIcon = 1;
    // The second record swaps state and adIcon on the same tile, so SetData has to switch the old
    // badge off as well as the new one on.
    tile->SetData(r);
    EXPECT_TRUE(Shown("new"));
    EXPECT_FALSE(Shown("hot"));
    EXPECT_TRUE(Shown("ad"));
    // The size comes from the icon node's rect, 240 x 200, not from the tile's 300 x 500.
    EXPECT_EQ(tile->width, 240);
    EXPECT_EQ(tile->height, 200);
    struct Case {
        int language;
        const char* title;
    } cases[] = {
        {0, "拼图动物园"}, {5, "拼图动物园"}, {1, "Puzzle Zoo"}, {3, "Puzzle Zoo"}, {11, "Puzzle Zoo"}};
    // Languages 0 and 5 show the record's cn text and the others tried here its en text. SetData
    // is not called again, so the title changes through the language event alone.
    for (const Case& c : cases) {
        LanguageManager::inst().SetLanguageType(static_cast<LanguageType>(c.language));  // tells the tile
        EXPECT_EQ(Title(), c.title) << c.language;
    }
}

TEST_F(InterpolateNewComponentTest, APositionTheRecordLacksHidesTheTileAndKeepsItsRecord) {
    // The list [1, 2] holds this position and [2] does not, so app 14 is turned away before its
    // record is stored and app 13 stays in data.
    tile->pos = InterpolateNewMgr::PosType::Parent;
    Record shown = App(13);
    shown.pos.listInt = {1, 2};
    tile->SetData(shown);
    EXPECT_TRUE(tileNode->activeSelf());
    tile->SetData(App(14));  // pos [2] only
    EXPECT_FALSE(tileNode->activeSelf());
    ASSERT_TRUE(tile->data);
    EXPECT_EQ(tile->data->id, 13);
    tileNode->SetActive(true);
    tile->SetData(shown);  // SetData never re-activates, but a shown tile stays shown
    EXPECT_TRUE(tileNode->activeSelf());
}

TEST_F(InterpolateNewComponentTest, InstallOpensThePromotedAppInTheGamesStore) {
    struct Case {
        Store store;
        const char* data;     // the started intent's data, "" when nothing is started
        const char* package;  // the store app it is restricted to
        // A default that a row may override. The row with "12a" expects app_id=0: a tapId that is
        // not wholly a number becomes 0 and is not cut to 12.
        const char* tapId = "12345";
    } cases[] = {
        {Store::Google, "https://play.google.com/store/apps/details?id=com.tinsu.puzzlezoo", ""},
        {Store::HuaWei, "market://details?id=com.tinsu.puzzlezoo", "com.huawei.appmarket"},
        {Store::Vivo, "market://details?id=com.tinsu.puzzlezoo", "com.bbk.appstore"},
        {Store::TapTap, "taptap://taptap.com/app?app_id=12345&source=outer|update", ""},
        {Store::TapTap, "taptap://taptap.com/app?app_id=0&source=outer|update", "", "12a"},
        {Store::C360, "market://details?id=com.tinsu.puzzlezoo", "com.qihoo.appstore"},
        {Store::XiaoMi, "market://details?id=com.tinsu.puzzlezoo", "com.xiaomi.market"},
        {Store::SamSung, "https://www.samsungapps.com/appquery/appDetail.as?appId=com.tinsu.puzzlezoo", ""},
        {Store::MeiZu, "market://details?id=com.tinsu.puzzlezoo", "com.meizu.mstore"},
        {Store::ALi, "", ""},
        {Store::BaiDu, "", ""},
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.store));
        // Empties the list of started intents, so that the size check below counts this row alone.
        bridge->ClearCalls();
        InterpolateNewMgr::inst().platformAndroid = c.store;
        Record r = App(13);
        r.tapId = c.tapId;
        tile->SetData(r);
        // Calls the click handler directly, so neither layout nor hit testing takes part.
        tile->btnInstall->OnClick(nullptr);
        const auto& started = bridge->StartedActivities();
        // Rows without data are stores for which a tap starts nothing; the loop goes on, since
        // there is no intent to inspect.
        if (std::string(c.data).empty()) {
            EXPECT_TRUE(started.empty());
            continue;
        }
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].action, engine::RecordingAndroidBridge::kActionView);
        EXPECT_EQ(started[0].data, c.data);
        // An empty package means that the intent is not tied to one store app.
        EXPECT_EQ(started[0].package, c.package);
    }
    // The capture was opened before the loop, so this covers the taps of every row.
    EXPECT_EQ(log.Count(engine::LogType::Error, "com.tinsu.memory"), 0);  // a tap is not an error
}

TEST_F(InterpolateNewComponentTest, CustomActionGetsTheGooglePlayLinkAndUnsafeTextsAreRefused) {
    std::string got;
    tile->ClickCustomAction = [&](const std::string& link) { got = link; };
    // A market store is chosen on purpose: the callback still receives web_and, and no intent
    // starts, so a custom action replaces the store route completely.
    InterpolateNewMgr::inst().platformAndroid = Store::HuaWei;
    tile->SetData(App(13));
    tile->btnInstall->OnClick(nullptr);
    EXPECT_EQ(got, App(13).web_and);
    EXPECT_TRUE(bridge->StartedActivities().empty());

    // An empty function brings the store route back for the second half.
    tile->ClickCustomAction = nullptr;
    testsupport::LogCapture log;
    Record evil = App(13);
    // Both fields are spoiled because the stores read different ones: the first two build their
    // link from andID, where "&" would add a parameter, while Google opens web_and, whose file
    // scheme is refused.
    evil.andID = "com.x&referrer=evil";
    evil.web_and = "file:///data/data/com.tinsu.memory/prefs.json";
    for (Store store : {Store::HuaWei, Store::SamSung, Store::Google}) {
        InterpolateNewMgr::inst().platformAndroid = store;
        tile->SetData(evil);
        tile->btnInstall->OnClick(nullptr);
    }
    EXPECT_TRUE(bridge->StartedActivities().empty());
    // One refusal for each of the three taps, so none was dropped silently.
    EXPECT_EQ(log.Count(engine::LogType::Error, "store link refused"), 3);
}

TEST_F(InterpolateNewComponentTest, IconArrivesOrTheTileKeepsItsPicture) {
    int loaded = 0;
    tile->OnLoadedImg = [&] { ++loaded; };
    tile->SetData(App(11));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Icon()->texture());
    EXPECT_EQ(Icon()->texture()->Width(), 256);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(server.Hits("/InterpolateIcon/11.jpg"), 1);

    testsupport::LogCapture log;
    // Kept to compare identity: the same texture object must remain, not merely an equal picture.
    auto before = Icon()->texture();
    tile->SetData(App(11));  // the same app again, its icon shown: nothing is downloaded
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Hits("/InterpolateIcon/11.jpg"), 1);
    EXPECT_EQ(Icon()->texture(), before);

    // The icon moved (another server folder): downloaded again, and a failure keeps the picture.
    const std::string server0 = InterpolateNewMgr::inst().serverUrl;
    InterpolateNewMgr::inst().serverUrl = server0 + "moved/";
    // Set before SetData, so the first request to the new folder already fails. The changed
    // address alone causes a new download, although the app is the same.
    statuses["moved/InterpolateIcon/11.jpg"] = 500;
    tile->SetData(App(11));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Hits("/moved/InterpolateIcon/11.jpg"), 1);
    EXPECT_EQ(Icon()->texture(), before);
    // OnLoadedImg runs only for an icon that was really taken over, so neither the skipped nor the
    // failed download adds to the count.
    EXPECT_EQ(loaded, 1);
    InterpolateNewMgr::inst().serverUrl = server0;

    tile->SetData(App(12));  // another app whose icon is not a picture: no icon of app 11 stays
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Icon()->texture());
    EXPECT_EQ(loaded, 1);
}

TEST_F(InterpolateNewComponentTest, ARetileBeforeTheIconArrivesNeverShowsTheEarlierIcon) {
    std::mutex gate;
    // Held before the first request goes out. The server's answer for icon 11 blocks on this
    // mutex, which lets the test decide that it comes after the one for 12.
    gate.lock();
    beforeAnswer = [&gate](const std::string& path) {
        if (path == "InterpolateIcon/11.jpg") std::lock_guard hold(gate);  // answers once released
    };
    tile->SetData(App(11));
    // Gives the request for icon 11 time to leave before the tile is given another app.
    scene->StepFrames(3);
    tile->SetData(App(12));  // 12's icon is not a picture: the tile stays without one
    // Icon 12 is requested while the answer for 11 is still held back, so the two downloads
    // overlap.
    ASSERT_TRUE(StepUntil([&] { return server.Hits("/InterpolateIcon/12.jpg") == 1; }));
    scene->StepFrames(3);
    // Now the valid picture of app 11 arrives last, at a tile that already belongs to app 12, and
    // must be dropped.
    gate.unlock();
    ASSERT_TRUE(Settle());
    // Proves that icon 11 was requested at all; without that, the missing texture below would show
    // nothing.
    EXPECT_EQ(server.Hits("/InterpolateIcon/11.jpg"), 1);
    EXPECT_FALSE(Icon()->texture());
}

}  // namespace
