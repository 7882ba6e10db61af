// The picture book's data: grouping by category, the unlock store (its text, repeats, persistence, damaged
// stores), pictures and titles through the game's categories, and the packaged catalogue itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "book/LllBookList.h"
#include "book/LllBookMgr.h"
#include "book/LllBookWrap.h"
#include "data/AssetsManager.h"
#include "data/LanguageList.h"
#include "data/LanguageManager.h"
#include "data/LanguageType.h"
#include "engine/assets/Resources.h"
#include "engine/prefs/Prefs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using testsupport::TempDir;

// Tests the book's grouping, unlock store and picture look-up against tables written into a
// temporary folder, and then checks the packaged catalogue and language table. The fixture points
// the resource root at its folder; a test writes a table, mostly from Row strings, and then calls
// Init, which reads the rows and the stored unlocks into the manager. The singletons, the resource
// root and Prefs are shared by the whole process, so they are reset around the tests.
std::string Row(int id, int type, int tid) {
    return "{\"id\":" + std::to_string(id) + ",\"name_key\":\"k" + std::to_string(id) +
           "\",\"type\":" + std::to_string(type) + ",\"tid\":" + std::to_string(tid) + "}";
}

class LllBookMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetPackagedRoot(dir.Path());
        engine::Resources::SetBundleRoot({});
        std::filesystem::create_directories(dir / "table");
        Forget();
        engine::Prefs::Instance().DeleteAll();
    }
    void TearDown() override {
        Forget();
        engine::Prefs::Instance().DeleteAll();
        // The temporary folder belongs to this fixture, so the process-wide root goes back to the
        // real resources for whatever runs next.
        engine::Resources::SetPackagedRoot(std::string(TINSU_SOURCE_DIR) + "/resources");
    }
    // The row list is dropped together with the manager, because a new manager would otherwise
    // group the rows of the previous table. Tests that keep their table reset the manager alone.
    static void Forget() {
        LllBookList::ResetInstanceForTests();
        LllBookMgr::ResetInstanceForTests();
        AssetsManager::ResetInstanceForTests();
    }
    void Table(const std::string& text) { TempDir::Write(dir / "table/LllBook.json", text); }
    LllBookMgr& Init() {
        LllBookMgr::inst().Init();
        return LllBookMgr::inst();
    }
    // Only the id is filled in, since ownership goes by id alone; the category and the picture
    // number are dummies.
    static LllBook Book(int id) { return LllBook{id, "", 0, 0}; }
    static std::string Stored() { return engine::Prefs::Instance().GetString("LLLBook", "<none>"); }

    TempDir dir;
};

TEST_F(LllBookMgrTest, GroupsRowsByCategoryInTheOrderTheyFirstOccur) {
    Table("{\"list\":[" + Row(1, 1, 1) + "," + Row(2, 0, 1) + "," + Row(3, 1, 2) + "," + Row(4, 3, 1) + "]}");
    LllBookMgr& mgr = Init();
    // Categories are neither sorted nor filled up: rows of type 1, 0, 1, 3 give 1, 0, 3, and row 3
    // joins the group that row 1 opened.
    EXPECT_EQ(mgr.types, (std::vector<int32_t>{1, 0, 3}));
    // Without a name handler a category's title is its number as text; setting the handler takes
    // effect on the next call.
    EXPECT_EQ(mgr.GetLllBookTypeNames(), (std::vector<std::string>{"1", "0", "3"}));
    mgr.GetLllBookTypeName = [](int32_t t) { return "t" + std::to_string(t); };
    EXPECT_EQ(mgr.GetLllBookTypeNames(), (std::vector<std::string>{"t1", "t0", "t3"}));
    ASSERT_EQ(mgr.GetLllBookByType(1).size(), 2u);
    EXPECT_EQ(mgr.GetLllBookByType(1)[0].id, 1);
    EXPECT_EQ(mgr.GetLllBookByType(1)[1].id, 3);
    EXPECT_TRUE(mgr.GetLllBookByType(5).empty());
    EXPECT_EQ(mgr.dic.size(), 3u);  // asking for a category does not make one
    // Find takes the category and then the picture number within it, not the row id: category 1,
    // picture 2 is the row with id 3.
    EXPECT_EQ(mgr.Find(1, 2)->id, 3);
    EXPECT_EQ(mgr.Find(1, 9), nullptr);
}

