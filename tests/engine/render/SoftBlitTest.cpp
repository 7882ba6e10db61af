// The vector row loops of the compositor (BlitRows) against its plain per-pixel loops: the same pixels, bit
// for bit, over a table of stretches and copies (sizes, clips, tints, opaque and see-through pictures,
// rows that land on a texel row and rows between two).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/render/BlitRows.h"
#include "engine/render/RunRows.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/SoftPixels.h"
#include "engine/render/TexelScan.h"

using namespace engine;

namespace {

// A picture as the renderer keeps it: premultiplied, with its rows' visible spans, their runs of one
// opaque texel and its opaque box.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> texels;
    std::vector<uint16_t> spans, flats;
    TexelView view;
};

enum class Kind { Opaque, Card, Speckled, Striped, Landscape, Face, Framed, Ragged };

Picture MakePicture(int w, int h, Kind kind, unsigned seed) {
    Picture p;
    p.w = w;
    p.h = h;
    p.texels.resize(size_t(w) * h);
    std::mt19937 rng(seed);
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t rgb = rng() & 0xFFFFFF, a = 255;
            if (kind == Kind::Card) {
                // Transparent corners and margin, a soft edge, an opaque inside.
                int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
                a = edge == 0 ? 0 : edge == 1 ? 128 + rng() % 100 : 255;
            } else if (kind == Kind::Striped) {
                // Runs of one colour of every length, some see-through, a few texels that differ.
                uint32_t stripe = uint32_t(x * x + 3 * y) / 17;
                rgb = stripe * 0x9E3779u & 0xFFFFFF;
                // (alphas next to none and next to all among them, as the edges of a shape have)
                const uint32_t alphas[] = {0, 90, 255, 255, 0, 2, 253, 255};
                a = alphas[stripe % 8];
                if (rng() % 9 == 0) rgb ^= 0x010101;
            } else if (kind == Kind::Landscape) {
                // Opaque, as a window's background: a colour a band of rows, a hill of another colour
                // across it, and a few texels of a soft edge where they meet.
                int hill = 20 + (x * 7) % 23;
                rgb = y < hill ? 0x87CEEBu + uint32_t(y / 4) : 0x7CC06Au;
                if (y == hill && x % 3 == 0) rgb = 0x80C8A0u + uint32_t(x);
            } else if (kind == Kind::Face) {
                // A card's face: rounded see-through corners, a soft edge, a border, a flat inside with a
                // mark across some of its rows.
                int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
                int corner = std::min(x, w - 1 - x) + std::min(y, h - 1 - y);
                a = corner < 3 || edge == 0 ? 0 : edge == 1 ? 160 : 255;
                rgb = edge < 4 ? 0x2F8FD0u : 0xFFFAF0u;
                if (y > h / 3 && y < h / 2 && x > w / 3 && x < w / 3 + 5 + y % 4)
                    rgb = 0x102030u + uint32_t(x);
            } else if (kind == Kind::Framed) {
                // A speckled picture in a wide clear margin, wider on the left and at the top.
                bool inside = x >= w / 3 && x < w - w / 5 && y >= h / 4 && y < h - h / 6;
                a = !inside ? 0 : rng() % 3 == 0 ? rng() % 256 : 255;
            } else if (kind == Kind::Ragged) {
                // One left edge for every row, a right edge that moves from row to row.
                a = x < 3 || x >= w - 3 - (y * 5 + 8) % 17 ? 0 : 255;
            } else if (kind == Kind::Speckled) {
                uint32_t r = rng() % 4;
                a = r == 0 ? 0 : r == 1 ? 255 : rng() % 256;
            }
            p.texels[size_t(y) * w + x] = a << 24 | rgb;
        }
        opaque = TexelScan::PremultiplyRow(&p.texels[size_t(y) * w], w) && opaque;
    }
    p.view = {p.texels.data(), w, 0, 0, w, h, opaque};
    p.flats.resize(size_t(h) * 2);
    for (int y = 0; y < h; ++y)
        TexelScan::FlatSpan(&p.texels[size_t(y) * w], w, p.flats[2 * size_t(y)], p.flats[2 * size_t(y) + 1]);
    p.view.flats = p.flats.data();
    if (!opaque) {
        p.spans.resize(size_t(h) * 2);
        for (int y = 0; y < h; ++y)
            TexelScan::VisibleSpan(&p.texels[size_t(y) * w], w, p.spans[2 * size_t(y)],
                                   p.spans[2 * size_t(y) + 1]);
        p.view.spans = p.spans.data();
    }
    Rect box = opaque ? Rect{0, 0, float(w), float(h)} : TexelScan::OpaqueInside(p.view);
    p.view.ox0 = int(box.x);
    p.view.oy0 = int(box.y);
    p.view.ox1 = int(box.x + box.w);
    p.view.oy1 = int(box.y + box.h);
    return p;
}

