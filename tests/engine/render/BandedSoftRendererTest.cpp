// A window drawn in bands of a few rows (SoftRenderer over a BandPresenter) must show the very pixels a
// whole target holds: the same pictures drawn whole on a surface and band by band, also into a damaged
// rect that crosses band edges and into narrow ones laid out at their own width, compared pixel for
// pixel; and a frame is read back only when it was kept whole, then saved as the whole target saves it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/render/SoftRenderer.h"
#include "support/KeptBands.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;
using testsupport::KeptBands;

namespace {

constexpr int kW = 61, kH = 47, kRows = 7;  // bands end at rows 7, 14, 21 ...
constexpr Affine2D kYUp{1, 0, 0, -1, 0, float(kH)};

TexturePtr Picture(Renderer& r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                Uint32((x * 12) << 24 | (255 - x * 9) << 16 | (y * 15) << 8 | ((x + y) % 4) * 60);
    TexturePtr t = r.CreateTexture(s);
    SDL_FreeSurface(s);
    return t;
}

// Pictures every way the compositor draws them: copied, stretched, squeezed, turned, shapes, fills.
void DrawScene(Renderer& r, const Texture* pic, float shift) {
    r.DrawQuad(pic, {2 + shift, 25, 20, 16}, kYUp, Color::White());
    r.DrawQuad(pic, {18, 4 + shift, 37, 29}, kYUp, Color{1, 0.8f, 0.6f, 0.9f});
    r.DrawQuad(pic, {30 + shift, 30, 9, 16}, kYUp, Color::White());
    r.DrawQuad(pic, {-12, -9, 24, 18}, kYUp * Affine2D::Translate(30, 22 + shift) * Affine2D::Rotate(33),
               Color::White());
    r.FillRoundedRect({5, 3, 22, 15}, 6, kYUp, Color{0.1f, 0.7f, 0.3f, 0.8f});
    r.StrokeRoundedRect({36, 8 + shift, 21, 30}, 7, 2, kYUp, Color{0.9f, 0.1f, 0.5f, 1});
    r.DrawQuad(nullptr, {10.5f, 10.5f, 40, 9}, kYUp, Color{0, 0, 0, 0.35f});
}

std::vector<uint32_t> Pixels(SDL_Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            out.push_back(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF);
    return out;
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class BandedSoftRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        whole_ = std::make_unique<SoftRenderer>(surface_);
        auto kept = std::make_unique<KeptBands>(kW, kH);
        screen_ = kept.get();
        banded_ = std::make_unique<SoftRenderer>(std::move(kept), kRows);
        wholePic_ = Picture(*whole_);
        bandedPic_ = Picture(*banded_);
    }
    void TearDown() override {
        wholePic_.reset();
        bandedPic_.reset();
        banded_.reset();
        whole_.reset();
        SDL_FreeSurface(surface_);
    }
    // Draws `draw` into the rect [x0, x1) x [y0, y1) of each renderer under a clip: whole, and a band of
    // the banded renderer's rows at a time, as wide as the rect (as the painter does: one band while a
    // frame is kept whole), each shown after it is drawn.
    void DrawBoth(int x0, int y0, int x1, int y1,
                  const std::function<void(Renderer&, const Texture*)>& draw) {
        whole_->PushClip({float(x0), float(y0), float(x1 - x0), float(y1 - y0)});
        draw(*whole_, wholePic_.get());
        whole_->PopClip();
        const int rows = banded_->BandRows(x1 - x0);
        for (int top = y0; top < y1; top += std::min(rows, y1 - top)) {
            int bottom = top + std::min(rows, y1 - top);
            Rect band{float(x0), float(top), float(x1 - x0), float(bottom - top)};
            banded_->BeginBand(x0, top, x1, bottom);
            banded_->PushClip(band);
            draw(*banded_, bandedPic_.get());
            banded_->PopClip();
            banded_->ShowBand(band);
        }
        banded_->Present();
    }

    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SoftRenderer> whole_, banded_;
    KeptBands* screen_ = nullptr;
    TexturePtr wholePic_, bandedPic_;
};

