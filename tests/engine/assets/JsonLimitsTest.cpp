/*
 * Runs a table of JSON texts through a check that takes a depth limit and a byte limit and returns
 * a reason, which is empty when the text is accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/JsonLimits.h"

using engine::JsonLimits;

TEST(JsonLimits, RefusesWhatIsTooLargeOrTooDeepAndCountsOnlyRealBrackets) {
    // The first three rows share a text of 20 bytes that nests three deep, so a depth of 2 refuses
    // it, and so does a limit of 10 bytes.
    struct Case {
        std::string text;
        int depth;
        size_t bytes;
        bool ok;
    } cases[] = {
        {R"({"a": [1, {"b": 2}]})", 3, 100, true},
        {R"({"a": [1, {"b": 2}]})", 2, 100, false},
        {R"({"a": [1, {"b": 2}]})", 3, 10, false},
        {R"({"a": "[[[[[[[["})", 1, 100, true},         // inside a string
        {R"({"a": "\"[[[[[[[["})", 1, 100, true},       // after an escaped quote, still inside
        {"]]]]" + std::string(4, '['), 3, 100, false},  // stray closers buy no room
        {"[][][][][]", 1, 100, true},
    };
    for (const Case& c : cases) {
        std::string why = JsonLimits::Check(c.text, c.depth, c.bytes);
        EXPECT_EQ(why.empty(), c.ok) << c.text << " (depth " << c.depth << ", " << c.bytes
                                     << " bytes): " << why;
    }
}
