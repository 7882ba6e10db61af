// Table documents and table wrappers: parsing by member name, bad documents, and the load-once rule
// for packaged tables and tables read through the asset loader.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/AssetsManager.h"
#include "data/TableDocument.h"
#include "data/TableList.h"
#include "data/TableRegistry.h"
#include "engine/assets/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Record type shared by the three wrappers below. A member that a document leaves out keeps its
// initializer, so a record written as {} comes out as id 0, an empty name and weight -1.
struct Row {
    int id = 0;
    std::string name;
    int weight = -1;  // not in every document: keeps its default

    // The strings are the JSON member names, and each is tied to the C++ member it fills. The
    // table is a function-local static, so it is built on the first call and the returned
    // reference stays valid for the rest of the process.
    static const engine::RecordFields<Row>& Fields() {
        static const auto fields = engine::RecordFields<Row>()
                                       .Field("id", &Row::id)
                                       .Field("name", &Row::name)
                                       .Field("weight", &Row::weight);
        return fields;
    }
};

// The wrapper passes itself as the first template argument, which gives it its own inst() and its
// own cache. The path in kTable has no extension: the tests put the text at table/Rows.txt under
// the packaged root.
class PackagedRows : public TableList<PackagedRows, Row> {
public:
    static constexpr TableRegistry::Entry kTable{"table/Rows", TableRegistry::Source::Packaged};
};

// Same record type, but read through the asset loader, so the text may come from the bundle root
// as well as from the packaged one.
class LoaderRows : public TableList<LoaderRows, Row> {
public:
    static constexpr TableRegistry::Entry kTable{"table/LoaderRows", TableRegistry::Source::AssetLoader};
};

// A wrapper that reworks the text first and fills a derived field after.
class RenamedRows : public TableList<RenamedRows, Row> {
public:
    static constexpr TableRegistry::Entry kTable{"table/Renamed", TableRegistry::Source::Packaged};
    // The quotes are part of the search, so only the complete string "nm" is replaced and a longer
    // name that contains nm is left alone. Searching again from the start still ends, because the
    // replacement "name" does not contain the searched text.
    static std::string PrepareText(std::string_view text) {
        std::string s(text);
        for (size_t at = s.find("\"nm\""); at != std::string::npos; at = s.find("\"nm\""))
            s.replace(at, 4, "\"name\"");
        return s;
    }
    // Runs on the parsed list, so it overwrites whatever weight the parse left there. A name of
    // "abc" gives weight 3.
    void AfterLoad() {
        for (Row& r : list) r.weight = static_cast<int>(r.name.size());
    }
};

class TableDocumentTest : public ::testing::Test {
protected:
    // The wrappers and the asset manager keep what they loaded for the whole process. Without the
    // resets a test would see rows that an earlier test had cached, whatever files it writes
    // itself.
    void SetUp() override {
        std::filesystem::create_directories(packaged / "table");
        std::filesystem::create_directories(bundle / "table");
        engine::Resources::SetPackagedRoot(packaged.Path());
        engine::Resources::SetBundleRoot(bundle.Path());
        PackagedRows::ResetInstanceForTests();
        LoaderRows::ResetInstanceForTests();
        RenamedRows::ResetInstanceForTests();
        AssetsManager::ResetInstanceForTests();
    }
    // The roots are process-wide settings, so they must stop pointing at this fixture's temporary
    // directories before those members are destroyed.
    void TearDown() override {
        engine::Resources::SetPackagedRoot("resources");
        engine::Resources::SetBundleRoot({});
        AssetsManager::ResetInstanceForTests();
    }

    testsupport::TempDir packaged;
    testsupport::TempDir bundle;
};

// The second record has its members in another order and no weight, the third has no members at
// all, and the unknown "extra" and "other" are passed over without spoiling the parse.
TEST_F(TableDocumentTest, RecordsFollowTheListInOrderByMemberName) {
    auto rows = TableDocument::Parse<Row>(
        R"({"list":[{"id":2,"name":"cat","weight":3,"extra":true},{"name":"dog","id":1},{}],"other":5})",
        "table/Rows");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, 2);
    EXPECT_EQ(rows[0].name, "cat");
    EXPECT_EQ(rows[0].weight, 3);
    EXPECT_EQ(rows[1].id, 1);
    EXPECT_EQ(rows[1].weight, -1);
    EXPECT_EQ(rows[2].name, "");
    EXPECT_TRUE(TableDocument::Parse<Row>(R"({"list":[]})", "t").empty());
}

TEST_F(TableDocumentTest, TextsThatAreNotTableDocumentsGiveAnEmptyListAndNameTheTable) {
    const char* bad[] = {
        "not json at all",
        R"([{"id":1}])",                        // no object around the list
        R"({"rows":[{"id":1}]})",               // no list
        R"({"list":{"id":1}})",                 // list is not an array
        R"({"list":[{"id":1},7]})",             // a record that is not an object
        R"({"list":[{"id":1},{"id":"two"}]})",  // a member of the wrong kind
        R"({"list":[{"name":3}]})",
        R"({"list":[{"id":1})",  // cut short
    };
    // The capture is created anew for each text, so the count of one error belongs to that text
    // alone. One bad record discards the complete list: in [{"id":1},7] the valid first record is
    // lost too.
    for (const char* text : bad) {
        testsupport::LogCapture log;
        EXPECT_TRUE(TableDocument::Parse<Row>(text, "table/Broken").empty()) << text;
        EXPECT_EQ(log.Count(engine::LogType::Error, "table/Broken"), 1) << text;
    }
}