constexpr int kSide = 96;

// What a draw leaves on a speckled opaque target (side x side), with the vector loops on or off.
template <class Draw>
std::vector<uint32_t> Drawn(bool vectors, Draw draw, int side = kSide) {
    std::vector<uint32_t> target(size_t(side) * side);
    std::mt19937 rng(7);
    for (uint32_t& p : target) p = 0xFF000000u | (rng() & 0xFFFFFF);
    bool was = SoftBlit::UseVectors(vectors);
    draw(PixelView{target.data(), side, side, side});
    SoftBlit::UseVectors(was);
    return target;
}

// The first pixel where the two differ, as text ("" when none does).
std::string FirstDifference(const std::vector<uint32_t>& plain, const std::vector<uint32_t>& wide,
                            int side = kSide) {
    for (size_t i = 0; i < plain.size(); ++i)
        if (plain[i] != wide[i])
            return "pixel (" + std::to_string(i % side) + ", " + std::to_string(i / side) + "): plain " +
                   std::to_string(plain[i]) + ", vector " + std::to_string(wide[i]);
    return "";
}

struct Case {
    const char* name;
    int w, h;
    Kind kind;
    Rect texels, pixels;
    PixelBox clip;
};

const PixelBox kAll{0, 0, kSide, kSide};

const Case kCases[] = {
    // A card turning: squeezed across only, each row on a texel row.
    {"squeezed across", 40, 50, Kind::Card, {0, 0, 40, 50}, {30, 10, 17, 50}, kAll},
    {"squeezed to two pixels", 40, 50, Kind::Card, {0, 0, 40, 50}, {30, 10, 2, 50}, kAll},
    {"squeezed, opaque", 40, 50, Kind::Opaque, {0, 0, 40, 50}, {30, 10, 23, 50}, kAll},
    {"squeezed, speckled", 40, 50, Kind::Speckled, {0, 0, 40, 50}, {30.3f, 10, 29.6f, 50}, kAll},
    {"squeezed, striped", 40, 50, Kind::Striped, {0, 0, 40, 50}, {30, 10, 27, 50}, kAll},
    {"squeezed, ragged right edge", 40, 50, Kind::Ragged, {0, 0, 40, 50}, {30, 10, 31, 50}, kAll},
    {"squeezed to seven, clipped", 40, 50, Kind::Card, {0, 0, 40, 50}, {40.4f, 10, 7, 50}, {41, 12, 96, 57}},
    {"squeezed a little, clipped", 40, 50, Kind::Card, {0, 0, 40, 50}, {20.4f, 10, 37, 50}, {23, 12, 46, 57}},
    // A card's face: its flat inside filled, the rest sampled.
    {"face squeezed", 60, 40, Kind::Face, {0, 0, 60, 40}, {20.3f, 10, 23, 40}, kAll},
    {"face squeezed a little", 60, 40, Kind::Face, {0, 0, 60, 40}, {10, 10, 57.5f, 40}, kAll},
    {"face squeezed to three", 60, 40, Kind::Face, {0, 0, 60, 40}, {40.6f, 10, 3, 40}, kAll},
    // Rows between two texel rows.
    {"stretched both ways", 13, 11, Kind::Card, {0, 0, 13, 11}, {3.25f, 5.5f, 71.5f, 63.2f}, kAll},
    {"shrunk both ways", 90, 90, Kind::Speckled, {0, 0, 90, 90}, {1.7f, 2.2f, 61, 47}, kAll},
    {"opaque, stretched", 9, 7, Kind::Opaque, {0, 0, 9, 7}, {-4, -3, 100, 99}, kAll},
    {"part of the picture", 64, 64, Kind::Card, {5.5f, 8, 30, 41.25f}, {10, 10, 77, 33}, kAll},
    {"clipped", 40, 50, Kind::Card, {0, 0, 40, 50}, {-12, 20, 101, 90}, {20, 31, 61, 70}},
    {"odd widths", 33, 17, Kind::Card, {0, 0, 33, 17}, {0, 0, 5, 17}, {0, 0, 5, 96}},
    {"one texel wide", 1, 20, Kind::Opaque, {0, 0, 1, 20}, {10, 10, 30, 20}, kAll},
    {"two texels wide", 2, 20, Kind::Speckled, {0, 0, 2, 20}, {10, 10, 31, 20}, kAll},
};

