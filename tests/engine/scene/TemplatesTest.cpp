// Object templates: building, nesting, references by path, shared versus copied, and bad input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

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
        dir = std::filesystem::temp_directory_path() / ("tinsu_tpl_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "ui");
        Resources::SetPackagedRoot(dir);
        Resources::SetBundleRoot({});
        Templates::ClearCache();
        logId = Log::AddHandler([this](LogType t, const std::string& text) {
            if (t == LogType::Error) errors.push_back(text);
        });
        Log::SetEcho(getenv("TINSU_LOG_ECHO") != nullptr);
    }
    void TearDown() override {
        Log::RemoveHandler(logId);
        Log::SetEcho(true);
        Templates::ClearCache();
        Resources::SetPackagedRoot({});
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir / path) << text; }

    std::filesystem::path dir;
    std::vector<std::string> errors;
    int logId = 0;
    Scene scene;
};

TEST_F(TemplatesTest, BuildsNodesComponentsAndReferences) {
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
    Node* b = Templates::Instantiate(*a, nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    a->GetComponent<Holder>()->count = 42;
    EXPECT_EQ(b->GetComponent<Holder>()->count, 1);
    // A reference inside the tree moves to the copy.
    EXPECT_EQ(b->GetComponent<Holder>()->target.Get(), b->Find("c"));
}

TEST_F(TemplatesTest, NestedTemplateTakesOverrides) {
    Write("ui/star.json",
          R"({ "name": "star", "pos": [5, 5], "components": [ { "type": "TestHolder", "count": 7 } ],
                              "children": [ { "name": "glow" } ] })");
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

struct BadCase {
    const char* name;
    const char* text;
    const char* mustMention;
};

class TemplatesBadInputTest : public TemplatesTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(TemplatesBadInputTest, GivesNoneAndOneErrorNamingFileAndNode) {
    const BadCase& c = GetParam();
    Write("bad.json", c.text);
    size_t before = scene.Root()->ChildCount();
    EXPECT_EQ(Templates::Instantiate("bad", nullptr), nullptr);
    EXPECT_EQ(scene.Root()->ChildCount(), before);
    // One line for the template (a nested template that fails says so first, in its own line).
    ASSERT_EQ(errors.size(), std::string(c.name) == "missing nested" ? 2u : 1u) << c.name;
    EXPECT_NE(errors.back().find("bad"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find(c.mustMention), std::string::npos) << errors.back();
}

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
                "absent"}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(TemplatesTest, MissingFileAndUnsafePathGiveNone) {
    EXPECT_EQ(Templates::Instantiate("nothing/here", nullptr), nullptr);
    EXPECT_EQ(Templates::Instantiate("../etc/passwd", nullptr), nullptr);
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace

namespace {

TEST(ValueTest, NumbersOutsideTheIntegerRangeAreReadSafely) {
    std::string error;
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