TEST_F(BandedSoftRendererTest, BandsShowThePixelsAWholeTargetHolds) {
    EXPECT_EQ(banded_->BandRows(), kRows);
    EXPECT_FALSE(banded_->KeepsWholeFrame());
    EXPECT_EQ(banded_->OutputSize().x, kW);
    EXPECT_EQ(banded_->OutputSize().y, kH);

    // A whole frame: cleared (a band's clear reaches its own rows only), then everything.
    DrawBoth(0, 0, kW, kH, [](Renderer& r, const Texture* pic) {
        r.Clear({0.99f, 0.95f, 0.85f, 1});
        DrawScene(r, pic, 0);
    });
    EXPECT_EQ(screen_->shows, (kH + kRows - 1) / kRows);
    EXPECT_EQ(screen_->flushes, 1);
    EXPECT_TRUE(screen_->screen == Pixels(surface_)) << "a frame drawn in bands differs from one drawn whole";

    // A damaged rect across four band edges, drawn over what the frame left: background, then the
    // pictures moved.
    DrawBoth(9, 12, 44, 38, [](Renderer& r, const Texture* pic) {
        r.DrawQuad(nullptr, {0, 0, float(kW), float(kH)}, kYUp, Color{0.99f, 0.95f, 0.85f, 1});
        DrawScene(r, pic, 2.5f);
    });
    EXPECT_TRUE(screen_->screen == Pixels(surface_))
        << "a rect redrawn in bands differs from one redrawn whole";
    EXPECT_EQ(screen_->widest, kW);

    // Narrow rects: their rows are laid out at their own width, so the same buffer holds more of them;
    // one as tall as the window and a seventh as wide is one band (of 47 rows: the buffer holds 7 of 61
    // pixels), a third as wide three. The pictures are cut at both sides.
    struct Narrow {
        int x0, y0, x1, y1, bands;
    };
    const Narrow narrow[] = {{22, 0, 31, kH, 1},
                             {21, 0, 41, kH, 3},
                             {3, 5, 13, 40, 1},
                             {1, 2, kW - 1, 30, 4},
                             {50, 20, 51, 21, 1}};
    for (const Narrow& n : narrow) {
        SCOPED_TRACE(n.x0);
        const int before = screen_->shows;
        DrawBoth(n.x0, n.y0, n.x1, n.y1, [&](Renderer& r, const Texture* pic) {
            r.DrawQuad(nullptr, {0, 0, float(kW), float(kH)}, kYUp, Color{0.99f, 0.95f, 0.85f, 1});
            DrawScene(r, pic, float(n.x0) / 7);
        });
        EXPECT_EQ(screen_->shows - before, n.bands);
        EXPECT_LE(screen_->pixels, size_t(kW) * kRows) << "a band holds no more than the buffer";
        EXPECT_TRUE(screen_->screen == Pixels(surface_)) << "a narrow rect drawn at its own width differs";
    }
}

TEST_F(BandedSoftRendererTest, AFrameIsReadBackOnlyWhenKeptWhole) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    EXPECT_FALSE(banded_->SaveScreenshot(dir.Path() / "bands.png")) << "no whole frame to read";
    EXPECT_EQ(log.Count(LogType::Error, "screenshot failed"), 1);

    banded_->KeepWholeFrame(true);
    EXPECT_TRUE(banded_->KeepsWholeFrame());
    EXPECT_EQ(banded_->BandRows(), Renderer::kWholeTarget) << "a frame kept whole is one band";
    DrawBoth(0, 0, kW, kH, [](Renderer& r, const Texture* pic) {
        r.Clear({0.2f, 0.3f, 0.4f, 1});
        DrawScene(r, pic, 1);
    });
    ASSERT_TRUE(banded_->SaveScreenshot(dir.Path() / "kept.png"));
    ASSERT_TRUE(whole_->SaveScreenshot(dir.Path() / "whole.png"));
    EXPECT_EQ(Bytes(dir.Path() / "kept.png"), Bytes(dir.Path() / "whole.png"));
    EXPECT_TRUE(screen_->screen == Pixels(surface_)) << "the frame kept whole is shown as it is drawn";

    banded_->KeepWholeFrame(false);
    EXPECT_EQ(banded_->BandRows(), kRows);
    EXPECT_FALSE(banded_->SaveScreenshot(dir.Path() / "bands.png"));

    // The band follows the window's width.
    screen_->Resize(kW + 30, kH);
    EXPECT_EQ(banded_->OutputSize().x, kW + 30);
    banded_->BeginBand(0, 40, kW + 30, 47);
    banded_->Clear({1, 0, 0, 1});
    banded_->ShowBand({0, 0, float(kW + 30), float(kH)});
    EXPECT_EQ(screen_->screen[size_t(46) * (kW + 30) + kW + 29], 0xFF0000u);
    EXPECT_EQ(screen_->screen[size_t(39) * (kW + 30) + kW + 29], 0u) << "a band's clear stays in its rows";
}

}  // namespace