const Color kTints[] = {{1, 1, 1, 1}, {0.95f, 0.8f, 0.3f, 1}, {1, 1, 1, 0.5f}, {0.2f, 0.6f, 1, 0.73f}};

TEST(SoftBlitTest, VectorStretchesMatchThePlainLoopsPixelForPixel) {
    if (!BlitRows::Available()) GTEST_SKIP() << "no vector loops on this machine";
    unsigned seed = 1;
    for (const Case& c : kCases) {
        Picture pic = MakePicture(c.w, c.h, c.kind, seed++);
        for (Color tintColor : kTints) {
            Tint tint = Tint::From(tintColor);
            auto draw = [&](PixelView dst) {
                SoftBlit::Stretch(dst, c.clip, pic.view, c.texels, c.pixels, tint);
            };
            std::vector<uint32_t> plain = Drawn(false, draw), wide = Drawn(true, draw);
            EXPECT_EQ(FirstDifference(plain, wide), "") << c.name << ", tint alpha " << tintColor.a;
            EXPECT_NE(plain, Drawn(false, [](PixelView) {})) << c.name << ": nothing was drawn";
        }
    }
}

TEST(SoftBlitTest, VectorBlendedCopiesMatchThePlainLoopsPixelForPixel) {
    if (!BlitRows::Available()) GTEST_SKIP() << "no vector loops on this machine";
    const Kind kinds[] = {Kind::Opaque, Kind::Card, Kind::Speckled};
    const PixelBox boxes[] = {{10, 12, 47, 61}, {0, 0, 3, 60}, {50, 5, 95, 6}};
    unsigned seed = 100;
    for (Kind kind : kinds) {
        Picture pic = MakePicture(45, 60, kind, seed++);
        for (const PixelBox& box : boxes) {
            for (Color tintColor : kTints) {
                Tint tint = Tint::From(tintColor);
                auto draw = [&](PixelView dst) { SoftBlit::Copy(dst, box, pic.view, 0, 0, tint); };
                std::vector<uint32_t> plain = Drawn(false, draw);
                EXPECT_EQ(FirstDifference(plain, Drawn(true, draw)), "")
                    << "kind " << int(kind) << ", box x0 " << box.x0 << ", tint alpha " << tintColor.a;
                // And both are "tinted texel over the target", within a step of rounding.
                std::vector<uint32_t> before = Drawn(false, [](PixelView) {});
                int worst = 0;
                for (int y = box.y0; y < box.y1; ++y) {
                    for (int x = box.x0; x < box.x1; ++x) {
                        uint32_t t = pic.texels[size_t(y - box.y0) * pic.w + size_t(x - box.x0)];
                        uint32_t d = before[size_t(y) * kSide + x], got = plain[size_t(y) * kSide + x];
                        double a = (t >> 24) * tint.a / 256.0 / 255.0;
                        const uint32_t factors[] = {tint.b, tint.g, tint.r};
                        for (int ch = 0; ch < 3; ++ch) {
                            double want = (t >> (8 * ch) & 0xFF) * factors[ch] / 256.0 +
                                          (d >> (8 * ch) & 0xFF) * (1 - a);
                            worst =
                                std::max(worst, int(std::abs(want - double(got >> (8 * ch) & 0xFF)) + 0.5));
                        }
                    }
                }
                EXPECT_LE(worst, 2) << "kind " << int(kind) << ", tint alpha " << tintColor.a;
            }
        }
    }
}

