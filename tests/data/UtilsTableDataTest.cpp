// The stored-string codecs: list and map texts, good and bad, and the stored-preference forms.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/UtilsTableData.h"
#include "engine/prefs/Prefs.h"

namespace {

struct ListCase {
    const char* text;
    std::vector<int> expected;
};

TEST(UtilsTableDataTest, ListTextsReadAsTheRulesSay) {
    // An element that is not a number reads as 0 and keeps its place, so 1|x|3| still has three
    // elements. The whole piece has to be a number: 12ab gives 0, not 12, although spaces around
    // it and a leading plus are accepted.
    const ListCase cases[] = {
        {"1|2|3|", {1, 2, 3}},
        {"1|2|3", {1, 2}},  // the text after the last bar is never read
        {"", {}},
        {"|", {0}},
        {"x|", {0}},
        {"1|x|3|", {1, 0, 3}},
        {"-4| 5 |+6|", {-4, 5, 6}},
        {"2147483647|-2147483648|", {2147483647, -2147483648}},
        {"2147483648|-2147483649|99999999999999999999|", {0, 0, 0}},  // out of range
        {"||", {0, 0}},
        {"7,|", {0}},
        {"1.5|0x10|12ab|--3|", {0, 0, 0, 0}},
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(UtilsTableData::GetIntListFromString(c.text), c.expected) << "text: \"" << c.text << "\"";
    }
}

struct MapCase {
    const char* text;
    std::map<int, int> expected;
};

TEST(UtilsTableDataTest, MapTextsReadAsTheRulesSay) {
    // A piece counts as an entry as soon as it has a comma, and each unreadable part then reads as
    // 0. So "a,b|3,x|" gives 0 to 0 and 3 to 0, where "3|" gives nothing.
    const MapCase cases[] = {
        {"1,5|2,7|", {{1, 5}, {2, 7}}},
        {"2,7|1,5|", {{1, 5}, {2, 7}}},
        {"3|", {}},              // no comma: skipped
        {"1,5|1,6|", {{1, 6}}},  // a later key replaces
        {"1,5,9|", {{1, 5}}},    // further parts ignored
        {"7,|", {{7, 0}}},       // an empty value reads as 0
        {",4|", {{0, 4}}},
        {"1,5", {}},  // no final bar: the only piece is dropped
        {"1,5|2,7", {{1, 5}}},
        {"", {}},
        {"a,b|3,x|", {{0, 0}, {3, 0}}},
        {"|||", {}},
    };
    for (const MapCase& c : cases) {
        EXPECT_EQ(UtilsTableData::GetIntIntDatasFromString(c.text), c.expected)
            << "text: \"" << c.text << "\"";
    }
}

// The closing bar matters to the reader, which drops the text after the last one: 3|7|12| reads
// back in full, while 3|7|12 would lose the 12.
TEST(UtilsTableDataTest, WritersEndEveryElementWithABar) {
    EXPECT_EQ(UtilsTableData::ListToString(std::vector<int>{3, 7, 12}), "3|7|12|");
    EXPECT_EQ(UtilsTableData::ListToString(std::vector<int>{-1, 0}), "-1|0|");
    EXPECT_EQ(UtilsTableData::ListToString(std::vector<int>{}), "");
    EXPECT_EQ(UtilsTableData::ListToString(std::vector<std::string>{"a", "b"}), "a|b|");

    engine::Prefs& prefs = engine::Prefs::Instance();
    // The preferences are one store shared by the process, so each test that uses them clears it
    // first.
    prefs.DeleteAll();
    UtilsTableData::SaveDatas("map", std::map<int, int>{{1, 5}, {2, 7}});
    EXPECT_EQ(prefs.GetString("map"), "1,5|2,7|");
    UtilsTableData::SaveDatas("map", std::map<int, int>{});
    // The fallback "unset" separates the two cases: an empty result means that the key exists with
    // an empty text, so saving an empty map replaced the old value and did not skip the write.
    EXPECT_EQ(prefs.GetString("map", "unset"), "");
    UtilsTableData::SaveDatas("list", std::vector<int>{4, -2});
    EXPECT_EQ(prefs.GetString("list"), "4|-2|");
}

TEST(UtilsTableDataTest, RoundTripsThroughStoredPreferences) {
    engine::Prefs::Instance().DeleteAll();
    // Zero, a negative number and the largest int are in the list because these are the values
    // most easily lost between text and number.
    const std::vector<int> list = {0, -7, 2147483647, 42};
    UtilsTableData::SaveDatas("book", list);
    EXPECT_EQ(UtilsTableData::GetIntListFromCache("book", false), list);

    const std::map<int, int> map = {{-3, 9}, {0, 150}, {5, -1}};
    UtilsTableData::SaveDatas("moneys", map);
    EXPECT_EQ(UtilsTableData::GetIntIntDatasFromCache("moneys"), map);

    UtilsTableData::SaveDatas("empty", std::vector<int>{});
    EXPECT_EQ(UtilsTableData::GetIntListFromCache("empty", false), std::vector<int>{});
}

TEST(UtilsTableDataTest, CacheReadersOnAbsentAndEmptyTexts) {
    engine::Prefs& prefs = engine::Prefs::Instance();
    prefs.DeleteAll();
    prefs.SetString("blank", "");

    // With true, a missing key, a blank text and an empty key all give nullopt. With false, the
    // same three give an empty list, so the caller need not test for absence.
    EXPECT_EQ(UtilsTableData::GetIntListFromCache("missing", true), std::nullopt);
    EXPECT_EQ(UtilsTableData::GetIntListFromCache("blank", true), std::nullopt);
    EXPECT_EQ(UtilsTableData::GetIntListFromCache("", true), std::nullopt);
    EXPECT_EQ(UtilsTableData::GetIntListFromCache("missing", false), std::vector<int>{});
    EXPECT_EQ(UtilsTableData::GetIntListFromCache("blank", false), std::vector<int>{});
    EXPECT_EQ(UtilsTableData::GetIntListFromCache("", false), std::vector<int>{});

    // An empty key reads nothing, even if something was stored under it.
    prefs.SetString("", "1,2|");
    EXPECT_TRUE(UtilsTableData::GetIntIntDatasFromCache("").empty());
    EXPECT_TRUE(UtilsTableData::GetIntIntDatasFromCache("missing").empty());

    // A key stored as a number is not a text: it reads as the empty text.
    prefs.SetInt("number", 12);
    EXPECT_EQ(UtilsTableData::GetIntListFromCache("number", true), std::nullopt);
    // Leaves nothing behind in the shared store, above all not the entry under the empty key.
    prefs.DeleteAll();
}

}  // namespace
