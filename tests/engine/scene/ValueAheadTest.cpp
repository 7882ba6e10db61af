#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/scene/Value.h"
#include "engine/scene/ValueAhead.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class ValueAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Resources::PackagedRoot();
        Resources::SetPackagedRoot(dir_.Path());
    }
    void TearDown() override {
        ValueAhead::Clear();
        Resources::SetPackagedRoot(saved_);
    }
    testsupport::TempDir dir_;
    std::filesystem::path saved_;
};

// A file parsed ahead gives what parsing its text here gives, a broken one the same error, once each; a
// text it did not read is parsed here.
TEST_F(ValueAheadTest, AFileParsedAheadIsWhatParsingItHereGives) {
    struct Case {
        const char* path;
        std::string text;
    };
    const Case cases[] = {
        {"scene", R"({ "name": "menu", "children": [ { "name": "bg", "pos": [1.5, -2] } ], "n": 7 })"},
        {"table/texts", R"([ { "key": "hi", "en": "Hello", "zh": "你好" } ])"},
        {"broken", R"({ "name": "menu", )"},
        {"deep", std::string(200, '[') + std::string(200, ']')},
    };
    std::filesystem::create_directories(dir_ / "table");
    for (const Case& c : cases) testsupport::TempDir::Write(dir_ / (std::string(c.path) + ".json"), c.text);
    ValueAhead::Tally before = ValueAhead::Counts();
    ValueAhead::Start({"scene", "table/texts", "broken", "deep", "missing"});
    // A text of the same length is not the file's.
    std::string twin = cases[0].text;
    twin.replace(twin.find("menu"), 4, "game");
    std::optional<Value> own = Value::Parse(twin);
    ASSERT_TRUE(own);
    EXPECT_EQ((*own)["name"].AsString(), "game");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string aheadError, hereError;
        std::optional<Value> ahead = Value::Parse(c.text, &aheadError);
        std::optional<Value> here = Value::ParseHere(c.text, &hereError);
        ASSERT_EQ(ahead.has_value(), here.has_value());
        if (here) EXPECT_EQ(ahead->Dump(), here->Dump());
        EXPECT_EQ(aheadError, hereError);
    }
    ValueAhead::Tally after = ValueAhead::Counts();
    EXPECT_EQ(after.started - before.started, 4) << "the missing file is not read";
    EXPECT_EQ(after.taken - before.taken, 4);
    // Taken once: parsing the text again parses it here.
    Value::Parse(cases[0].text);
    EXPECT_EQ(ValueAhead::Counts().taken, after.taken);
    // Another text is parsed as usual.
    std::optional<Value> other = Value::Parse(R"({ "n": 8 })");
    ASSERT_TRUE(other);
    EXPECT_EQ((*other)["n"].AsInt(), 8);
}

TEST_F(ValueAheadTest, ClearDropsWhatWasNotTaken) {
    testsupport::TempDir::Write(dir_ / "a.json", R"({ "a": 1 })");
    ValueAhead::Start({"a"});
    ValueAhead::Clear();
    int taken = ValueAhead::Counts().taken;
    ASSERT_TRUE(Value::Parse(R"({ "a": 1 })"));
    EXPECT_EQ(ValueAhead::Counts().taken, taken);
}

}  // namespace