// A see-through colour over the target (a dimmed backdrop, a faded panel): four pixels a step and the last
// few alone, against the plain loop.
TEST(SoftBlitTest, VectorSeeThroughFillsMatchThePlainLoop) {
    if (!BlitRows::Available()) GTEST_SKIP() << "no vector loops on this machine";
    const Color colours[] = {
        {0, 0, 0, 0.5f}, {1, 0.9f, 0.2f, 0.004f}, {0.3f, 1, 0.7f, 0.996f}, {1, 1, 1, 0.25f}};
    const PixelBox boxes[] = {{10, 12, 47, 61}, {0, 0, 3, 60}, {50, 5, 95, 6}, {7, 7, 8, 90}};
    for (Color colour : colours) {
        for (const PixelBox& box : boxes) {
            auto draw = [&](PixelView dst) { SoftBlit::Fill(dst, box, SoftBlit::Premultiply(colour)); };
            std::vector<uint32_t> plain = Drawn(false, draw);
            EXPECT_EQ(FirstDifference(plain, Drawn(true, draw)), "")
                << "alpha " << colour.a << ", box x0 " << box.x0;
            EXPECT_NE(plain, Drawn(false, [](PixelView) {})) << "alpha " << colour.a << ": nothing was drawn";
        }
    }
}

TEST(SoftBlitTest, APictureKeptAsRunsDrawsAsItsTexelsDo) {
    const Kind kinds[] = {Kind::Striped, Kind::Card, Kind::Opaque, Kind::Landscape};
    const PixelBox boxes[] = {{10, 12, 47, 61}, {0, 0, 3, 60}, {50, 5, 95, 6}};
    unsigned seed = 300;
    for (bool vectors : {false, true}) {
        for (Kind kind : kinds) {
            SCOPED_TRACE("kind " + std::to_string(int(kind)) +
                         (vectors ? ", vector loops" : ", plain loops"));
            for (Color tintColor : kTints) {
                Tint tint = Tint::From(tintColor);
                for (const Case& c : kCases) {
                    Picture pic = MakePicture(c.w, c.h, kind, seed++);
                    RunRows runs;
                    ASSERT_TRUE(RunRows::Encode(pic.texels.data(), c.w, c.h, c.w, size_t(1) << 24, runs));
                    TexelView kept = pic.view;
                    kept.pixels = nullptr;
                    kept.runs = &runs;
                    auto draw = [&](const TexelView& v) {
                        return [&](PixelView dst) {
                            SoftBlit::Stretch(dst, c.clip, v, c.texels, c.pixels, tint);
                        };
                    };
                    EXPECT_EQ(FirstDifference(Drawn(vectors, draw(pic.view)), Drawn(vectors, draw(kept))), "")
                        << "stretched: " << c.name << ", tint alpha " << tintColor.a;
                }
                Picture pic = MakePicture(60, 70, kind, seed++);
                RunRows runs;
                ASSERT_TRUE(RunRows::Encode(pic.texels.data(), pic.w, pic.h, pic.w, size_t(1) << 24, runs));
                TexelView kept = pic.view;
                kept.pixels = nullptr;
                kept.runs = &runs;
                for (const PixelBox& box : boxes) {
                    for (int sx : {0, 7}) {
                        auto draw = [&](const TexelView& v) {
                            return [&](PixelView dst) { SoftBlit::Copy(dst, box, v, sx, 3, tint); };
                        };
                        EXPECT_EQ(FirstDifference(Drawn(vectors, draw(pic.view)), Drawn(vectors, draw(kept))),
                                  "")
                            << "copied: box x0 " << box.x0 << ", from texel " << sx << ", tint alpha "
                            << tintColor.a;
                    }
                }
            }
        }
    }
}

