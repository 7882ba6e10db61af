// SVG rasters drawn in bands on several threads come out as the picture drawn in one piece: same size,
// same pixels but for the anti-aliasing of some edges, no seams, whatever the band count; documents sized
// otherwise than by their view box alone are drawn in one piece.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/SvgRaster.h"

using namespace engine;

namespace {

// Shapes that cross every band border: a gradient sky, circles, a slanted polygon, thin stripes.
const std::string kScene =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 300"><defs><linearGradient id="g" x1="0%" y1="0%" )svg"
    R"svg(x2="0%" y2="100%"><stop offset="0" stop-color="#3080f0"/><stop offset="1" stop-color="#f0f8ff"/>)svg"
    R"svg(</linearGradient></defs><rect width="400" height="300" fill="url(#g)"/>)svg"
    R"svg(<circle cx="120" cy="150" r="110" fill="#ffd93d"/><circle cx="300" cy="90" r="60" fill="#fff" opacity="0.7"/>)svg"
    R"svg(<polygon points="0,300 180,40 400,260 400,300" fill="#4caf50"/>)svg"
    R"svg(<rect x="0" y="73.3" width="400" height="0.6" fill="#000"/><rect x="0" y="149.7" width="400" height="1.3" fill="#c00"/>)svg"
    R"svg(</svg>)svg";

// Strokes whose paths lie in one band while the stroke reaches into the next (a band leaves out the shapes
// it does not touch): lines along a border, a mitred zigzag, a thick ring.
const std::string kStrokes =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 300"><rect width="400" height="300" fill="#fff"/>)svg"
    R"svg(<path d="M0 72 H400" stroke="#000" stroke-width="6"/><path d="M0 152 H400" stroke="#c00" stroke-width="8"/>)svg"
    R"svg(<path d="M10 220 L60 222 L110 220 L160 222" fill="none" stroke="#06c" stroke-width="9"/>)svg"
    R"svg(<circle cx="300" cy="60" r="10" fill="none" stroke="#393" stroke-width="24"/></svg>)svg";

// How two rasters of one size differ: the mean difference of a channel, the share of pixels off by more
// than `far` in some channel, and the worst mean difference of a single row (a seam would show there).
struct Difference {
    double mean = 0, farShare = 0, worstRow = 0;
};

Difference Compare(SDL_Surface* a, SDL_Surface* b, int far = 32) {
    Difference d;
    long long total = 0, farPixels = 0;
    for (int y = 0; y < a->h; ++y) {
        const Uint8* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const Uint8* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        long long row = 0;
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int c = 0; c < 4; ++c) {
                int diff = std::abs(int(ra[4 * x + c]) - int(rb[4 * x + c]));
                row += diff;
                worst = std::max(worst, diff);
            }
            farPixels += worst > far;
        }
        total += row;
        d.worstRow = std::max(d.worstRow, double(row) / (4.0 * a->w));
    }
    d.mean = double(total) / (4.0 * a->w * a->h);
    d.farShare = double(farPixels) / (double(a->w) * a->h);
    return d;
}

TEST(SvgRasterTest, BandsDrawWhatOnePieceDraws) {
    struct Case {
        const std::string* scene;
        int w, h, bands;
    };
    const Case cases[] = {{&kScene, 1280, 720, 8}, {&kScene, 800, 600, 3},   {&kScene, 333, 251, 5},
                          {&kScene, 640, 640, 2},  {&kStrokes, 800, 600, 4}, {&kStrokes, 400, 300, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " in " + std::to_string(c.bands));
        SDL_Surface* whole = SvgRaster::Rasterise(*c.scene, c.w, c.h, 1);
        SDL_Surface* banded = SvgRaster::Rasterise(*c.scene, c.w, c.h, c.bands);
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(banded, nullptr);
        ASSERT_EQ(banded->w, whole->w);
        ASSERT_EQ(banded->h, whole->h);
        EXPECT_EQ(banded->format->format, whole->format->format);
        // The rasteriser steps along edges in fixed point, so an edge started at a band's top lands a
        // fraction of a pixel from where it lands when stepped from the picture's top: anti-aliased edges
        // may differ a little, nothing else, and no row stands out.
        Difference d = Compare(whole, banded);
        EXPECT_LT(d.mean, 0.5);
        EXPECT_LT(d.farShare, 0.005);
        EXPECT_LT(d.worstRow, 4.0);
        SDL_FreeSurface(whole);
        SDL_FreeSurface(banded);
    }
}

TEST(SvgRasterTest, OnlyDocumentsSizedByTheirViewBoxAreBanded) {
    float box[4];
    ASSERT_TRUE(SvgRaster::ViewBoxOnly(kScene, box));
    EXPECT_EQ(box[2], 400);
    EXPECT_EQ(box[3], 300);
    EXPECT_TRUE(SvgRaster::ViewBoxOnly(R"(<svg viewBox = '10,20, 30 40'><rect/></svg>)", box));
    EXPECT_EQ(box[0], 10);
    EXPECT_EQ(box[3], 40);
    const char* notBanded[] = {
        R"(<svg width="64" height="32" viewBox="0 0 64 32"></svg>)",
        R"(<svg viewBox="0 0 0 32"></svg>)",
        R"(<svg viewBox="0 0 64"></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)",
        "not an svg at all",
    };
    for (const char* doc : notBanded) EXPECT_FALSE(SvgRaster::ViewBoxOnly(doc, box)) << doc;

    // Sized by width and height: drawn in one piece, at the size SDL_image gives it.
    std::string sized =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">)"
        R"(<rect width="64" height="32" fill="#f00"/></svg>)";
    SDL_Surface* s = SvgRaster::Rasterise(sized, 900, 900, 8);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 900);
    EXPECT_EQ(s->h, 450);
    SDL_FreeSurface(s);
    EXPECT_EQ(SvgRaster::Rasterise("<svg broken", 500, 500, 4), nullptr);
}

}  // namespace