TEST_F(LllBookMgrTest, UnlocksAreStoredInOrderOnceEachAndSurviveARestart) {
    Table("{\"list\":[" + Row(4, 0, 1) + "," + Row(9, 0, 2) + "]}");
    LllBookMgr& mgr = Init();
    EXPECT_FALSE(mgr.Owned(Book(4)));  // a fresh install
    EXPECT_FALSE(mgr.Owned(Book(9)));
    EXPECT_EQ(Stored(), "<none>");
    mgr.UnLock(Book(4));
    mgr.UnLock(Book(9));
    // Each id is followed by a bar, the last one included, so the text grows from "4|" to "4|9|"
    // by appending.
    EXPECT_EQ(Stored(), "4|9|");
    const std::filesystem::path file = dir / "prefs.json";
    engine::Prefs::Instance().Load(file);  // nothing there yet: the store keeps what it holds
    engine::Prefs::Instance().SetString("LLLBook", "4|9|");
    engine::Prefs::Instance().SetInt("other", 7);
    // Saving leaves the store unmodified, so IsDirty after the repeated UnLock would reveal even a
    // write of the same text.
    ASSERT_TRUE(engine::Prefs::Instance().Save());
    mgr.UnLock(Book(4));  // again: nothing new, nothing written
    EXPECT_FALSE(engine::Prefs::Instance().IsDirty());
    EXPECT_EQ(Stored(), "4|9|");

    // A restart is played by dropping both the manager and the values in memory; the ids found
    // afterwards can only have come from the file.
    LllBookMgr::ResetInstanceForTests();
    engine::Prefs::Instance().DeleteAll();
    ASSERT_TRUE(engine::Prefs::Open(file));
    LllBookMgr& again = Init();
    EXPECT_EQ(again.owned, (std::vector<int32_t>{4, 9}));
    EXPECT_TRUE(again.Owned(Book(9)));
    EXPECT_EQ(engine::Prefs::Instance().GetInt("other"), 7);
}

TEST_F(LllBookMgrTest, ADamagedStoreKeepsWhatItCanReadWithOneError) {
    Table("{\"list\":[" + Row(4, 0, 1) + "]}");
    // Each case gives the stored text, the ids expected from it and the number of errors.
    // Unreadable pieces are skipped and repeats dropped, with one error per store however many
    // there are: "4|4|9|4|" has two repeats, yields 4 and 9, and logs once. A missing last bar
    // costs an error but not the id, and 0 is refused although -2 is accepted.
    struct Case {
        const char* stored;  // null: stored as an integer
        std::vector<int32_t> owned;
        int errors;
    } cases[] = {
        {"", {}, 0},        {"4|9|", {4, 9}, 0},     {"4|-2|", {4, -2}, 0}, {"4|x|9|", {4, 9}, 1},
        {"4|9", {4, 9}, 1}, {"4|4|9|4|", {4, 9}, 1}, {"0|", {}, 1},         {"|||", {}, 1},
        {"hello", {}, 1},   {"4||9|", {4, 9}, 1},    {nullptr, {}, 1},
    };
    for (const Case& c : cases) {
        LllBookMgr::ResetInstanceForTests();
        engine::Prefs::Instance().DeleteAll();
        engine::Prefs::Instance().SetString("Tinsu_Moneys", "1,25|");
        if (c.stored)
            engine::Prefs::Instance().SetString("LLLBook", c.stored);
        else
            engine::Prefs::Instance().SetInt("LLLBook", 12);
        // The capture starts after the store is prepared and before Init, so it counts what
        // reading the store logs.
        testsupport::LogCapture log;
        LllBookMgr& mgr = Init();
        EXPECT_EQ(mgr.owned, c.owned) << (c.stored ? c.stored : "<int>");
        EXPECT_EQ(log.Count(engine::LogType::Error, "LLLBook"), c.errors) << (c.stored ? c.stored : "<int>");
        EXPECT_EQ(engine::Prefs::Instance().GetString("Tinsu_Moneys"), "1,25|");  // nothing else is touched
        // Whatever was read, the manager still takes an unlock afterwards; where 4 was already
        // read this is a repeat.
        mgr.UnLock(Book(4));
        EXPECT_TRUE(mgr.Owned(Book(4)));
    }
    // Far more than a book could hold cannot be ours.
    LllBookMgr::ResetInstanceForTests();
    std::string huge;
    // The ids are distinct and well formed, so only the sheer amount, 108,894 characters, can be
    // the reason for refusing them.
    for (int i = 1; i <= 20000; ++i) huge += std::to_string(i) + "|";
    engine::Prefs::Instance().SetString("LLLBook", huge);
    testsupport::LogCapture log;
    EXPECT_TRUE(Init().owned.empty());
    EXPECT_EQ(log.Count(engine::LogType::Error, "LLLBook"), 1);
}

TEST_F(LllBookMgrTest, ATableThatIsNotATableDocumentGivesAnEmptyBookAndOneError) {
    // Four ways to fail: an array at the top, a list that is no array, a row whose id is text, and
    // no JSON at all.
    for (const char* text : {"[1, 2]", "{\"list\": 5}", "{\"list\": [{\"id\": \"x\"}]}", "not json"}) {
        Forget();
        Table(text);
        testsupport::LogCapture log;
        LllBookMgr& mgr = Init();
        EXPECT_TRUE(mgr.types.empty()) << text;
        EXPECT_TRUE(mgr.GetLllBookTypeNames().empty()) << text;
        EXPECT_EQ(log.Count(engine::LogType::Error, "table/LllBook"), 1) << text;
    }
    Forget();
    std::filesystem::remove(dir / "table/LllBook.json");
    testsupport::LogCapture log;
    EXPECT_TRUE(Init().types.empty());  // no table at all: an empty book, quietly
    EXPECT_EQ(log.Count(engine::LogType::Error, ""), 0);
}