// A picture turned, scaled or mirrored about the target's centre, drawn from the nearest texel: the fast
// rows (pieces of texels side by side between the walk's events, blended four at a time, the opaque box
// copied) against the plain per-pixel loop, and both against the picture read texel for texel (its rows'
// spans unknown: nothing of it is skipped as clear).
TEST(SoftBlitTest, VectorNearestTransformsMatchThePlainLoopPixelForPixel) {
    if (!BlitRows::Available()) GTEST_SKIP() << "no vector loops on this machine";
    struct Turn {
        const char* name;
        float degrees, sx, sy;
        Rect texels;  // of the picture (40 x 50 but where `wide`)
        PixelBox clip;
        float shear = 0;        // down the picture per pixel across (a step that meets texel rows exactly)
        Vec2 off{0.3f, -0.2f};  // of the picture's centre from the target's
        bool wide = false;      // a 330 x 40 picture on a 360 x 360 target: rows longer than the loops' parts
    };
    const Rect kWhole{0, 0, 40, 50}, kWide{0, 0, 330, 40};
    const PixelBox kWideAll{0, 0, 360, 360};
    const Turn turns[] = {
        {"turned a little", 4, 1, 1, kWhole, kAll},
        {"turned the other way", -7.5f, 1, 1, kWhole, kAll},
        {"turned a hair", 0.4f, 1, 1, kWhole, kAll},  // pieces longer than the row
        {"turned 15 degrees", 15, 1, 1, kWhole, kAll},
        {"turned a lot", 38, 1, 1, kWhole, kAll},
        {"upside down", 180, 1, 1, kWhole, kAll},
        {"a quarter turn", 90, 1, 1, kWhole, kAll},
        {"mirrored across", 3, -1, 1, kWhole, kAll},
        {"mirrored both ways", 0, -1, -1, kWhole, kAll},
        // A column read twice every few pixels, or one left out: the walk slips as it goes along a row.
        {"a little larger, turned", 3, 1.2f, 1.2f, kWhole, kAll},
        {"a little smaller, turned", -2, 0.85f, 0.85f, kWhole, kAll},
        {"enlarged", 11, 1.7f, 1.7f, kWhole, kAll},
        {"shrunk", -5, 0.45f, 0.6f, kWhole, kAll},
        {"squeezed and turned", 6, 0.3f, 1.2f, kWhole, kAll},
        {"part of the picture", 9, 1, 1, {5, 7, 22.5f, 31}, kAll},
        {"more than the picture", -3, 1, 1, {-3, -2.5f, 46, 55}, kAll},  // its edge texels stretched
        {"clipped", 5, 1.4f, 1.4f, kWhole, {30, 35, 61, 52}},
        {"sheared down by quarters", 0, 1, 1, kWhole, kAll, 0.25f, {0, 0.125f}},
        {"sheared up by quarters", 0, 1, 1, kWhole, kAll, -0.25f, {0, 0.125f}},
        {"wide, turned a little", 2.5f, 1, 1, kWide, kWideAll, 0, {0.3f, -0.2f}, true},
        {"wide, turned and clipped", -6, 1.05f, 1.05f, kWide, {20, 150, 340, 210}, 0, {0.3f, -0.2f}, true},
    };
    const Kind kinds[] = {Kind::Opaque, Kind::Card, Kind::Speckled, Kind::Striped, Kind::Framed};
    unsigned seed = 500;
    for (Kind kind : kinds) {
        Picture pic = MakePicture(40, 50, kind, seed++), widePic = MakePicture(330, 40, kind, seed++);
        for (const Turn& t : turns) {
            const int side = t.wide ? 360 : kSide;
            // Pixel -> texel: about the target's centre, the picture's centre at it (a little off the pixel
            // grid, as a wobbling picture is).
            Affine2D toPixels =
                Affine2D::Translate(side / 2 + t.off.x, side / 2 + t.off.y) * Affine2D::Rotate(t.degrees) *
                Affine2D::Scale(t.sx, t.sy) * Affine2D{1, -t.shear, 0, 1, 0, 0} *
                Affine2D::Translate(-(t.texels.x + t.texels.w / 2), -(t.texels.y + t.texels.h / 2));
            for (Color tintColor : kTints) {
                Tint tint = Tint::From(tintColor);
                // The turn drawn from `view`, with the vector loops or the plain ones.
                auto drawnFrom = [&](const TexelView& view, bool vectors) {
                    return Drawn(
                        vectors,
                        [&](PixelView dst) {
                            SoftBlit::Transform(dst, t.clip, view, t.texels, toPixels.Inverse(), tint, true);
                        },
                        side);
                };
                const TexelView& view = (t.wide ? widePic : pic).view;
                std::vector<uint32_t> plain = drawnFrom(view, false);
                EXPECT_EQ(FirstDifference(plain, drawnFrom(view, true), side), "")
                    << t.name << ", kind " << int(kind) << ", tint alpha " << tintColor.a;
                // Knowing the picture's clear texels only skips them: read as they are, the same pixels.
                TexelView unknown = view;
                unknown.spans = nullptr;
                std::vector<uint32_t> everyTexel = drawnFrom(unknown, false);
                EXPECT_EQ(FirstDifference(everyTexel, plain, side), "")
                    << t.name << ", kind " << int(kind) << ", tint alpha " << tintColor.a << ": spans known";
                // ... and so does knowing the whole picture's visible box beforehand (as its texture keeps
                // it).
                TexelView boxed = view;
                if (boxed.spans) {
                    boxed.visible = true;
                    TexelScan::VisibleBox(boxed.spans, 0, boxed.y1 - 1, boxed.vx0, boxed.vy0, boxed.vx1,
                                          boxed.vy1);
                }
                for (bool vectors : {false, true}) {
                    EXPECT_EQ(FirstDifference(everyTexel, drawnFrom(boxed, vectors), side), "")
                        << t.name << ", kind " << int(kind) << ", tint alpha " << tintColor.a
                        << ": visible box known" << (vectors ? ", vector loops" : "");
                }
                EXPECT_NE(plain, Drawn(
                                     false, [](PixelView) {}, side))
                    << t.name << ": nothing was drawn";
            }
        }
    }
}

