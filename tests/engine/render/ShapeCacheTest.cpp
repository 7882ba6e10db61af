#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/RecordingRenderer.h"
#include "engine/render/ShapeCache.h"
#include "engine/render/SoftRenderer.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

TEST(ShapeCache, CoverageIsSolidInsideEmptyOutsideAndSmoothOnTheEdge) {
    // A 100 x 60 rect with corners of 20.
    EXPECT_FLOAT_EQ(ShapeCache::Coverage(50, 30, 100, 60, 20, 0), 1);
    EXPECT_FLOAT_EQ(ShapeCache::Coverage(0.5f, 0.5f, 100, 60, 20, 0), 0) << "cut off by the rounded corner";
    EXPECT_FLOAT_EQ(ShapeCache::Coverage(0.5f, 30, 100, 60, 20, 0), 1) << "the straight edge is crisp";
    float edge = ShapeCache::Coverage(20 - 20 * 0.7071f, 20 - 20 * 0.7071f, 100, 60, 20, 0);
    EXPECT_GT(edge, 0.2f);
    EXPECT_LT(edge, 0.8f) << "on the arc: partly covered";
    // Inset by 5 (the hole of a 5-wide outline): the middle is covered, the band near the edge is not.
    EXPECT_FLOAT_EQ(ShapeCache::Coverage(50, 30, 100, 60, 20, 5), 1);
    EXPECT_FLOAT_EQ(ShapeCache::Coverage(50, 2.5f, 100, 60, 20, 5), 0);
    EXPECT_FLOAT_EQ(ShapeCache::Coverage(50, 30, 100, 60, 20, 40), 0) << "inset past the middle: nothing";
}

TEST(ShapeCache, TexturesAreMadeOncePerShapeAndColour) {
    RecordingRenderer r;
    ShapeCache shapes(r);
    TexturePtr a = shapes.Get(110, 70, 16, 0, {1, 0.6f, 0.2f, 1});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Width(), 110);
    EXPECT_EQ(a->Height(), 70);
    EXPECT_EQ(shapes.Get(110, 70, 16, 0, {1, 0.6f, 0.2f, 1}), a);
    EXPECT_NE(shapes.Get(110, 70, 16, 4, {1, 0.6f, 0.2f, 1}), a) << "an outline is another shape";
    EXPECT_NE(shapes.Get(110, 70, 16, 0, {0, 0, 1, 1}), a);
    EXPECT_EQ(r.TexturesCreated(), 3);
    EXPECT_EQ(shapes.Get(0, 70, 16, 0, {1, 1, 1, 1}), nullptr);
    EXPECT_EQ(shapes.Get(5000, 70, 16, 0, {1, 1, 1, 1}), nullptr);
}

TEST(ShapeCache, KeepsAtMostItsBytesAndLetsGoOfTheShapesAskedForLongestAgo) {
    RecordingRenderer r;
    ShapeCache shapes(r);
    Time::Reset(true);
    // A card turning: one shape a width each frame, 160 pixels tall, while the frame's own card is asked
    // for too.
    TexturePtr card = shapes.Get(150, 160, 12, 0, {1, 1, 1, 1});
    for (int w = 149; w > 0; --w) {
        Time::BeginFrame();
        ASSERT_NE(shapes.Get(w, 160, 12, 0, {1, 1, 1, 1}), nullptr);
        ASSERT_LE(shapes.Bytes(), ShapeCache::kMaxBytes);
        if (w % 10 == 0) EXPECT_EQ(shapes.Get(150, 160, 12, 0, {1, 1, 1, 1}), card) << "asked lately: kept";
    }
    EXPECT_GT(shapes.Bytes(), ShapeCache::kMaxBytes / 2) << "the budget is used, not thrown away";
    int made = r.TexturesCreated();
    Time::BeginFrame();
    EXPECT_NE(shapes.Get(149, 160, 12, 0, {1, 1, 1, 1}), nullptr);
    EXPECT_EQ(r.TexturesCreated(), made + 1) << "the first widths went";
    EXPECT_NE(shapes.Get(2, 160, 12, 0, {1, 1, 1, 1}), nullptr);
    EXPECT_EQ(r.TexturesCreated(), made + 1) << "the last ones stay";
    // One larger than the whole budget is still made, and held alone.
    Time::BeginFrame();
    EXPECT_NE(shapes.Get(1000, 1000, 12, 0, {1, 1, 1, 1}), nullptr);
    EXPECT_EQ(shapes.Size(), 1u);
}

