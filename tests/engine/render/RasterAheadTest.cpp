/*
 * Checks that a picture rasterised ahead of need is identical to one drawn on demand, and that it
 * is handed out only for the path and size it was started with. Each test starts rasters from SVG
 * text, then takes or clears them while watching the pending count. The store is reached through
 * static calls, so the fixture empties it after each test to keep leftovers from the next one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/render/RasterAhead.h"
#include "engine/render/SurfaceRows.h"
#include "engine/render/SvgRaster.h"

using namespace engine;

namespace {

// Large enough to be drawn in bands, with shapes across every band border.
const std::string kScene =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 300"><defs><linearGradient id="g" x1="0%" y1="0%" )svg"
    R"svg(x2="0%" y2="100%"><stop offset="0" stop-color="#3080f0"/><stop offset="1" stop-color="#f0f8ff"/>)svg"
    R"svg(</linearGradient></defs><rect width="400" height="300" fill="url(#g)"/>)svg"
    R"svg(<circle cx="120" cy="150" r="110" fill="#ffd93d" opacity="0.6"/>)svg"
    R"svg(<polygon points="0,300 180,40 400,260 400,300" fill="#4caf50"/></svg>)svg";

class RasterAheadTest : public ::testing::Test {
protected:
    void TearDown() override { RasterAhead::Clear(); }
};

// Rows of two surfaces of one layout, byte for byte.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    // A null on either side counts as a difference, so a failed raster fails the comparison
    // instead of being dereferenced.
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    // Row by row, because the pitch may be wider than w * 4 bytes and padding is not part of the
    // picture.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<uint8_t*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
            return false;
    return true;
}

TEST_F(RasterAheadTest, ARasterDrawnAheadIsThePixelsDrawnOnTheSpot) {
    struct Case {
        int w, h;
    };
    // A full window (banded), an odd size, a wide one fitted inside (narrower than asked), an icon.
    const Case cases[] = {{1280, 720}, {801, 601}, {1000, 300}, {128, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        RasterAhead::Start("ui/scene", kScene, c.w, c.h);
        ASSERT_EQ(RasterAhead::Pending(), 1u);
        SurfaceRows rows;
        bool drawn = false;
        // Taken by the size asked for, not the size drawn: the 400 x 300 scene asked at 1000 x 300
        // fits at scale 1, only 400 wide.
        ASSERT_TRUE(RasterAhead::Take("ui/scene", c.w, c.h, rows, drawn));
        EXPECT_TRUE(drawn);
        EXPECT_EQ(RasterAhead::Pending(), 0u);
        SDL_Surface* ahead = rows.Take();
        SDL_Surface* here = SvgRaster::Rasterise(kScene, c.w, c.h);
        EXPECT_TRUE(SamePixels(ahead, here));
        SDL_FreeSurface(ahead);
        SDL_FreeSurface(here);
    }
}

TEST_F(RasterAheadTest, OnlyItsExactPathAndSizeTakeIt) {
    SurfaceRows rows;
    bool drawn = false;
    RasterAhead::Start("ui/scene", kScene, 600, 400);
    EXPECT_FALSE(RasterAhead::Take("ui/other", 600, 400, rows, drawn)) << "never started";
    EXPECT_EQ(RasterAhead::Pending(), 1u);
    // Asked at another size: the caller draws it, and the raster is dropped, not kept for later.
    EXPECT_FALSE(RasterAhead::Take("ui/scene", 601, 400, rows, drawn));
    EXPECT_EQ(RasterAhead::Pending(), 0u);
    // The right size misses too now, since the mismatch above used the raster up.
    EXPECT_FALSE(RasterAhead::Take("ui/scene", 600, 400, rows, drawn));
    EXPECT_FALSE(drawn);
}

TEST_F(RasterAheadTest, DocumentsItCannotSizeAheadAreLeftToTheUsualWay) {
    // Compared with its value on entry, so the check holds whatever earlier tests have counted.
    RasterAhead::Tally before = RasterAhead::Counts();
    const char* documents[] = {
        R"(<svg width="64" height="32" viewBox="0 0 64 32"><rect width="64" height="32"/></svg>)",
        "not an svg at all",
    };
    // Unlike the scene, the first document gives its own width and height beside the viewBox.
    for (const char* doc : documents) RasterAhead::Start("ui/odd", doc, 64, 32);
    RasterAhead::Start("ui/scene", kScene, 0, 300);
    EXPECT_EQ(RasterAhead::Pending(), 0u);
    EXPECT_EQ(RasterAhead::Counts().started, before.started);
}

TEST_F(RasterAheadTest, ClearWaitsForAndDropsWhatWasNotTaken) {
    // Clear follows at once, so these may still be in progress when it is called.
    RasterAhead::Start("ui/a", kScene, 1280, 720);
    RasterAhead::Start("ui/b", kScene, 640, 480);
    RasterAhead::Clear();
    EXPECT_EQ(RasterAhead::Pending(), 0u);
    SurfaceRows rows;
    bool drawn = false;
    EXPECT_FALSE(RasterAhead::Take("ui/a", 1280, 720, rows, drawn));
}

}  // namespace