// A turned picture covers the pixels whose centres fall inside it, and only those (both loops share the
// row's inside). Pixel centres within a hair of an edge may go either way.
TEST(SoftBlitTest, ATurnedPictureCoversThePixelsWhoseCentresFallInside) {
    Picture pic = MakePicture(40, 50, Kind::Opaque, 900);
    const Rect texels{3, 2, 31.5f, 44};
    struct Turn {
        float degrees, sx, sy;
        Vec2 at;
    };
    const Turn turns[] = {{4, 1, 1, {48.3f, 47.8f}}, {-9, 1, 1, {40, 51.5f}}, {0.3f, 1, 1, {47.5f, 48}},
                          {90, 1.3f, 1, {50, 44}},   {180, -1, 1, {46, 49}},  {37, 0.8f, 1.6f, {49, 46.2f}},
                          {-14, 1, 1, {20.5f, 70}},  {7, 2, 2, {90, 10}}};
    for (bool vectors : {false, true}) {
        for (const Turn& t : turns) {
            Affine2D toPixels = Affine2D::Translate(t.at.x, t.at.y) * Affine2D::Rotate(t.degrees) *
                                Affine2D::Scale(t.sx, t.sy) *
                                Affine2D::Translate(-(texels.x + texels.w / 2), -(texels.y + texels.h / 2));
            Affine2D toTexels = toPixels.Inverse();
            std::vector<uint32_t> target(size_t(kSide) * kSide, 0xFF000000u);
            bool was = SoftBlit::UseVectors(vectors);
            SoftBlit::Transform(PixelView{target.data(), kSide, kSide, kSide}, kAll, pic.view, texels,
                                toTexels, Tint{}, true);
            SoftBlit::UseVectors(was);
            int wrong = 0, covered = 0;
            std::string first;
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    Vec2 c = toTexels.Apply({float(x) + 0.5f, float(y) + 0.5f});
                    double edge = std::min(std::min(c.x - texels.x, texels.x + texels.w - c.x),
                                           std::min(c.y - texels.y, texels.y + texels.h - c.y));
                    if (std::fabs(edge) < 1e-3) continue;
                    bool drawn = target[size_t(y) * kSide + x] != 0xFF000000u;
                    covered += drawn;
                    if (drawn != (edge > 0) && wrong++ == 0)
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
            EXPECT_EQ(wrong, 0) << t.degrees << " degrees" << (vectors ? ", vector loops" : "")
                                << ": first at " << first;
            EXPECT_GT(covered, 100) << t.degrees << " degrees";
        }
    }
}

