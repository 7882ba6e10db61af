// The catalogue: parsing, order, filter, positions, and the download's retries against a real server.
#include <vector>

#include "promo/InterpolateNewMgr.h"
#include "promo/PromoNetFixture.h"
#include "support/LogCapture.h"

namespace {

using Record = InterpolateNewMgr::Record;
using PosType = InterpolateNewMgr::PosType;

// Sets just the fields that ordering, filtering and placement read. The filter comes before the
// positions, so a caller that needs positions alone passes {} for the filter.
Record R(int id, int weight, int group, std::vector<int32_t> filter = {}, std::vector<int32_t> pos = {}) {
    Record r;
    r.id = id;
    r.weight = weight;
    r.group = group;
    r.filterApp.listInt = std::move(filter);
    r.pos.listInt = std::move(pos);
    return r;
}

// Reducing a list to its ids lets one comparison check both which records survived and their
// order.
std::vector<int> Ids(const std::vector<Record>& list) {
    std::vector<int> ids;
    for (const Record& r : list) ids.push_back(r.id);
    return ids;
}

TEST(InterpolateNewArrangeTest, WeightGroupAndFilter) {
    std::vector<Record> four = {R(1, 10, 2), R(2, 20, 1), R(7, 5, 2), R(3, 30, 2)};
    // App 7 is in group 2, so with true that group leads by falling weight: 3 (30), 1 (10), 7 (5).
    // Record 2 follows although its weight of 20 beats two of them. With false the group plays no
    // part and weight rises: 5, 10, 20, 30.
    EXPECT_EQ(Ids(InterpolateNewMgr::Arrange(four, 7, true)), (std::vector<int>{3, 1, 7, 2}));
    EXPECT_EQ(Ids(InterpolateNewMgr::Arrange(four, 7, false)), (std::vector<int>{7, 1, 2, 3}));
    // A filter holds the ids of the apps a record must not appear in. Record 7 now names the
    // running app 7 and drops out, while the others keep their order.
    four[2].filterApp.listInt = {7};
    EXPECT_EQ(Ids(InterpolateNewMgr::Arrange(four, 7, true)), (std::vector<int>{3, 1, 2}));
    // No record of the running app: its group reads as -1, and records of group -1 come first.
    std::vector<Record> noOwn = {R(1, 10, 2), R(2, 20, -1), R(3, 30, 1), R(4, 40, -1)};
    // Weights 40 and 20 put 4 before 2 inside group -1. Behind them record 1 of group 2 precedes
    // record 3 of group 1, although it weighs less.
    EXPECT_EQ(Ids(InterpolateNewMgr::Arrange(noOwn, 9, true)), (std::vector<int>{4, 2, 1, 3}));
    // Equal weights keep their table order.
    EXPECT_EQ(Ids(InterpolateNewMgr::Arrange({R(5, 1, 0), R(4, 1, 0), R(6, 0, 0)}, 0, false)),
              (std::vector<int>{6, 5, 4}));
}

// Fills appList by hand, so nothing is downloaded or arranged. The manager is shared by the whole
// process, hence the reset at both ends: records left behind would reach the next test.
TEST(InterpolateNewArrangeTest, GetAppListKeepsOrderAndPosition) {
    InterpolateNewMgr::ResetInstanceForTests();
    InterpolateNewMgr& mgr = InterpolateNewMgr::inst();
    mgr.appList = {R(1, 0, 0, {}, {2}), R(2, 0, 0, {}, {1}), R(3, 0, 0, {}, {1, 2})};
    // MainPage selects position 2 and Parent position 1. Record 3 lists both and therefore turns
    // up in both results.
    EXPECT_EQ(Ids(mgr.GetAppList(PosType::MainPage)), (std::vector<int>{1, 3}));
    EXPECT_EQ(Ids(mgr.GetAppList(PosType::Parent)), (std::vector<int>{2, 3}));
    EXPECT_EQ(mgr.appList.size(), 3u);
    InterpolateNewMgr::ResetInstanceForTests();
}

TEST(InterpolateNewParseTest, MemberNamesMapWithoutTouchingValues) {
    // filterApp and pos are strings that themselves hold JSON, hence the escaped quotes. The value
    // "pos filterApp" and the extra member "position" would be damaged if member names were mapped
    // by plain text replacement.
    auto rows = InterpolateNewMgr::ParseCatalogue(R"({"list":[
        {"id":4,"en":"Compose","cn":"pos filterApp","filterApp":"{\"listInt\":[3,6]}","pos":"{\"listInt\":[1,2]}",
         "position":"x","tapId":"42","group":1}]})");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    const Record& r = rows->front();
    EXPECT_EQ(r.en, "Compose");
    EXPECT_EQ(r.cn, "pos filterApp");
    EXPECT_EQ(r.filterApp.listInt, (std::vector<int32_t>{3, 6}));
    EXPECT_EQ(r.pos.listInt, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(r.tapId, "42");
}

