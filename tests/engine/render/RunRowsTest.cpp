// Pictures kept as runs along their rows: every part of every row comes back as it went in, and a picture
// that would not shrink enough is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RunRows.h"

using namespace engine;

namespace {

TEST(RunRowsTest, AnyPartOfAnyRowComesBackExactly) {
    // Rows mixing long runs, runs just long enough to pay, pairs and single texels, at both ends.
    const std::vector<std::vector<uint32_t>> rows = {
        {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
        {5, 5, 5, 1, 2, 2, 9, 9, 9, 9, 3, 4},
        {1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 4, 4},
        {0, 0xFF000000u, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 6, 6},
    };
    const int w = 12, h = int(rows.size());
    std::vector<uint32_t> texels;
    for (const auto& r : rows) texels.insert(texels.end(), r.begin(), r.end());
    // With a pitch wider than the picture: the texels past each row's end are not part of it.
    std::vector<uint32_t> padded;
    for (const auto& r : rows) {
        padded.insert(padded.end(), r.begin(), r.end());
        padded.insert(padded.end(), {0xABCDEFu, 0xABCDEFu});
    }
    for (int pitch : {w, w + 2}) {
        RunRows runs;
        ASSERT_TRUE(RunRows::Encode(pitch == w ? texels.data() : padded.data(), w, h, pitch, 1 << 20, runs));
        EXPECT_EQ(runs.Width(), w);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                for (int n = 1; x + n <= w; ++n) {
                    std::vector<uint32_t> out(size_t(n) + 2, 0x5A5A5A5Au);
                    runs.Decode(y, x, n, out.data() + 1);
                    std::vector<uint32_t> want(rows[size_t(y)].begin() + x, rows[size_t(y)].begin() + x + n);
                    EXPECT_EQ(std::vector<uint32_t>(out.begin() + 1, out.end() - 1), want)
                        << "row " << y << ", texels " << x << " + " << n << ", pitch " << pitch;
                    EXPECT_EQ(out.front(), 0x5A5A5A5Au) << "written before the part";
                    EXPECT_EQ(out.back(), 0x5A5A5A5Au) << "written past the part";
                }
            }
        }
    }
}

TEST(RunRowsTest, AFlatPictureShrinksAndANoisyOneIsRefused) {
    const int w = 300, h = 200;
    std::vector<uint32_t> sky(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sky[size_t(y) * w + x] = 0xFF000000u | uint32_t(y) << 8 | (x > 150 ? 1 : 0);
    RunRows runs;
    ASSERT_TRUE(RunRows::Encode(sky.data(), w, h, w, sky.size(), runs));
    EXPECT_LT(runs.Bytes(), sky.size() * 4 / 50) << "two runs a row";

    std::vector<uint32_t> noise(sky.size());
    uint32_t v = 1;
    for (uint32_t& p : noise) p = v = v * 1664525u + 1013904223u;
    EXPECT_FALSE(RunRows::Encode(noise.data(), w, h, w, noise.size(), runs)) << "over the budget";
    EXPECT_EQ(runs.Width(), 0) << "and left empty";
    EXPECT_FALSE(RunRows::Encode(nullptr, w, h, w, 1 << 20, runs));
}

}  // namespace