// The loops round without calling into libm; they must round as libm does, or pixels move.
TEST(SoftBlitTest, InlineRoundingMatchesTheLibrary) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.0f,       -0.0f,  0.5f,  -0.5f,  1.0f,   -1.0f,  2.5f,  -2.5f,
                            29.5f,      30.0f,  1e-7f, -1e-7f, 0.499f, 7e6f,   -7e6f, 8388607.5f,
                            8388608.0f, 1.6e7f, 3e9f,  -3e9f,  1e30f,  -1e30f, nan};
    for (float v : values) {
        EXPECT_EQ(pixels::CeilPixel(v), ToPixel(std::ceil(v))) << v;
        for (double x : {double(v), double(v) * 65536.0, double(v) + 0.49999999999999994})
            if (std::isfinite(x) && std::fabs(x) < 9e18)
                EXPECT_EQ(pixels::RoundHalfAway(x), std::llround(x)) << x;
    }
    // A sweep across the halves and wholes of the fixed-point range.
    for (int i = -70000; i <= 70000; ++i) {
        float v = float(i) * 0.25f;
        ASSERT_EQ(pixels::CeilPixel(v), ToPixel(std::ceil(v))) << v;
        ASSERT_EQ(pixels::RoundHalfAway(double(v) * 3.0), std::llround(double(v) * 3.0)) << v;
    }
    // A stretch's taps take the floor of their sample without libm, on either side of 0.
    for (int i = -5000; i <= 5000; ++i) {
        const float v = float(i) * 0.013f;
        for (int lo : {-30, 0, 2}) {
            const int hi = 40;
            Tap want{lo, 0};
            if (v >= float(hi))
                want = {hi - 1, 256};
            else if (v > float(lo))
                want = {int(std::floor(v)), uint32_t((v - std::floor(v)) * 256.0f + 0.5f)};
            Tap got = pixels::TapAt(v, lo, hi);
            ASSERT_TRUE(got.index == want.index && got.weight == want.weight)
                << v << " in [" << lo << ", " << hi << "]: " << got.index << "/" << got.weight;
        }
    }
}

}  // namespace
