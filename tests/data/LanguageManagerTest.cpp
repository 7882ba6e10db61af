// The language choice (device, --lang, stored choice, default file), look-ups, fallbacks and the change
// event, and the packaged table holding every key the game looks up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LanguageFixture.h"
#include "support/LogCapture.h"

namespace {

using langtest::LanguageFixture;
using LT = LanguageType;

// Checks how the language manager picks a language and how GetTxt turns a key and a language into
// a text. The usual pattern is to set the device language, preferences or packaged files, call
// Fresh to forget the managers and the cached table, and then call Init or look something up;
// without Fresh, values read earlier could still be in use. The fixture's table puts the column
// name into each text, so a result shows which column was read. The last test reads the game's own
// table instead.
class LanguageManagerTest : public LanguageFixture {};

TEST_F(LanguageManagerTest, TheDeviceLanguageChoosesTheGameLanguage) {
    // A script in the code beats the region: zh-Hans-HK gives CN although zh-HK alone gives HANT.
    // Letter case, "_" for "-" and a suffix such as ".UTF-8" make no difference, and languages
    // without a column, such as fr, give EN.
    const struct {
        const char* code;
        LT want;
    } cases[] = {
        {"zh", LT::CN},        {"zh-Hans", LT::CN},     {"zh_CN", LT::CN},   {"zh-Hans-HK", LT::CN},
        {"zh-Hant", LT::HANT}, {"zh_TW", LT::HANT},     {"zh-HK", LT::HANT}, {"zh-hant-tw", LT::HANT},
        {"ja", LT::JPN},       {"ko-KR", LT::KOR},      {"nl-BE", LT::HL},   {"ru", LT::RUS},
        {"ar-EG", LT::ALB},    {"vi", LT::YN},          {"pt-BR", LT::PTY},  {"en-GB", LT::EN},
        {"fr", LT::EN},        {"de_DE.UTF-8", LT::EN}, {"es", LT::EN},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        engine::DeviceLanguage::SetOverride(c.code);
        Fresh();
        lm().Init();
        EXPECT_EQ(lm().languageType(), c.want) << c.code;
    }
}

TEST_F(LanguageManagerTest, ALanguageTheGameLacksIsSaidOnceAndEnglishIsUsed) {
    // The first two codes are well formed but have no column; the rest are not language codes at
    // all. Each ends in English with a single log line, and only the wording differs.
    const struct {
        const char* code;
        const char* said;
    } cases[] = {{"fr", "no texts in that language"},
                 {"xx-YY", "no texts"},
                 {"../../etc", "not a language code"},
                 {"a", "not a language code"},
                 {"ja;rm -rf", "not a language code"}};
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        engine::DeviceLanguage::SetOverride(c.code);
        Fresh();
        // There is no Init here, so the look-up itself has to bring about the choice of language.
        EXPECT_EQ(lm().GetTxt("是"), "是en") << c.code;
        EXPECT_EQ(log.Count(engine::LogType::Warning, c.said), 1) << c.code;
        EXPECT_EQ(log.Lines().size(), 1u) << c.code;
    }
    testsupport::LogCapture log;
    engine::DeviceLanguage::SetOverride("ja");
    Fresh();
    lm().Init();
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LanguageManagerTest, StoredChoiceRules) {
    // The device is "ru" in each row, so the wanted value shows which source won. With useSystem,
    // a stored number (2 is JPN) counts only if change is allowed and the changed flag is 1.
    // Without it, the stored number comes first, then languageSet, then CN.
    const struct {
        const char* name;
        bool useSystem, canChange;
        int stored, changed;      // -1: not stored
        const char* languageSet;  // nullptr: no file
        LT want;
    } cases[] = {
        // The game's settings: the device wins over any stored choice.
        {"device wins", true, false, 2, 1, nullptr, LT::RUS},
        {"may change, chosen", true, true, 2, 1, nullptr, LT::JPN},
        {"may change, never chosen", true, true, 2, 0, nullptr, LT::RUS},
        {"may change, nothing stored", true, true, -1, 1, nullptr, LT::RUS},
        {"default file, nothing stored", false, false, -1, -1, "6", LT::RUS},
        {"default file with spaces", false, false, -1, -1, " 9\n", LT::YN},
        {"no default file", false, false, -1, -1, nullptr, LT::CN},
        {"stored beats the default file", false, false, 3, -1, "6", LT::KOR},
    };
    for (const auto& c : cases) {
        engine::Prefs::Instance().DeleteAll();
        std::filesystem::remove(packaged / "languageSet.txt");
        // -1 leaves the key out, which is not the same as storing 0: "never chosen" stores a
        // changed flag of 0, while "nothing stored" has the flag at 1 but no language.
        if (c.stored >= 0) engine::Prefs::Instance().SetInt("_languageType", c.stored);
        if (c.changed >= 0) engine::Prefs::Instance().SetInt("_language_changeed", c.changed);
        if (c.languageSet) WriteLanguageSet(c.languageSet);
        engine::DeviceLanguage::SetOverride("ru");
        Fresh();
        // Both switches go between Fresh, which would drop them along with the old manager, and
        // Init, which makes the choice from them.
        lm().UseSystemLanguage = c.useSystem;
        lm().CanChangeWhenUseSystem = c.canChange;
        lm().Init();
        EXPECT_EQ(lm().languageType(), c.want) << c.name;
    }
}

