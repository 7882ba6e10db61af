// Object templates: building, nesting, references by path, shared versus copied, and bad input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// A test component with one field for each kind of value these templates set: integer, float,
// string, list, node reference and component reference. `awakes` is left out of the registration
// below, so it changes only when Awake really runs.
class Holder : public Component {
public:
    int count = 1;
    float speed = 0.5f;
    std::string label;
    std::vector<std::string> names;
    Ref<Node> target;
    Ref<Holder> peer;
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};

// Runs during static initialisation, before any test body, so "TestHolder" is already known when
// the first template is read. The strings are the JSON keys; a key outside this list, such as
// "colour", is an unknown field.
const bool kRegistered = RegisterComponent<Holder>("TestHolder", [](auto& t) {
    t.Field("count", &Holder::count);
    t.Field("speed", &Holder::speed);
    t.Field("label", &Holder::label);
    t.Field("names", &Holder::names);
    t.Field("target", &Holder::target);
    t.Field("peer", &Holder::peer);
});

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset(true);
        // The process id keeps test processes running side by side from writing into, or removing,
        // each other's files.
        dir = std::filesystem::temp_directory_path() / ("tinsu_tpl_" + std::to_string(::getpid()));
        // An ofstream does not create missing folders, so "ui" has to exist before a test writes
        // ui/star.json.
        std::filesystem::create_directories(dir / "ui");
        Resources::SetPackagedRoot(dir);
        Resources::SetBundleRoot({});
        // The cache is not part of the fixture, so a tree loaded by an earlier test could
        // otherwise answer for a new file of the same name.
        Templates::ClearCache();
        // Collects error lines only; other log types would upset the exact counts the tests make.
        // The handler captures `this`, so it must not outlive the fixture.
        logId = Log::AddHandler([this](LogType t, const std::string& text) {
            if (t == LogType::Error) errors.push_back(text);
        });
        // Only the presence of the variable counts: setting it to any value, even an empty one,
        // shows the log while the tests run.
        Log::SetEcho(getenv("TINSU_LOG_ECHO") != nullptr);
    }
    void TearDown() override {
        // Goes first, while `errors` still exists and before the rest of the teardown can log into
        // it.
        Log::RemoveHandler(logId);
        Log::SetEcho(true);
        Templates::ClearCache();
        Resources::SetPackagedRoot({});
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir / path) << text; }

    std::filesystem::path dir;
    std::vector<std::string> errors;
    int logId = 0;
    Scene scene;
};

TEST_F(TemplatesTest, BuildsNodesComponentsAndReferences) {
    // The references are given on the root, ahead of the children they name, so they can be filled
    // in only once those nodes exist. "peer" gives the path of a node, and the field receives the
    // Holder found on it.
    Write("card.json", R"({ "name": "card", "rect": { "size": [200, 300] },
        "components": [ { "type": "TestHolder", "count": 3, "label": "hi", "names": ["a", "b"],
                          "target": "img", "peer": "img/deep" } ],
        "children": [ { "name": "img", "active": false, "pos": [1, 2],
                        "children": [ { "name": "deep", "components": [ { "type": "TestHolder" } ] } ] } ] })");
    Node* card = Templates::Instantiate("card", nullptr);
    ASSERT_NE(card, nullptr);
    auto* h = card->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 0.5f);  // absent field keeps its default
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(h->target.Get(), card->Find("img"));
    EXPECT_EQ(h->peer.Get(), card->Find("img/deep")->GetComponent<Holder>());
    EXPECT_FALSE(card->Find("img")->activeSelf());
    EXPECT_FLOAT_EQ(card->rect().sizeDelta.x, 200);
    EXPECT_EQ(h->awakes, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TemplatesTest, CopiesAreFreshWhileTheSharedTreeStaysOutOfTheScene) {
    Write("w.json", R"({ "name": "w", "components": [ { "type": "TestHolder", "target": "c" } ],
                        "children": [ { "name": "c" } ] })");
    Node* shared = Templates::LoadShared("w");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Templates::LoadShared("w"), shared);
    EXPECT_EQ(shared->scene(), nullptr);
    EXPECT_EQ(shared->GetComponent<Holder>()->awakes, 0);  // template components never run

    Node* a = Templates::Instantiate("w", nullptr);
    // Copies a live instance instead of the shared tree, so both forms of Instantiate are covered.
    Node* b = Templates::Instantiate(*a, nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Changed only after b was copied, so b still reading the default 1 shows that the two hold
    // separate values.
    a->GetComponent<Holder>()->count = 42;
    EXPECT_EQ(b->GetComponent<Holder>()->count, 1);
    // A reference inside the tree moves to the copy.
    EXPECT_EQ(b->GetComponent<Holder>()->target.Get(), b->Find("c"));
}

