// The switch table: which row wins, the offline defaults and what OnGetWebBack hears, against a real server.
#include <vector>

#include "promo/NetParamsExtends.h"
#include "promo/PromoNetFixture.h"
#include "promo/UtilsWebRequest.h"
#include "support/LogCapture.h"

namespace {

// Loads the switch table from the local server and notes in backs what each finished load reports.
// The address and the handler belong to the shared instance, so they are set after its reset.
// TearDown resets it again before the fixture dies, because the handler captures this and writes
// to backs.
class NetParamsExtendsTest : public PromoNetFixture {
protected:
    void SetUp() override {
        PromoNetFixture::SetUp();
        NetParamsExtends::ResetInstanceForTests();
        net().serverUrl = server.Url();
        net().OnGetWebBack = [this](bool ok) { backs.push_back(ok); };
    }
    void TearDown() override {
        NetParamsExtends::ResetInstanceForTests();
        PromoNetFixture::TearDown();
    }
    static NetParamsExtends& net() { return NetParamsExtends::inst(); }
    void Load(int appId, int platform = 0) {
        net().Init(appId, platform);
        ASSERT_TRUE(Settle());
    }

    std::vector<bool> backs;
};

constexpr const char* kGoogle = "table/Android/Google/NetParams.txt";

TEST_F(NetParamsExtendsTest, TheAppsFirstRowIsUsed) {
    // Row 3 belongs to another app and is passed over. Two rows carry id 5 and the first wins
    // whole, with nothing merged from the second. A switch is a number, not a flag, so a 2 must
    // come through unchanged.
    files[kGoogle] = R"({"list":[
        {"id":3,"name":"other","isShowInter":0,"isShowBanner":0,"isShowVideo":0,"isShowSelfAd":0,"isParentCtrl":0},
        {"id":5,"name":"ours","isShowInter":2,"isShowBanner":2,"isShowVideo":0,"isShowSelfAd":1,"isParentCtrl":1},
        {"id":5,"name":"second","isShowInter":0,"isShowBanner":1,"isShowVideo":1,"isShowSelfAd":0,"isParentCtrl":0}]})";
    // Calls Init without Load to see the state before any frame has run: data already exists, so
    // readers need no null check while they wait.
    net().Init(5, 0);
    ASSERT_TRUE(net().data);
    EXPECT_EQ(net().data->isShowInter, 0) << "all switches are off while the download is pending";
    EXPECT_TRUE(net().isNoNetData);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(net().data);
    EXPECT_EQ(net().data->name, "ours");
    EXPECT_EQ(net().data->isShowBanner, 2);  // the menu's "equal to 1" test keeps the banner off
    EXPECT_EQ(net().data->isShowInter, 2);
    EXPECT_EQ(net().data->isParentCtrl, 1);
    EXPECT_FALSE(net().isNoNetData);
    EXPECT_EQ(backs, std::vector<bool>{true});
    EXPECT_EQ(server.Hits("/table/Android/Google/NetParams.txt"), 1);
}

// Every case ends in the same offline values; what differs is the report. The handler hears true
// when the table could be read, even if it has no row for the app, and false when the request or
// the parsing failed. isNoNetData stays true either way, so it tells whether the app's own row is
// in use.
TEST_F(NetParamsExtendsTest, OfflineDefaultsAndWhatTheHandlerHears) {
    struct Case {
        const char* name;
        const char* body;  // null: no such file (404)
        int status;        // 0: serve the body
        bool back;
    } cases[] = {
        {"table without the app's row", R"({"list":[{"id":3,"isShowSelfAd":1}]})", 0, true},
        {"empty list", R"({"list":[]})", 0, true},
        {"404", nullptr, 0, false},
        {"500", "", 500, false},
        {"garbage", "<html>not a table</html>", 0, false},
        {"truncated JSON", R"({"list":[{"id":5,"isShowSel)", 0, false},
        {"no list member", R"({"rows":[{"id":5}]})", 0, false},
        {"wrong member type", R"({"list":[{"id":"5"}]})", 0, false},
        {"too deep", "{\"list\":[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]}", 0, false},
        {"over the table limit", nullptr, 0, false},  // body set below
        {"over the body limit", nullptr, 0, false},   // body set below
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.clear();
        statuses.clear();
        backs.clear();
        if (c.body) files[kGoogle] = c.body;
        if (c.status) statuses[kGoogle] = c.status;
        const std::string name = c.name;
        // The padding alone is 1,048,576 bytes, so the JSON around it pushes the table over the
        // bound. Its row sets isShowSelfAd to 1, which would show below in place of the default 0
        // if the table were accepted.
        if (name == "over the table limit")  // a valid table padded past its 1 MiB bound
            files[kGoogle] =
                R"({"list":[{"id":5,"isShowSelfAd":1}],"pad":")" + std::string(1u << 20, 'x') + "\"}";
        // 8,388,609 spaces, one byte more than 8 MiB.
        if (name == "over the body limit") files[kGoogle] = std::string((8u << 20) + 1, ' ');
        Load(5);
        ASSERT_TRUE(net().data);
        const NetParams& d = *net().data;
        // Offline, the three ad kinds are on, while self-promotion and the parent gate are off.
        EXPECT_EQ(d.isShowInter, 1);
        EXPECT_EQ(d.isShowBanner, 1);
        EXPECT_EQ(d.isShowVideo, 1);
        EXPECT_EQ(d.isShowSelfAd, 0);
        EXPECT_EQ(d.isParentCtrl, 0);
        EXPECT_TRUE(net().isNoNetData);
        EXPECT_EQ(backs, std::vector<bool>{c.back});
    }
}