TEST_F(TableDocumentTest, PackagedTableIsLoadedOnceAndCached) {
    testsupport::TempDir::Write(packaged / "table/Rows.txt", R"({"list":[{"id":7,"name":"seven"}]})");
    PackagedRows& first = PackagedRows::inst();
    ASSERT_EQ(first.list.size(), 1u);
    EXPECT_EQ(first.list[0].name, "seven");

    // Read at most once: a changed file is not seen again in this process.
    testsupport::TempDir::Write(packaged / "table/Rows.txt", R"({"list":[]})");
    // The same address proves that no second instance was made, and the size of 1 that the file
    // was not read again, since the rewritten file has no rows.
    EXPECT_EQ(&PackagedRows::inst(), &first);
    EXPECT_EQ(PackagedRows::inst().list.size(), 1u);
}

TEST_F(TableDocumentTest, MissingEmptyOrBrokenAssetsGiveACachedEmptyTable) {
    {
        testsupport::LogCapture log;
        EXPECT_TRUE(PackagedRows::inst().list.empty());  // missing: not an error
        EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    }
    // The missing table was cached as empty by the block above, so without this reset the empty
    // file would never be read.
    PackagedRows::ResetInstanceForTests();
    testsupport::TempDir::Write(packaged / "table/Rows.txt", "");
    PackagedRows& empty = PackagedRows::inst();
    EXPECT_TRUE(empty.list.empty());
    // The file now holds a valid row, yet the table stays empty: a failed or empty load counts as
    // the one load and is not retried.
    testsupport::TempDir::Write(packaged / "table/Rows.txt", R"({"list":[{"id":1}]})");
    EXPECT_EQ(&PackagedRows::inst(), &empty);
    EXPECT_TRUE(PackagedRows::inst().list.empty());

    PackagedRows::ResetInstanceForTests();
    testsupport::TempDir::Write(packaged / "table/Rows.txt", R"({"list":[{"id":"x"}]})");
    testsupport::LogCapture log;
    EXPECT_TRUE(PackagedRows::inst().list.empty());
    EXPECT_EQ(log.Count(engine::LogType::Error, "table/Rows"), 1);
}

TEST_F(TableDocumentTest, PackagedTablesNeverComeFromTheBundleButLoaderTablesDo) {
    // Each file holds a different id, so the id in the result tells which one was read.
    testsupport::TempDir::Write(bundle / "table/Rows.txt", R"({"list":[{"id":1}]})");
    testsupport::TempDir::Write(bundle / "table/LoaderRows.txt", R"({"list":[{"id":2}]})");
    EXPECT_TRUE(PackagedRows::inst().list.empty());
    ASSERT_EQ(LoaderRows::inst().list.size(), 1u);
    EXPECT_EQ(LoaderRows::inst().list[0].id, 2);

    // The packaged copy wins over the bundle when both exist.
    LoaderRows::ResetInstanceForTests();
    // Both caches are cleared, the wrapper's and the manager's, so that neither can answer from
    // the first load and the new packaged file is really looked up.
    AssetsManager::ResetInstanceForTests();
    testsupport::TempDir::Write(packaged / "table/LoaderRows.txt", R"({"list":[{"id":3}]})");
    ASSERT_EQ(LoaderRows::inst().list.size(), 1u);
    EXPECT_EQ(LoaderRows::inst().list[0].id, 3);
}

TEST_F(TableDocumentTest, DownloadedTextsFillAWrapperWithoutTouchingTheCache) {
    testsupport::TempDir::Write(packaged / "table/Rows.txt", R"({"list":[{"id":1}]})");
    // FromText is called before the first inst(). If it filled the cached instance, the check
    // below would find two rows instead of the single one in the packaged file.
    PackagedRows fromWeb = PackagedRows::FromText(R"({"list":[{"id":5},{"id":6}]})", "NetParams.txt");
    EXPECT_EQ(fromWeb.list.size(), 2u);
    EXPECT_EQ(PackagedRows::inst().list.size(), 1u);
    EXPECT_TRUE(PackagedRows::FromText("", "NetParams.txt").list.empty());
}

// Both hooks show in the result. Without PrepareText the parse would find no "name" member and
// leave the name empty, and without AfterLoad the weight would stay -1, as the text gives none.
TEST_F(TableDocumentTest, WrapperHooksRunAroundTheParse) {
    testsupport::TempDir::Write(packaged / "table/Renamed.txt", R"({"list":[{"id":1,"nm":"abc"}]})");
    ASSERT_EQ(RenamedRows::inst().list.size(), 1u);
    EXPECT_EQ(RenamedRows::inst().list[0].name, "abc");
    EXPECT_EQ(RenamedRows::inst().list[0].weight, 3);
}

}  // namespace