TEST_F(TemplatesTest, NestedTemplateTakesOverrides) {
    Write("ui/star.json",
          R"({ "name": "star", "pos": [5, 5], "components": [ { "type": "TestHolder", "count": 7 } ],
                              "children": [ { "name": "glow" } ] })");
    // s1 gives its own pos, so x is 10 in place of the template's 5; s2 gives none and keeps 5.
    // Both are found under the outer name, not as "star".
    Write("row.json", R"({ "name": "row", "children": [
        { "name": "s1", "template": "ui/star", "pos": [10, 0] },
        { "name": "s2", "template": "ui/star", "children": [ { "name": "extra" } ] } ] })");
    Node* row = Templates::Instantiate("row", nullptr);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->Find("s1/glow"), nullptr);
    EXPECT_FLOAT_EQ(row->Find("s1")->localPosition().x, 10);
    EXPECT_FLOAT_EQ(row->Find("s2")->localPosition().x, 5);
    EXPECT_NE(row->Find("s2/extra"), nullptr);
    EXPECT_EQ(row->Find("s2")->GetComponent<Holder>()->count, 7);
}

// Holds bare pointers, so the text must live as long as the registered cases do. Literals do, and
// so do the static strings behind DeepChildren and LongKey; c_str() on a temporary string would
// dangle.
struct BadCase {
    const char* name;
    const char* text;
    const char* mustMention;
};

// A chain of `levels` nodes, each the only child of the one before.
const std::string& DeepChildren(int levels) {
    // A map does not move its elements when others are added, so a c_str() taken for 20000 levels
    // stays valid once 70, 40 or 30 are made.
    static std::map<int, std::string> made;
    std::string& s = made[levels];
    // Built once per depth; a later call returns the same text untouched, which also keeps earlier
    // pointers into it valid.
    if (s.empty()) {
        for (int i = 0; i < levels; ++i) s += R"({ "name": "n", "children": [ )";
        // The innermost "{}" is a node as well, so 2 levels give a chain of 3 nodes. It is the
        // only "{}" in the text, which lets the chain test below find it and put something else
        // there.
        s += "{}";
        for (int i = 0; i < levels; ++i) s += " ] }";
    }
    return s;
}

// An unknown field whose name is a whole paragraph: the error quotes only its start.
const std::string& LongKey() {
    static const std::string s = R"({ "name": "w", "components": [ { "type": "TestHolder", ")" +
                                 std::string(5000, 'k') + R"(": 1 } ] })";
    return s;
}