TEST_F(NetParamsExtendsTest, ServerDownGivesTheDefaultsAtOnce) {
    net().serverUrl = "http://127.0.0.1:" + std::to_string(testsupport::LocalServer::ClosedPort()) + "/";
    testsupport::LogCapture log;
    net().Init(5, 0);
    ASSERT_TRUE(StepUntil([&] { return !backs.empty(); }));
    // Ten frames at the fixture's 60 per second are a sixth of a second, so a refused connection
    // has to report at once and not wait for the 30-second timeout.
    EXPECT_LT(engine::Time::frameCount(), 10);
    EXPECT_EQ(backs, std::vector<bool>{false});
    EXPECT_EQ(net().data->isShowBanner, 1);
}

TEST_F(NetParamsExtendsTest, AServerThatNeverAnswersTimesOutToTheDefaults) {
    // Holds the answer on the server's thread. The hook has to be in place before Init sends the
    // request.
    beforeAnswer = [this](const std::string& path) {
        if (path == kGoogle) server.Stall();
    };
    // The client is shared by the whole process, so the value is put back below. If the assert
    // ends the test early, the next SetUp restores it.
    engine::HttpClient::Get().timeoutSeconds = 0.5;
    testsupport::LogCapture log;
    net().Init(5, 0);
    ASSERT_TRUE(StepUntil([&] { return !backs.empty(); }));
    engine::HttpClient::Get().timeoutSeconds = 30;
    // The tolerance of 0.05 is three frames at 60 per second.
    EXPECT_NEAR(engine::Time::time(), 0.5, 0.05) << "half a second on the engine clock";
    EXPECT_EQ(backs, std::vector<bool>{false});
    EXPECT_EQ(net().data->isShowBanner, 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "timed out"), 1);
}

// Platforms without a folder name, here 8 and -1, use the number itself as the folder.
TEST_F(NetParamsExtendsTest, StoreFolders) {
    struct Case {
        int platform;
        const char* folder;
    } cases[] = {{0, "Google"}, {1, "HuaWei"}, {3, "TapTap"}, {6, "SamSung"},
                 {7, "MeiZu"},  {8, "8"},      {-1, "-1"}};
    for (const Case& c : cases) {
        // Leaves just the folder under test on the server. A wrong folder gets a 404 and then the
        // offline isShowSelfAd of 0, so reading 1 proves that the right file was used.
        files.clear();
        files[std::string("table/Android/") + c.folder + "/NetParams.txt"] =
            R"({"list":[{"id":5,"isShowSelfAd":1}]})";
        Load(5, c.platform);
        EXPECT_EQ(net().data->isShowSelfAd, 1) << c.folder;
        EXPECT_EQ(server.Hits(std::string("/table/Android/") + c.folder + "/NetParams.txt"), 1) << c.folder;
    }
}

// Needs no scene or server: an empty address is refused before any request exists, so the callback
// runs inside the call itself and gets a null response. That is why the count is already 3 without
// stepping a frame.
TEST(UtilsWebRequestTest, EmptyUrlCallsBackAtOnce) {
    int calls = 0;
    auto check = [&](bool ok, const std::string& error, const engine::HttpRequest* response) {
        ++calls;
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, "url == null");
        EXPECT_EQ(response, nullptr);
    };
    UtilsWebRequest::Get("", check);
    UtilsWebRequest::Post("", "a=1", check);
    UtilsWebRequest::PostEngine("", {{"a", "1"}}, check);
    UtilsWebRequest::Get("", nullptr);  // no callback: nothing to tell
    EXPECT_EQ(calls, 3);
}

}  // namespace
