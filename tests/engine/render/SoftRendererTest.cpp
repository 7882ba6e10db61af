// The software compositor on a 64 x 64 surface (local space y-up, one unit a pixel): where pictures land,
// how they blend, stretch, turn and clip, and that its three ways of drawing a picture agree.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "engine/render/RowSink.h"
#include "engine/render/SoftRenderer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr Affine2D kYUp{1, 0, 0, -1, 0, 64};

// A w x h ARGB surface painted by fn(x, y) -> 0xAARRGGBB (straight alpha).
SDL_Surface* Paint(int w, int h, const std::function<Uint32(int, int)>& fn,
                   Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 c = fn(x, y);
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, Uint8(c >> 16), Uint8(c >> 8), Uint8(c), Uint8(c >> 24));
        }
    return s;
}

class SoftRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = std::make_unique<SoftRenderer>(surface_);
        renderer_->Clear({0, 0, 0, 1});
    }
    void TearDown() override {
        renderer_.reset();
        SDL_FreeSurface(surface_);
    }
    TexturePtr Texture(int w, int h, const std::function<Uint32(int, int)>& fn,
                       Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* s = Paint(w, h, fn, format);
        TexturePtr t = renderer_->CreateTexture(s);
        SDL_FreeSurface(s);
        return t;
    }
    Uint32 Pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x] & 0xFFFFFF;
    }
    static int Red(Uint32 p) { return int(p >> 16 & 0xFF); }
    static int Blue(Uint32 p) { return int(p & 0xFF); }
    std::vector<Uint32> Pixels() const {
        std::vector<Uint32> out;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) out.push_back(Pixel(x, y));
        return out;
    }

    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SoftRenderer> renderer_;
};