class TemplatesBadInputTest : public TemplatesTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(TemplatesBadInputTest, GivesNoneAndOneErrorNamingFileAndNode) {
    const BadCase& c = GetParam();
    Write("bad.json", c.text);
    // Taken before the call, so that the comparison afterwards shows a failed build leaves no
    // partial tree under the root.
    size_t before = scene.Root()->ChildCount();
    EXPECT_EQ(Templates::Instantiate("bad", nullptr), nullptr);
    EXPECT_EQ(scene.Root()->ChildCount(), before);
    // One line for the template (a nested template that fails says so first, in its own line).
    ASSERT_EQ(errors.size(), std::string(c.name) == "missing nested" ? 2u : 1u) << c.name;
    EXPECT_NE(errors.back().find("bad"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find(c.mustMention), std::string::npos) << errors.back();
}

// Each level of DeepChildren adds two levels of JSON, an object and an array. 70 levels nest 141
// deep, within the reader's 200, and so reach the limit of 64 nodes; 20000 levels stop at the
// reader. 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, Holder's own default, and pass
// unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplatesBadInputTest,
    ::testing::Values(
        BadCase{"unknown type",
                R"({ "name": "w", "children": [ { "name": "kid", "components": [ { "type": "Nope" } ] } ] })",
                "kid"},
        BadCase{"unknown field",
                R"({ "name": "w", "components": [ { "type": "TestHolder", "colour": 1 } ] })", "colour"},
        BadCase{"wrong kind",
                R"({ "name": "w", "components": [ { "type": "TestHolder", "count": "many" } ] })", "count"},
        BadCase{"missing ref",
                R"({ "name": "w", "components": [ { "type": "TestHolder", "target": "nowhere" } ] })",
                "nowhere"},
        BadCase{"invalid json", R"({ "name": "w", )", "bad"},
        BadCase{"huge number",
                R"({ "name": "w", "components": [ { "type": "TestHolder", "count": 1e300 } ] })", "count"},
        BadCase{"too big for int",
                R"({ "name": "w", "components": [ { "type": "TestHolder", "count": 4294967297 } ] })",
                "count"},
        BadCase{"missing nested", R"({ "name": "w", "children": [ { "name": "n", "template": "absent" } ] })",
                "absent"},
        // Infinity (JSON's 1e999) would reach integer casts in layout and drawing.
        BadCase{"beyond a float pos", R"({ "name": "w", "pos": [1e300, 0] })", "pos"},
        BadCase{"beyond a float field",
                R"({ "name": "w", "components": [ { "type": "TestHolder", "speed": -1e300 } ] })", "speed"},
        BadCase{"infinite pos", R"({ "name": "w", "pos": [1e999, 0] })", "1e999"},
        // 20,000 levels of children overflowed the builder's stack.
        BadCase{"deep children", DeepChildren(20000).c_str(), "deeper than 200"},
        BadCase{"deep nodes", DeepChildren(70).c_str(), "deeper than 64"},
        BadCase{"long key", LongKey().c_str(), "bytes)"}),
    [](const auto& info) {
        // Google Test allows only letters, digits and underscores in these names, so "unknown
        // type" becomes "unknown_type". A case name with other punctuation would need more
        // replacing here, and the results must stay distinct.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(TemplatesTest, ErrorLinesQuoteAtMostTheStartOfABadInput) {
    Write("bad.json", LongKey());
    EXPECT_EQ(Templates::Instantiate("bad", nullptr), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // The key alone is 5000 characters, so a line this short cannot hold all of it.
    EXPECT_LT(errors[0].size(), 300u) << errors[0];
}

// Ten copies of the level below on each of six levels would be a million nodes (gigabytes, tens of
// seconds): the load stops at the node budget with one error.
TEST_F(TemplatesTest, NestedCopiesStopAtTheNodeBudget) {
    Write("t0.json", R"({ "name": "leaf" })");
    // Each level is one node plus ten copies of the level below: t1 has 11 nodes, t2 111, t3 1,111
    // and t4 11,111.
    for (int level = 1; level <= 6; ++level) {
        std::string kids;
        for (int i = 0; i < 10; ++i)
            kids += std::string(i ? ", " : "") + R"({ "template": "t)" + std::to_string(level - 1) + R"(" })";
        Write("t" + std::to_string(level) + ".json", R"({ "name": "l", "children": [ )" + kids + " ] }");
    }
    EXPECT_NE(Templates::LoadShared("t4"), nullptr);  // 11,111 nodes: within the budget
    // Starts the count afresh, so the two errors expected below belong to the t6 call alone.
    errors.clear();
    EXPECT_EQ(Templates::Instantiate("t6", nullptr), nullptr);
    // t5 (111,111 nodes) is the first over the budget; t6 then fails for want of it.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("t5"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("more than 20000 nodes"), std::string::npos) << errors[0];
}

// Depth adds up through nested templates too: a shallow template holding a deep one.
TEST_F(TemplatesTest, NestedTemplatesCountTowardsTheDepthLimit) {
    // 41 nodes deep with its innermost one. Under a and b in "twice" that makes 43, within the
    // limit of 64.
    Write("deep.json", DeepChildren(40));
    Write("twice.json",
          R"({ "name": "a", "children": [ { "name": "b", "children": [ { "template": "deep" } ] } ] })");
    EXPECT_NE(Templates::LoadShared("twice"), nullptr);
    // Replaces the innermost "{}" of a 30-level chain with the nested template; the + 2 skips
    // those two characters. 30 levels above 41 make 71, over the limit, though each file alone is
    // within it.
    Write("chain.json", DeepChildren(30).substr(0, DeepChildren(30).find("{}")) +
                            R"({ "template": "deep" })" +
                            DeepChildren(30).substr(DeepChildren(30).find("{}") + 2));
    EXPECT_EQ(Templates::Instantiate("chain", nullptr), nullptr);
    // Must stop the test here when nothing was logged, since back() on an empty vector is
    // undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("deeper than 64"), std::string::npos) << errors.back();
}

TEST_F(TemplatesTest, MissingFileAndUnsafePathGiveNone) {
    EXPECT_EQ(Templates::Instantiate("nothing/here", nullptr), nullptr);
    EXPECT_EQ(Templates::Instantiate("../etc/passwd", nullptr), nullptr);
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace

namespace {

TEST(ValueTest, RefusesDocumentsNestedTooDeepButNotBracketsInStrings) {
    std::string error;
    std::string deep(50000, '[');
    EXPECT_FALSE(Value::Parse(deep + std::string(50000, ']'), &error));
    EXPECT_NE(error.find("deeper than 200"), std::string::npos) << error;
    // The outer bracket and 199 inside it nest exactly 200 deep, the most that is accepted. The
    // string after them holds brackets and an escaped quote; if that quote ended the string, the
    // closing bracket would be read as text and the document would not parse.
    std::string fine = "[" + std::string(199, '[') + std::string(199, ']') + ", \"[[[[{{{{\\\"\"]";
    EXPECT_TRUE(Value::Parse(fine, &error)) << error;
}

TEST(ValueTest, NumbersOutsideTheIntegerRangeAreReadSafely) {
    std::string error;
    // 18446744073709551615 is 2^64 - 1: it fits an unsigned 64-bit integer but not a signed one,
    // so it reads as INT64_MAX. Converting an out-of-range double to an integer is undefined in
    // C++, hence the fixed ends for 1e300 and -1e300. -2.0 counts as an integer by its value,
    // despite the decimal point.
    auto v = Value::Parse(R"([1e300, -1e300, 18446744073709551615, 3.5, 7, -2.0])", &error);
    ASSERT_TRUE(v) << error;
    EXPECT_FALSE((*v)[0].IsInteger());
    EXPECT_EQ((*v)[0].AsInt(), INT64_MAX);
    EXPECT_EQ((*v)[1].AsInt(), INT64_MIN);
    EXPECT_FALSE((*v)[2].IsInteger());
    EXPECT_EQ((*v)[2].AsInt(), INT64_MAX);
    EXPECT_FALSE((*v)[3].IsInteger());
    EXPECT_TRUE((*v)[4].IsInteger());
    EXPECT_TRUE((*v)[5].IsInteger());
    EXPECT_EQ((*v)[5].AsInt(), -2);
}

}  // namespace