TEST(InterpolateNewParseTest, BadListsReadAsEmptyAndBadDocumentsAsNone) {
    testsupport::LogCapture log;
    // Row 1 has a cut-off pos and row 2 a string where listInt needs an array. Each costs that one
    // list and logs one error; the row itself and row 2's valid pos survive.
    auto rows = InterpolateNewMgr::ParseCatalogue(R"({"list":[
        {"id":1,"pos":"[1,2"},{"id":2,"filterApp":"{\"listInt\":\"7\"}","pos":"{\"listInt\":[2]}"},{"id":3}]})");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_TRUE((*rows)[0].pos.listInt.empty());
    EXPECT_TRUE((*rows)[1].filterApp.listInt.empty());
    EXPECT_EQ((*rows)[1].pos.listInt, (std::vector<int32_t>{2}));
    EXPECT_TRUE((*rows)[2].pos.listInt.empty());
    EXPECT_EQ(log.Count(engine::LogType::Error, "not a list"), 2);  // a missing text is not an error

    // Unlike a bad inner list, a fault in the document itself rejects all of it: even a single id
    // written as a string leaves no catalogue.
    for (const char* bad : {"garbage", R"({"list":[{"id":1,"en":"trunc)", R"([1,2])", R"({"list":{"id":1}})",
                            R"({"list":[{"id":"1"}]})"})
        EXPECT_FALSE(InterpolateNewMgr::ParseCatalogue(bad)) << bad;
    // A missing list member gives an empty catalogue here, whereas the switch table in
    // NetParamsExtendsTest counts the same thing as a failure.
    auto noList = InterpolateNewMgr::ParseCatalogue(R"({"rows":[]})");
    ASSERT_TRUE(noList);
    EXPECT_TRUE(noList->empty());
}

class InterpolateNewDownloadTest : public PromoNetFixture {
protected:
    void SetUp() override {
        PromoNetFixture::SetUp();
        InterpolateNewMgr::ResetInstanceForTests();
    }
    void TearDown() override {
        InterpolateNewMgr::ResetInstanceForTests();
        PromoNetFixture::TearDown();
    }
    // Runs a whole download as app 7. The ASSERT inside leaves this helper only, so a test carries
    // on with its own checks after a failed Settle.
    void Load(int platform = 0) {
        InterpolateNewMgr::inst().Init(
            7, [this] { ++inits; }, server.Url(), platform, true);
        ASSERT_TRUE(Settle());
    }
    int inits = 0;
};

// The key has no leading slash because the fixture strips it before looking in files. Server hits
// are counted with the slash, so the tests add it there.
constexpr const char* kPath = "table/Android/Google/InterpolateNew.txt";

TEST_F(InterpolateNewDownloadTest, RepeatedFailureMakesSixRequestsThenAnEmptyCatalogue) {
    // Status 0 means no forced status. With a null body as well, both maps stay empty and the
    // server answers 404. The last two cases are answered with 200, so their failure comes from
    // parsing and is retried just like an HTTP error.
    struct Case {
        const char* name;
        int status;
        const char* body;
    } cases[] = {{"500", 500, nullptr},
                 {"404", 0, nullptr},
                 {"garbage", 0, "<html>"},
                 {"truncated", 0, R"({"list":[{)"}};
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.clear();
        statuses.clear();
        inits = 0;
        if (c.status) statuses[kPath] = c.status;
        if (c.body) files[kPath] = c.body;
        // A leftover record, so that the empty list checked below must come from the failed
        // download and not from the start state.
        InterpolateNewMgr::inst().appList = {R(1, 0, 0)};
        // The server and its counters live through all four cases, so only the difference belongs
        // to this one.
        const int before = server.Hits(std::string("/") + kPath);
        Load();
        EXPECT_EQ(server.Hits(std::string("/") + kPath) - before, 6);
        EXPECT_EQ(inits, 1);
        EXPECT_TRUE(InterpolateNewMgr::inst().appList.empty());
        // Six requests are one first try and five repeats, and the counter ends at 5. All cases
        // use the same instance, so Init has to start the count afresh or later cases would make
        // fewer requests.
        EXPECT_EQ(InterpolateNewMgr::inst().curLoadTimes, 5);
    }
}

TEST_F(InterpolateNewDownloadTest, AGoodCatalogueIsOneRequestOrderedAndFiltered) {
    files["table/Android/HuaWei/InterpolateNew.txt"] = R"({"list":[
        {"id":1,"weight":10,"group":2,"pos":"{\"listInt\":[2]}"},
        {"id":2,"weight":20,"group":1,"pos":"{\"listInt\":[2]}"},
        {"id":7,"weight":5,"group":2,"filterApp":"{\"listInt\":[7]}","pos":"{\"listInt\":[2]}"},
        {"id":3,"weight":30,"group":2,"pos":"{\"listInt\":[1]}"}]})";
    Load(1);
    EXPECT_EQ(server.Hits("/table/Android/HuaWei/InterpolateNew.txt"), 1);
    EXPECT_EQ(inits, 1);
    // Record 7 filters out its own app, yet its group 2 still matches the order: 3 (30), 1 (10),
    // then 2 of group 1. Record 3 has position 1 only, so the main page gets 1 and 2.
    EXPECT_EQ(Ids(InterpolateNewMgr::inst().appList), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Ids(InterpolateNewMgr::inst().GetAppList(PosType::MainPage)), (std::vector<int>{1, 2}));
    ASSERT_TRUE(InterpolateNewMgr::inst().ilist);
    // ilist keeps the table as parsed, with all four records, while appList holds the three left
    // after filtering.
    EXPECT_EQ(InterpolateNewMgr::inst().ilist->list.size(), 4u);
}

TEST_F(InterpolateNewDownloadTest, StoreFoldersIncludeTheTwoExtraStores) {
    // Platform 10 has no folder name and falls back to its number. The catalogue names platform 8
    // "ALi", while the switch table looks for it under "8".
    for (auto [platform, folder] : {std::pair{8, "ALi"}, {9, "BaiDu"}, {10, "10"}}) {
        files[std::string("table/Android/") + folder + "/InterpolateNew.txt"] = R"({"list":[{"id":1}]})";
        inits = 0;
        Load(platform);
        EXPECT_EQ(server.Hits(std::string("/table/Android/") + folder + "/InterpolateNew.txt"), 1) << folder;
        EXPECT_EQ(InterpolateNewMgr::inst().appList.size(), 1u);
    }
}

}  // namespace