TEST_F(LanguageManagerTest, BadStoredOrPackagedNumbersGiveTheDefaultWithOneError) {
    // A bad stored value falls through to the default file, where 4 gives HL. A bad default file
    // with nothing stored gives CN. The last language is 11, so 12 is refused, and "3x" is refused
    // whole instead of being read as 3.
    const struct {
        const char* name;
        void (*store)();
        const char* languageSet;
        LT want;
        const char* said;
    } cases[] = {
        {"stored text", [] { engine::Prefs::Instance().SetString("_languageType", "ja"); }, "4", LT::HL,
         "\"_languageType\""},
        {"stored float", [] { engine::Prefs::Instance().SetFloat("_languageType", 2.5f); }, "4", LT::HL,
         "\"_languageType\""},
        {"stored out of range", [] { engine::Prefs::Instance().SetInt("_languageType", 99); }, "4", LT::HL,
         "\"_languageType\""},
        {"default file not a number", [] {}, "seven", LT::CN, "\"languageSet\""},
        {"default file out of range", [] {}, "12", LT::CN, "\"languageSet\""},
        {"default file trailing junk", [] {}, "3x", LT::CN, "\"languageSet\""},
    };
    for (const auto& c : cases) {
        engine::Prefs::Instance().DeleteAll();
        // An unrelated preference, checked at the end: a bad language value must not cost the
        // player other stored data.
        engine::Prefs::Instance().SetString("Tinsu_Moneys", "0,5|");
        c.store();
        WriteLanguageSet(c.languageSet);
        Fresh();
        testsupport::LogCapture log;
        lm().UseSystemLanguage = false;
        lm().Init();
        EXPECT_EQ(lm().languageType(), c.want) << c.name;
        EXPECT_EQ(log.Count(engine::LogType::Error, c.said), 1) << c.name;
        EXPECT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(engine::Prefs::Instance().GetString("Tinsu_Moneys"), "0,5|")
            << c.name;  // nothing else lost
    }
}

TEST_F(LanguageManagerTest, EachLanguageReadsItsOwnColumnAndOthersReadEnglish) {
    // The order is that of the enum, from 0 to 11. Stored choices and languageSet use the same
    // numbers, so reordering the enum would change what saved values mean.
    const char* columns[] = {"cn", "en", "JPN", "KOR", "HL", "HANT", "RUS", "ALB", "FLB", "YN", "PTY", "YD"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(lm().GetTxt("否", static_cast<LT>(i)), std::string("否") + columns[i]) << i;
    EXPECT_EQ(lm().GetTxt("否", static_cast<LT>(12)), "否en");
    EXPECT_EQ(lm().GetTxt("否", static_cast<LT>(-1)), "否en");
    EXPECT_EQ(lm().GetTxt("否"), "否en");  // the device is en-US
}

TEST_F(LanguageManagerTest, MissingAndEmptyKeys) {
    testsupport::LogCapture log;
    EXPECT_EQ(lm().GetTxt("没有这个"), "没有这个");
    EXPECT_EQ(lm().GetTxt("没有这个"), "没有这个");
    EXPECT_EQ(log.Count(engine::LogType::Error, "没有这个"), 1);  // said once, shown every time
    EXPECT_EQ(lm().GetTxt(""), "");
    EXPECT_EQ(log.Count(engine::LogType::Error, "string.IsNullOrEmpty (key)"), 1);
}

TEST_F(LanguageManagerTest, RowsThatRepeatOrLackTexts) {
    WriteTable(R"({ "list": [
        { "key": "a", "en": "first", "JPN": "first-ja" },
        { "key": "a", "en": "A", "cn": "甲", "JPN": "ア", "KOR": "가", "HL": "A", "HANT": "甲", "RUS": "А",
          "ALB": "أ", "FLB": "A", "YN": "A", "PTY": "A", "YD": "A" },
        { "key": "b", "en": "Bee", "JPN": "" },
        { "key": "c" },
        { "en": "no key" } ] })");
    Fresh();
    testsupport::LogCapture log;
    lm().Init();
    EXPECT_EQ(lm().GetTxt("a", LT::JPN), "ア");   // the later row wins
    EXPECT_EQ(lm().GetTxt("b", LT::JPN), "Bee");  // no text there: English
    EXPECT_EQ(lm().GetTxt("b", LT::EN), "Bee");
    EXPECT_EQ(lm().GetTxt("c", LT::RUS), "c");  // no text at all: the key
    // The message lists the lacking columns in enum order. "b" has English, so the list goes from
    // cn straight to JPN, whose empty text counts as lacking.
    EXPECT_EQ(log.Count(engine::LogType::Error, "\"b\" has no text for cn, JPN"), 1);
    // Reading the table reports "c" once; the look-up above that fell back to the key adds no
    // second error.
    EXPECT_EQ(log.Count(engine::LogType::Error, "\"c\""), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "\"a\""), 1);  // the first "a" lacks texts too
}

