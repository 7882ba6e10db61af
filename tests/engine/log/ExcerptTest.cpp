#include <gtest/gtest.h>

#include "engine/app/Script.h"
#include "engine/log/Excerpt.h"

using engine::Excerpt;

namespace {

TEST(ExcerptTest, QuotesTheStartOfLongTextsWholeCharactersAndOneLine) {
    EXPECT_EQ(Excerpt("short"), "short");
    EXPECT_EQ(Excerpt(std::string(80, 'a')), std::string(80, 'a'));
    EXPECT_EQ(Excerpt(std::string(81, 'a')), std::string(80, 'a') + "... (81 bytes)");
    // 80 characters of a three-byte script, never a cut one.
    std::string cat;
    for (int i = 0; i < 100; ++i) cat += "\xE7\x8C\xAB";
    EXPECT_EQ(Excerpt(cat), cat.substr(0, 240) + "... (300 bytes)");
    EXPECT_EQ(Excerpt("two\nlines\t"), "two?lines?");
}

// A 50 MB script line became a 50 MB log line.
TEST(ExcerptTest, AScriptErrorQuotesAtMostTheStartOfItsLine) {
    std::string error;
    EXPECT_FALSE(engine::ParseScript("tap 1 " + std::string(1 << 20, '9') + "x\n", error));
    EXPECT_LT(error.size(), 200u);
    EXPECT_FALSE(engine::ParseScript(std::string(1 << 20, 'z') + "\n", error));
    EXPECT_LT(error.size(), 200u);
}

}  // namespace