TEST_F(SoftRendererTest, APictureLandsOnWholePixelsTopRowUpAndBlendsByItsAlpha) {
    // Top half red, bottom half blue, the right column half transparent; from an ABGR surface (as
    // SDL_image rasterises), whose red and blue must not trade places.
    TexturePtr tex = Texture(
        8, 8,
        [](int x, int y) { return (x == 7 ? 0x80000000u : 0xFF000000u) | (y < 4 ? 0xFF0000u : 0x0000FFu); },
        SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(tex, nullptr);
    renderer_->Clear({0, 1, 0, 1});
    renderer_->DrawQuad(tex.get(), {10.3f, 30, 8, 8}, kYUp, Color::White());  // rect top at y = 64 - 38
    EXPECT_EQ(Pixel(10, 26), 0xFF0000u) << "top-left texel at the rounded top-left pixel";
    EXPECT_EQ(Pixel(10, 33), 0x0000FFu);
    EXPECT_EQ(Pixel(9, 26), 0x00FF00u) << "nothing left of it";
    Uint32 edge = Pixel(17, 26);  // half red over green
    EXPECT_NEAR(Red(edge), 128, 2);
    EXPECT_NEAR(int(edge >> 8 & 0xFF), 127, 2);

    // A tint multiplies in; its alpha fades the whole picture.
    renderer_->Clear({0, 0, 0, 1});
    renderer_->DrawQuad(tex.get(), {0, 0, 8, 8}, kYUp, {0.5f, 1, 1, 0.5f});
    EXPECT_NEAR(Red(Pixel(0, 56)), 64, 2);
}

TEST_F(SoftRendererTest, StretchesTurnsAndClipsStayInTheirPixels) {
    TexturePtr white = Texture(4, 4, [](int, int) { return 0xFFFFFFFFu; });
    // Stretched to 16 x 8 at (8, 8): exactly the pixels whose centres are inside.
    renderer_->DrawQuad(white.get(), {8, 48, 16, 8}, kYUp, Color::White());
    EXPECT_EQ(Pixel(8, 8), 0xFFFFFFu);
    EXPECT_EQ(Pixel(23, 15), 0xFFFFFFu);
    EXPECT_EQ(Pixel(24, 15), 0u);
    EXPECT_EQ(Pixel(8, 16), 0u);

    // A quarter turn about its centre (32, 32): a 20 x 4 bar becomes a 4 x 20 one.
    renderer_->Clear({0, 0, 0, 1});
    Affine2D turn = kYUp * Affine2D::Translate(32, 32) * Affine2D::Rotate(90);
    renderer_->DrawQuad(white.get(), {-10, -2, 20, 4}, turn, Color::White());
    EXPECT_EQ(Pixel(32, 23), 0xFFFFFFu);
    EXPECT_EQ(Pixel(32, 40), 0xFFFFFFu);
    EXPECT_EQ(Pixel(36, 32), 0u);
    EXPECT_EQ(Pixel(24, 32), 0u);

    // Clipped: nothing outside the clip changes, whichever way the picture is drawn.
    renderer_->Clear({0, 0, 0, 1});
    renderer_->PushClip({16, 16, 8, 8});
    renderer_->DrawQuad(white.get(), {0, 0, 64, 64}, kYUp, Color::White());
    renderer_->DrawQuad(white.get(), {-30, -30, 60, 60}, turn, Color::White());
    renderer_->FillRoundedRect({0, 0, 64, 64}, 8, kYUp, Color::White());
    renderer_->PopClip();
    int lit = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (Pixel(x, y)) {
                ++lit;
                EXPECT_TRUE(x >= 16 && x < 24 && y >= 16 && y < 24) << x << "," << y;
            }
    EXPECT_EQ(lit, 64);
}

TEST_F(SoftRendererTest, CopyStretchAndMirrorAgreeWhereTheyShould) {
    // A picture with hard colour steps, soft alpha and a transparent border, drawn three ways that must
    // give the very same pixels.
    auto paint = [](int x, int y) -> Uint32 {
        if (x < 2 || y < 2 || x > 21 || y > 21) return 0u;
        Uint32 a = Uint32(80 + 7 * x) << 24;
        return a | ((x < 12 ? 0xFF8000u : 0x2040C0u) + (y % 3 == 0 ? 0x000010u : 0u));
    };
    TexturePtr tex = Texture(24, 24, paint);
    TexturePtr mirrored = Texture(24, 24, [&](int x, int y) { return paint(23 - x, y); });
    const Color ground{0.2f, 0.3f, 0.4f, 1};
    renderer_->Clear(ground);
    renderer_->DrawQuad(tex.get(), {20, 20, 24, 24}, kYUp, Color::White());  // one texel a pixel
    std::vector<Uint32> copied = Pixels();

    renderer_->Clear(ground);
    renderer_->DrawQuad(tex.get(), {20.2f, 19.9f, 24.1f, 24}, kYUp, Color::White());  // within half a pixel
    EXPECT_EQ(Pixels(), copied);

    // The mirror image of the mirrored picture, through the general (affine) mapping.
    renderer_->Clear(ground);
    renderer_->DrawQuad(mirrored.get(), {-12, 20, 24, 24},
                        kYUp * Affine2D::Translate(32, 0) * Affine2D::Scale(-1, 1), Color::White());
    EXPECT_EQ(Pixels(), copied);
}

TEST_F(SoftRendererTest, KnowsWhereItsPicturesAreOpaque) {
    Rect box;
    TexturePtr solid = Texture(10, 6, [](int, int) { return 0xFF123456u; });
    ASSERT_TRUE(renderer_->OpaqueBox(solid.get(), box));
    EXPECT_EQ(box, (Rect{0, 0, 10, 6}));

    // A card with rounded corners (radius 8): a large inside, and every texel in it opaque.
    const int w = 60, h = 40, r = 8;
    auto card = [&](int x, int y) {
        int cx = std::clamp(x, r, w - 1 - r), cy = std::clamp(y, r, h - 1 - r);
        double d = std::hypot(x - cx, y - cy);
        return d <= r - 1 ? 0xFFFFFFFFu : d <= r ? 0x80FFFFFFu : 0u;
    };
    TexturePtr rounded = Texture(w, h, card);
    ASSERT_TRUE(renderer_->OpaqueBox(rounded.get(), box));
    EXPECT_GE(box.w * box.h, 0.75f * w * h);
    for (int y = int(box.y); y < int(box.y + box.h); ++y)
        for (int x = int(box.x); x < int(box.x + box.w); ++x)
            ASSERT_EQ(card(x, y) >> 24, 255u) << x << "," << y;

    TexturePtr ring = Texture(
        20, 20, [](int x, int y) { return std::abs(x - 10) + std::abs(y - 10) < 4 ? 0u : 0xFF000000u; });
    EXPECT_FALSE(renderer_->OpaqueBox(ring.get(), box)) << "a hole in the middle: none";
}

TEST_F(SoftRendererTest, ALargeFlatPictureIsKeptAsRunsAndDrawsAsItsTexelsDo) {
    // A backdrop: bands of sky, a soft-edged disc, a see-through corner, a few texels that stand out.
    const int w = 400, h = 300;
    auto paint = [](int x, int y) -> Uint32 {
        if (x + y < 40) return 0u;
        double d = std::hypot(x - 250, y - 120);
        if (d < 60) return 0xFFFFD93Du;
        if (d < 61) return 0xC0FFD93Du;
        if ((x * 7 + y * 13) % 97 == 0) return 0xFFFFFFFFu;
        return 0xFF000000u | Uint32(0x60 + y / 3) << 8 | 0xF7u;
    };
    TexturePtr big = Texture(w, h, paint);
    ASSERT_NE(big, nullptr);
    EXPECT_LT(big->Bytes(), size_t(w) * h) << "a quarter of its texels' memory at most";
    const Color ground{0.2f, 0.3f, 0.4f, 1};
    const Affine2D mirror = kYUp * Affine2D::Translate(64, 0) * Affine2D::Scale(-1, 1);
    struct Part {
        int sx, sy;
    };
    for (Part part : {Part{0, 0}, Part{200, 70}, Part{336, 236}}) {
        SCOPED_TRACE(std::to_string(part.sx) + ", " + std::to_string(part.sy));
        // The same 64 x 64 texels as a picture of their own, small enough to be kept texel for texel.
        TexturePtr crop = Texture(64, 64, [&](int x, int y) { return paint(x + part.sx, y + part.sy); });
        const Rect bigRect{float(-part.sx), float(64 + part.sy - h), float(w), float(h)};
        renderer_->Clear(ground);
        renderer_->DrawQuad(crop.get(), {0, 0, 64, 64}, kYUp, {1, 0.8f, 0.9f, 0.7f});
        std::vector<Uint32> want = Pixels();
        renderer_->Clear(ground);
        renderer_->DrawQuad(big.get(), bigRect, kYUp, {1, 0.8f, 0.9f, 0.7f});  // copied
        EXPECT_EQ(Pixels(), want);

        renderer_->Clear(ground);
        renderer_->DrawQuad(crop.get(), {0, 0, 64, 64}, mirror, Color::White());
        want = Pixels();
        renderer_->Clear(ground);
        renderer_->DrawQuad(big.get(), bigRect, mirror, Color::White());  // the affine mapping
        EXPECT_EQ(Pixels(), want);
    }
    // (Stretches of pictures kept as runs are compared with their texels' in SoftBlitTest.)

    // Drawn turned, it has its texels at hand while it is drawn so, frame after frame; they go at the end
    // of the first frame that does not draw it turned, and it still draws the same.
    EXPECT_GE(big->Bytes(), size_t(w) * h * 4);
    renderer_->Present();
    renderer_->DrawQuad(big.get(), {0, 0, float(w), float(h)}, mirror, Color::White());
    renderer_->Present();
    EXPECT_GE(big->Bytes(), size_t(w) * h * 4) << "drawn turned in the last frame";
    renderer_->Clear(ground);
    renderer_->DrawQuad(big.get(), {0, float(64 - h), float(w), float(h)}, kYUp, Color::White());
    std::vector<Uint32> upright = Pixels();
    renderer_->Present();
    EXPECT_LT(big->Bytes(), size_t(w) * h) << "not drawn turned: runs only";
    renderer_->Clear(ground);
    renderer_->DrawQuad(big.get(), {0, float(64 - h), float(w), float(h)}, kYUp, Color::White());
    EXPECT_EQ(Pixels(), upright);

    // Scaled both ways (a pop-in), it draws straight from its runs: a few of its rows a frame, nothing to
    // keep once it rests.
    renderer_->Present();
    renderer_->DrawQuad(big.get(), {0, float(64 - h) * 0.6f, float(w) * 0.6f, float(h) * 0.6f}, kYUp,
                        Color::White());
    EXPECT_LT(big->Bytes(), size_t(w) * h) << "scaled both ways: runs only";

    // Squeezed (a card turning), it has them too, for as long as it is drawn so; a picture larger than
    // that keeps to its runs.
    const Rect squeezed{0, float(64 - h), float(w) * 0.3f, float(h)};
    renderer_->Present();
    renderer_->DrawQuad(big.get(), squeezed, kYUp, Color::White());
    renderer_->Present();
    EXPECT_GE(big->Bytes(), size_t(w) * h * 4) << "drawn squeezed in the last frame";
    renderer_->Present();
    EXPECT_LT(big->Bytes(), size_t(w) * h) << "not drawn squeezed in the last frame";
    TexturePtr huge = Texture(600, 500, paint);
    renderer_->DrawQuad(huge.get(), {0, -436, 180, 500}, kYUp, Color::White());
    EXPECT_LT(huge->Bytes(), size_t(600) * 500) << "too large to read back to stretch";
}

TEST_F(SoftRendererTest, APictureTakenInBandsFromSeveralThreadsIsThePictureTakenWhole) {
    // The SVG rasteriser's layout, a see-through rim around an opaque inside, colours on every row; and a
    // large picture of flat bands, which is kept as runs encoded band by band.
    struct Case {
        int w, h;
        std::vector<int> cuts;
        std::function<Uint32(int, int)> paint;
    };
    const Case cases[] = {
        {50,
         40,
         {0, 11, 12, 29, 40},
         [](int x, int y) -> Uint32 {
             Uint32 a = (x < 3 || y < 2 || x > 46) ? 0u : (x < 5 ? 0x80u : 0xFFu);
             return a << 24 | Uint32(x * 5) << 16 | Uint32(y * 6) << 8 | Uint32((x * y) & 0xFF);
         }},
        {400,
         300,
         {0, 100, 101, 250, 300},
         [](int x, int y) -> Uint32 {
             if (x < 2) return 0u;
             return (x < 4 ? 0x80000000u : 0xFF000000u) | Uint32(y / 4) << 16 | Uint32(x / 50) << 8 | 0x40u;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const int w = c.w, h = c.h;
        SDL_Surface* whole = Paint(w, h, c.paint, SDL_PIXELFORMAT_ABGR8888);
        TexturePtr one = renderer_->CreateTexture(whole);
        TexturePtr banded = renderer_->CreateTextureFromRows([&](RowSink& rows) {
            if (!rows.Begin(w, h)) return false;
            std::atomic<bool> ok{true};
            std::vector<std::thread> threads;
            for (size_t b = 0; b + 1 < c.cuts.size(); ++b) {
                threads.emplace_back([&, b] {
                    int first = c.cuts[b], n = c.cuts[b + 1] - first;
                    SDL_Surface* part = Paint(
                        w, n, [&](int x, int y) { return c.paint(x, y + first); }, SDL_PIXELFORMAT_ABGR8888);
                    if (!rows.CopyRows(first, n, part)) ok = false;
                    SDL_FreeSurface(part);
                });
            }
            for (std::thread& t : threads) t.join();
            EXPECT_FALSE(rows.CopyRows(h - 5, 10, whole)) << "rows past the picture's end are refused";
            return ok.load();
        });
        SDL_FreeSurface(whole);
        ASSERT_NE(one, nullptr);
        ASSERT_NE(banded, nullptr);
        EXPECT_EQ(banded->Bytes(), one->Bytes());
        if (w * h >= 64 * 1024) EXPECT_LT(banded->Bytes(), size_t(w) * h) << "kept as runs";
        for (int sy : {0, h / 3, std::max(0, h - 60)}) {
            const Rect at{2, float(sy + 2 + 60 - h), float(w), float(h)};  // texel row sy at pixel row 2
            renderer_->Clear({0, 0, 0, 1});
            renderer_->DrawQuad(one.get(), at, kYUp, Color::White());
            std::vector<Uint32> fromOne = Pixels();
            renderer_->Clear({0, 0, 0, 1});
            renderer_->DrawQuad(banded.get(), at, kYUp, Color::White());
            EXPECT_EQ(Pixels(), fromOne) << "from row " << sy;
        }
        Rect a, b;
        ASSERT_TRUE(renderer_->OpaqueBox(one.get(), a));
        ASSERT_TRUE(renderer_->OpaqueBox(banded.get(), b));
        EXPECT_EQ(a, b);
    }
    EXPECT_EQ(renderer_->CreateTextureFromRows([](RowSink&) { return false; }), nullptr) << "a failed draw";
}

TEST_F(SoftRendererTest, OtherTargetLayoutsAndLateTexturesAndScreenshots) {
    // A 16-bit target is drawn through a shadow surface and shown on Present.
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    auto other = std::make_unique<SoftRenderer>(small);
    other->Clear({1, 0, 0, 1});
    other->Present();
    Uint16 p = static_cast<Uint16*>(small->pixels)[3 * small->pitch / 2 + 3];
    EXPECT_EQ(p, 0xF800) << "pure red in 5-6-5";
    SDL_Surface* white = Paint(2, 2, [](int, int) { return 0xFFFFFFFFu; });
    TexturePtr late = other->CreateTexture(white);
    SDL_FreeSurface(white);
    other.reset();
    SDL_FreeSurface(small);
    // A texture of a renderer that is gone draws nothing, here as anywhere.
    renderer_->DrawQuad(late.get(), {0, 0, 64, 64}, kYUp, Color::White());
    EXPECT_EQ(Pixel(10, 10), 0u);

    testsupport::TempDir dir;
    renderer_->DrawQuad(nullptr, {0, 32, 64, 32}, kYUp, {0, 0, 1, 1});
    ASSERT_TRUE(renderer_->SaveScreenshot(dir / "shot.png"));
    SDL_Surface* shot = IMG_Load((dir / "shot.png").string().c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(static_cast<Uint32*>(argb->pixels)[5 * argb->pitch / 4 + 5], 0xFF0000FFu);
    EXPECT_EQ(static_cast<Uint32*>(argb->pixels)[40 * argb->pitch / 4 + 5], 0xFF000000u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
}

// A template may say a size of 1e30 or a scale that multiplies to infinity: every float that reaches an
// integer cast in the compositor is held in range first (the sanitizer build checks the casts), and what
// cannot be drawn is skipped.
TEST_F(SoftRendererTest, HugeOrNonFiniteGeometryNeverOverflowsACast) {
    TexturePtr t = Texture(8, 8, [](int, int) { return 0xFFFF0000u; });
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (float v : {3e38f, -3e38f, 1e10f, inf, -inf, nan}) {
        const Rect local{v, 0, v, 8};
        const Affine2D stretched{v, 0, 0, -1, 0, 64}, moved{1, 0, 0, -1, v, v},
            turned{0.5f, v, -v, 0.5f, 0, 0};
        for (const Affine2D& m : {kYUp, stretched, moved, turned}) {
            renderer_->DrawQuad(t.get(), local, m, Color::White());
            renderer_->DrawQuad(t.get(), Rect{0, 0, 8, 8}, m, Color::White());
            renderer_->DrawQuad(nullptr, local, m, Color{0, 0, 1, 0.5f});
            renderer_->FillRoundedRect(local, 4, m, Color::White());
            renderer_->StrokeRoundedRect(Rect{0, 0, v, v}, v, v, m, Color::White());
        }
        renderer_->PushClip(Rect{v, v, v, v});
        renderer_->DrawQuad(t.get(), Rect{0, 0, 8, 8}, kYUp, Color::White());
        renderer_->PopClip();
    }
    renderer_->DrawQuad(t.get(), Rect{0, 0, 8, 8}, kYUp, Color::White());
    EXPECT_EQ(Red(Pixel(4, 60)), 255);  // and it still draws what is sane
}

}  // namespace