TEST_F(LanguageManagerTest, ATableThatIsNotATableShowsKeysWithOneError) {
    for (const char* text : {"not json", "[1, 2]", R"({"list": 5})", R"({"list": [{"key": 3}]})", ""}) {
        WriteTable(text);
        Fresh();
        testsupport::LogCapture log;
        EXPECT_EQ(lm().GetTxt("是"), "是") << text;
        // The table error and the missing-key error both name table/Language, so one count covers
        // the two.
        const int tableErrors = log.Count(engine::LogType::Error, "table/Language");
        EXPECT_EQ(tableErrors, *text ? 2 : 1) << text;  // the table (when it has text), then the key
    }
}

TEST_F(LanguageManagerTest, GetTxtLogicAnswersForKeysInTheTableOnly) {
    // The hook's answer replaces the column text: KOR is 3, so the result is "是#3". The second key
    // is not in the table and comes back unchanged, without the hook's suffix.
    lm().GetTxtLogic = [](std::string_view key, LT t) {
        return std::string(key) + "#" + std::to_string(int(t));
    };
    EXPECT_EQ(lm().GetTxt("是", LT::KOR), "是#3");
    EXPECT_EQ(lm().GetTxt("别的", LT::KOR), "别的");
}

TEST_F(LanguageManagerTest, ChangingTheLanguageStoresItAndTellsEveryoneOnce) {
    int told = 0, broadcast = 0;
    // The order can only be seen from inside the callback, as both counters read 1 afterwards
    // whichever ran first.
    lm().OnLanguageChange = [&] {
        ++told;
        EXPECT_EQ(broadcast, 0);  // the callback comes before the broadcast
    };
    // The listener refers to this test's local variables, so it must not be called once the test
    // is over.
    EventBroader::inst().AddEvent("OnLanguageChange",
                                  EventListener(this, 1, [&](const auto&) { ++broadcast; }));
    lm().SetLanguageType(LT::ALB);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(broadcast, 1);
    EXPECT_EQ(lm().GetTxt("是"), "是ALB");
    // ALB is 7 in the enum. The flag checked next is the one that lets a stored language win over
    // the device's.
    EXPECT_EQ(engine::Prefs::Instance().GetInt("_languageType", -1), 7);
    EXPECT_EQ(engine::Prefs::Instance().GetInt("_language_changeed", -1), 1);
}

// The packaged table: every key the game itself looks up, in all twelve columns, and no error reading it.
TEST(PackagedLanguageTable, HoldsEveryKeyTheGameLooksUpInEveryLanguage) {
    LanguageManager::ResetInstanceForTests();
    LanguageList::ResetInstanceForTests();
    engine::DeviceLanguage::SetOverride("en");
    testsupport::LogCapture log;
    LanguageManager& lm = LanguageManager::inst();
    lm.Init();
    const std::vector<std::string> keys = {"是",   "否",   "回答错误", "分享标题", "分享内容",
                                           "动物", "食物", "交通工具", "形状",     "是否要退出游戏?",
                                           "Tinsu"};
    for (const std::string& key : keys) {
        // An ASSERT, because at() on the next line throws when the key is missing.
        ASSERT_TRUE(lm.languages.count(key)) << key;
        const Language& row = lm.languages.at(key);
        for (int i = 0; i < kLanguageTypeCount; ++i)
            EXPECT_FALSE(row.Column(static_cast<LT>(i)).empty()) << key << " " << i;
        // FLB and YD must repeat the English text for these keys, so a real translation in either
        // column means changing these checks too.
        EXPECT_EQ(row.FLB, row.en) << key;
        EXPECT_EQ(row.YD, row.en) << key;
    }
    EXPECT_EQ(lm.GetTxt("回答错误", LT::JPN), "こたえが ちがいます");
    EXPECT_EQ(lm.GetTxt("是否要退出游戏?", LT::HANT), "是否要退出遊戲?");
    // A row that lacks a text logs an error when the table is read, so an empty log also covers
    // rows outside the list above.
    EXPECT_TRUE(log.Lines().empty());
    engine::DeviceLanguage::ClearOverride();
    LanguageManager::ResetInstanceForTests();
    LanguageList::ResetInstanceForTests();
}

}  // namespace