TEST(ShapeCache, AFrameWhoseShapesPassTheBudgetKeepsThemAllAndMakesNoneAgain) {
    RecordingRenderer r;
    ShapeCache shapes(r);
    Time::Reset(true);
    // A message box over the menu: its panel filled and outlined, 2.3 MB together, and a button.
    auto frame = [&] {
        Time::BeginFrame();
        ASSERT_NE(shapes.Get(720, 400, 37, 0, {1, 1, 1, 1}), nullptr);
        ASSERT_NE(shapes.Get(720, 400, 37, 7, {1, 1, 1, 1}), nullptr);
        ASSERT_NE(shapes.Get(240, 91, 32, 0, {1, 1, 1, 1}), nullptr);
    };
    frame();
    EXPECT_EQ(r.TexturesCreated(), 3);
    EXPECT_GT(shapes.Bytes(), ShapeCache::kMaxBytes);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(r.TexturesCreated(), 3) << "a shape drawn every frame is never rasterised again";
    // The box closes: the next frame's new shape lets go of what it no longer draws.
    Time::BeginFrame();
    ASSERT_NE(shapes.Get(100, 100, 20, 0, {1, 1, 1, 1}), nullptr);
    EXPECT_LE(shapes.Bytes(), ShapeCache::kMaxBytes);
}

TEST(ShapeCache, CountsTheBytesItsShapesKeep) {
    // The software renderer keeps a rounded rect as runs along its rows: a card turning through every width
    // keeps all its shapes within the budget, and none is made twice.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        SoftRenderer r(target);
        ShapeCache shapes(r);
        size_t sum = 0;
        std::vector<TexturePtr> made;
        for (int w = 300; w > 150; --w) {
            made.push_back(shapes.Get(w, 200, 12, 0, {1, 1, 1, 1}));
            ASSERT_NE(made.back(), nullptr);
            sum += made.back()->Bytes();
        }
        EXPECT_EQ(shapes.Bytes(), sum);
        EXPECT_LT(sum, ShapeCache::kMaxBytes);
        EXPECT_EQ(shapes.Size(), made.size());
        EXPECT_EQ(shapes.Get(300, 200, 12, 0, {1, 1, 1, 1}), made.front())
            << "the first width is still there";
    }
    SDL_FreeSurface(target);
}

// The shapes the software renderer draws, computed near their sides only and kept as runs, against every
// pixel's coverage worked out on its own: drawn untinted over black, each pixel is its texel's alpha.
TEST(ShapeCache, ShapesDrawExactlyTheirCoverageAndKeepFewBytes) {
    struct Shape {
        int w, h;
        float radius, thickness, alpha;
    };
    const Shape shapes[] = {
        {193, 193, 18, 0, 1},   {193, 193, 18, 0, 0.5f}, {220, 90, 45, 0, 1},    {217, 120, 24, 6.5f, 1},
        {300, 60, 12.3f, 2, 1}, {16, 193, 18, 0, 1},     {9, 40, 30, 0, 1},      {120, 80, 500, 0, 1},
        {64, 64, 8, 40, 1},     {1, 1, 0.5f, 0, 1},      {400, 36, 0.25f, 0, 1},
    };
    constexpr int kW = 420, kH = 200;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    {
        SoftRenderer r(target);
        ShapeCache cache(r);
        for (const Shape& s : shapes) {
            SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h) + ", radius " +
                         std::to_string(s.radius) + ", outline " + std::to_string(s.thickness));
            TexturePtr tex = cache.Get(s.w, s.h, s.radius, s.thickness, {1, 1, 1, s.alpha});
            ASSERT_NE(tex, nullptr);
            r.Clear({0, 0, 0, 1});
            // Upright, one texel a pixel, from pixel (3, 2).
            r.DrawQuad(tex.get(), {3, float(kH - 2 - s.h), float(s.w), float(s.h)},
                       Affine2D{1, 0, 0, -1, 0, float(kH)}, {1, 1, 1, 1});
            int wrong = 0;
            for (int y = 0; y < s.h && wrong < 3; ++y) {
                for (int x = 0; x < s.w && wrong < 3; ++x) {
                    float px = float(x) + 0.5f, py = float(y) + 0.5f;
                    float cover = ShapeCache::Coverage(px, py, float(s.w), float(s.h), s.radius, 0);
                    if (s.thickness > 0 && cover > 0)
                        cover *= 1.0f -
                                 ShapeCache::Coverage(px, py, float(s.w), float(s.h), s.radius, s.thickness);
                    uint32_t a = uint32_t(std::lround(cover * std::lround(s.alpha * 255)));
                    uint32_t got =
                        static_cast<uint32_t*>(target->pixels)[size_t(y + 2) * (target->pitch / 4) + 3 + x];
                    if ((got & 0xFFFFFF) != (a << 16 | a << 8 | a)) {
                        ++wrong;
                        ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << got
                                      << ", want alpha " << std::dec << a;
                    }
                }
            }
            if (s.w * s.h >= 100 * 100 && s.radius < 100)
                EXPECT_LT(tex->Bytes(), size_t(s.w) * s.h * 4 / 8)
                    << "kept as runs: a fraction of its texels";
        }
    }
    SDL_FreeSurface(target);
}

}  // namespace
