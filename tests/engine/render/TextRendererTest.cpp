#include <gtest/gtest.h>

#include "engine/render/RecordingRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Utf8.h"

using namespace engine;

namespace {

// The game's fonts, where the font packages installed them: 0 main (Latin, Cyrillic, Greek), 1 Arabic,
// 2 CJK.
class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"fonts/main", "fonts/arabic", "fonts/cjk"}) {
            auto file = FontSet::Locate(name);
            if (!file) GTEST_SKIP() << "font missing: " << name << " (./build.sh installs the font packages)";
            ASSERT_TRUE(text_.Fonts().Add(*file));
        }
    }
    std::vector<TextRun> Runs(const std::string& s) { return text_.Fonts().SplitRuns(Utf8::Decode(s)); }

    RecordingRenderer renderer_;
    TextRenderer text_{renderer_};
};

TEST_F(TextRendererTest, RunsFollowGlyphCoverageAndDirection) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"Hello, мир!", {{0, false, 0, 11}}},
        {"Tiếng Việt", {{0, false, 0, 10}}},
        {"猫 cat", {{2, false, 0, 2}, {0, false, 2, 5}}},  // the space stays with the run it follows
        {"ねこ", {{2, false, 0, 2}}},
        {"고양이", {{2, false, 0, 3}}},
        {"قطة صغيرة", {{1, true, 0, 9}}},                 // one right-to-left run across the space
        {"قطة 12", {{1, true, 0, 4}, {0, false, 4, 6}}},  // digits stay left to right
        {"A中b", {{0, false, 0, 1}, {2, false, 1, 2}, {0, false, 2, 3}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Runs(c.text), c.runs) << c.text;
}

TEST_F(TextRendererTest, WrapsAtSpacesBetweenIdeographsAndInsideOverlongWords) {
    TextStyle style;
    style.pixelSize = 20;
    auto width = [&](const char* s) { return text_.Fonts().MeasureLine(Utf8::Decode(s), 20, false); };

    style.wrapWidth = width("one two") + 1;
    auto lines = text_.Wrap(Utf8::Decode("one two three"), style);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Utf8::Encode(lines[0]), "one two");
    EXPECT_EQ(Utf8::Encode(lines[1]), "three");

    style.wrapWidth = width("一二三") + 1;
    lines = text_.Wrap(Utf8::Decode("一二三四五六七"), style);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Utf8::Encode(lines[0]), "一二三");
    EXPECT_EQ(Utf8::Encode(lines[2]), "七");

    // Closing ideographic punctuation never starts a line.
    style.wrapWidth = width("一二") + 1;
    lines = text_.Wrap(Utf8::Decode("一二。三"), style);
    for (const auto& l : lines) EXPECT_NE(l.front(), U'。');

    style.wrapWidth = width("abcd") + 1;
    lines = text_.Wrap(Utf8::Decode("abcdefghij"), style);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Utf8::Encode(lines[0]), "abcd");

    style.wrapWidth = 0;
    lines = text_.Wrap(Utf8::Decode("a\nb\r\n"), style);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[2].empty());
}

TEST_F(TextRendererTest, UnchangedTextIsRenderedOnce) {
    TextStyle style;
    auto a = text_.Render("Hello", style);
    ASSERT_NE(a->texture, nullptr);
    EXPECT_GT(a->width, 0);
    EXPECT_EQ(a->lines, 1);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(text_.Render("Hello", style), a);
        text_.EndFrame();
    }
    EXPECT_EQ(text_.RenderCount(), 1);
    EXPECT_EQ(renderer_.TexturesCreated(), 1);

    TextStyle bigger = style;
    bigger.pixelSize = 48;
    EXPECT_NE(text_.Render("Hello", bigger), a);
    EXPECT_GT(text_.Render("Hello", bigger)->height, a->height);
    TextStyle bold = style;
    bold.bold = true;
    text_.Render("Hello", bold);
    EXPECT_EQ(text_.RenderCount(), 3);
}

TEST_F(TextRendererTest, CacheDropsOnlyEntriesNoOneHolds) {
    TextStyle style;
    auto held = text_.Render("kept", style);
    text_.Render("dropped", style);
    ASSERT_EQ(text_.CacheSize(), 2u);
    for (int i = 0; i < 200; ++i) text_.EndFrame();
    EXPECT_EQ(text_.CacheSize(), 1u);
    EXPECT_EQ(text_.Render("kept", style), held);
}

TEST_F(TextRendererTest, EmptyTextHasNoTextureAndMultiLineGrowsDown) {
    TextStyle style;
    EXPECT_EQ(text_.Render("", style)->texture, nullptr);
    auto one = text_.Render("a", style);
    auto two = text_.Render("a\nb", style);
    EXPECT_EQ(two->lines, 2);
    EXPECT_GT(two->height, one->height * 3 / 2);
    style.lineSpacing = 2.0f;
    EXPECT_GT(text_.Render("a\nb", style)->height, two->height);
}

TEST_F(TextRendererTest, BlockPlacementFollowsAlignment) {
    TextBlock block;
    block.width = 40;
    block.height = 20;
    const Rect box{0, 0, 100, 60};  // y-up
    struct Case {
        TextAlign h;
        TextVAlign v;
        Rect expected;
    };
    const Case cases[] = {
        {TextAlign::Left, TextVAlign::Top, {0, 50, 20, 10}},  // y-up: the top edge is at 60, minus 10
        {TextAlign::Center, TextVAlign::Middle, {40, 25, 20, 10}},
        {TextAlign::Right, TextVAlign::Bottom, {80, 0, 20, 10}},
    };
    // Rendered at 2 pixels a unit: the block covers 20 x 10 units.
    for (const Case& c : cases) EXPECT_EQ(TextRenderer::Place(block, box, c.h, c.v, 2.0f), c.expected);
}

}  // namespace

// A label popping in asks for a dozen sizes on its way: each face keeps a few open handles and resizes the
// one used longest ago, and every size (and weight) still draws as its own.
TEST_F(TextRendererTest, ManySizesShareAFewOpenFontsAndStillDrawAtTheirSize) {
    int lastWidth = 0, lastHeight = 0;
    for (int px = 6; px <= 60; px += 3) {
        TextStyle style;
        style.pixelSize = px;
        style.bold = px % 2 == 0;
        auto block = text_.Render("Hello 动物", style);
        EXPECT_GT(block->width, lastWidth) << px;
        EXPECT_GT(block->height, lastHeight) << px;
        lastWidth = block->width;
        lastHeight = block->height;
    }
    for (int f = 0; f < text_.Fonts().Count(); ++f)
        EXPECT_LE(text_.Fonts().OpenSizes(f), FontSet::kOpenPerFace);
    // Back to a size whose handle was resized since: measured and drawn as at first.
    TextStyle small;
    small.pixelSize = 12;
    TextBlock measured = text_.Measure("Hello 动物", small);
    auto drawn = text_.Render("Hello 动物", small);
    EXPECT_EQ(measured.width, drawn->width);
    EXPECT_LT(drawn->height, lastHeight / 3);
}