TEST_F(LllBookMgrTest, PicturesComeFromTheCategoryFoldersOnceTheGameSetsThem) {
    for (const char* file : {"animal/7.svg", "7.svg", "2_7.svg"}) {
        std::filesystem::create_directories((dir / file).parent_path());
        TempDir::Write(dir / file, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    }
    Table("{\"list\":[]}");
    LllBookMgr& mgr = Init();
    auto path = [&](int type, int tid) {
        auto sp = mgr.GetImg(type, tid);
        return sp ? sp->path : std::string("<none>");
    };
    // The built-in name joins category and picture number with an underscore: 2 and 7 give "2_7".
    EXPECT_EQ(path(2, 7), "2_7");  // without the game's handlers
    mgr.GetImgLogic = &LllBookWrap::Img;
    // Category 0 has the folder "animal"; category 9 has none, so the bare picture number is the
    // path.
    EXPECT_EQ(path(0, 7), "animal/7");
    EXPECT_EQ(path(9, 7), "7");
    testsupport::LogCapture log;
    EXPECT_EQ(path(1, 7), "<none>");  // "food/7" is not there
}

TEST_F(LllBookMgrTest, APairFoundUnlocksThePictureOfItsCategory) {
    Table("{\"list\":[" + Row(1, 0, 3) + "," + Row(2, 3, 3) + "," + Row(3, 2, 5) + "]}");
    LllBookWrap::inst().Init();
    // The folder name picks the category and the number picks the picture in it: "shape" is
    // category 3, so picture 3 there is row 2. Row 1 has the same picture number in category 0 and
    // stays locked.
    LllBookWrap::UnLockPicture("shape", 3);
    LllBookWrap::UnLockPicture("traffic", 5);
    LllBookWrap::UnLockPicture("animal", 4);   // no such picture
    LllBookWrap::UnLockPicture("planets", 3);  // no such category
    EXPECT_EQ(LllBookMgr::inst().owned, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(Stored(), "2|3|");
}

// The catalogue the game ships: every picture of the four folders once, in tab order.
TEST(LllBookCatalogue, ListsTheFortyPicturesInCategoryOrder) {
    engine::Resources::SetPackagedRoot(std::string(TINSU_SOURCE_DIR) + "/resources");
    LllBookList::ResetInstanceForTests();
    const std::vector<LllBook>& list = LllBookList::inst().list;
    ASSERT_EQ(list.size(), 40u);
    std::set<int32_t> ids;
    std::set<std::string> keys;
    for (size_t i = 0; i < list.size(); ++i) {
        const LllBook& row = list[i];
        // Ten rows to a category, picture numbers from 1: row index 23 must be category 2, picture
        // 4.
        EXPECT_EQ(row.type, static_cast<int32_t>(i / 10)) << row.name_key;  // animals, food, vehicles, shapes
        EXPECT_EQ(row.tid, static_cast<int32_t>(i % 10 + 1)) << row.name_key;
        const LllBookWrap::Category* c = LllBookWrap::CategoryOf(row.type);
        ASSERT_TRUE(c);
        EXPECT_TRUE(
            engine::Resources::Find(std::string(c->folder) + "/" + std::to_string(row.tid), {".svg", ".png"}))
            << row.name_key;
        ids.insert(row.id);
        keys.insert(row.name_key);
    }
    // A set keeps one of each value, so 40 entries from 40 rows mean that no id and no name key
    // occurs twice.
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(keys.size(), 40u);
    LllBookList::ResetInstanceForTests();
}

// Every name and category title of the book is in the language table; titles are looked up when asked.
TEST(LllBookCatalogue, NamesAndTitlesComeFromTheLanguageTable) {
    engine::Resources::SetPackagedRoot(std::string(TINSU_SOURCE_DIR) + "/resources");
    LllBookList::ResetInstanceForTests();
    LanguageList::ResetInstanceForTests();
    LanguageManager::ResetInstanceForTests();
    LanguageManager& lm = LanguageManager::inst();
    lm.Init();
    for (const LllBook& row : LllBookList::inst().list)
        EXPECT_TRUE(lm.languages.count(row.name_key)) << row.name_key;
    for (const LllBookWrap::Category& c : LllBookWrap::kCategories)
        EXPECT_TRUE(lm.languages.count(c.titleKey));
    lm.SetLanguageType(LanguageType::EN);
    // The title is compared with the table's own English text, found by the same key, so rewording
    // the table does not break this check.
    EXPECT_EQ(LllBookWrap::TypeName(2), lm.languages.find("交通工具")->second.en);
    // A number without a category gives an empty title, not an error.
    EXPECT_EQ(LllBookWrap::TypeName(7), "");
    lm.SetLanguageType(LanguageType::JPN);
    EXPECT_EQ(LllBookWrap::TypeName(0), "どうぶつ");
    // The language was switched above, so the stored settings and the managers are cleared to keep
    // Japanese out of the tests that follow.
    engine::Prefs::Instance().DeleteAll();
    LanguageManager::ResetInstanceForTests();
    LllBookList::ResetInstanceForTests();
}

}  // namespace
