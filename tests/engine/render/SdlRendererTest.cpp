/*
 * Draws into a surface in memory and reads its pixels back to check orientation, blending,
 * clipping, rounded shapes, screenshots and texture lifetime. Shapes are placed in y-up space and
 * mapped by a transform, while pixels are read with row 0 at the top. The fixture builds the
 * surface, the SDL renderer on it and the wrapper on that, each needing the one before, and starts
 * every test from opaque black.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/SdlRenderer.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// The software renderer drawing into a 64 x 64 surface; local space y-up, one unit a pixel.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
        renderer_->Clear({0, 0, 0, 1});
    }
    void TearDown() override {
        // Released in reverse order of creation: the wrapper uses the SDL renderer, which draws
        // into the surface.
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    SDL_Color Pixel(int x, int y) {
        // The pitch is in bytes, so a quarter of it is the row step in 32-bit pixels.
        Uint32 p = static_cast<Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // Maps y to 64 - y: local y 64 lands on the top row's edge and y 0 on the bottom.
    static constexpr Affine2D kYUp{1, 0, 0, -1, 0, 64};

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(SdlRendererTest, TextureTopRowDrawsAlongTheTopEdgeInYUpSpace) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    static_cast<Uint32*>(s->pixels)[0] = SDL_MapRGBA(s->format, 255, 0, 0, 255);
    static_cast<Uint32*>(s->pixels)[s->pitch / 4] = SDL_MapRGBA(s->format, 0, 0, 255, 255);
    TexturePtr tex = renderer_->CreateTexture(s);
    // Freed before the draw, so the texture must not depend on the surface it was made from.
    SDL_FreeSurface(s);
    ASSERT_NE(tex, nullptr);
    renderer_->DrawQuad(tex.get(), {0, 0, 64, 64}, kYUp, Color::White());
    // Sampled near the two ends with loose bounds, as a filtered stretch may mix red and blue
    // towards the middle.
    EXPECT_GT(Pixel(32, 4).r, 200);
    EXPECT_LT(Pixel(32, 4).b, 50);
    EXPECT_GT(Pixel(32, 60).b, 200);
}

TEST_F(SdlRendererTest, TintAlphaBlendsAndRotationIsHonoured) {
    // A half-transparent white square turned 45 degrees about the centre: the centre is grey, a corner
    // of the target (outside the diamond) stays black.
    Affine2D m = kYUp * Affine2D::Translate(32, 32) * Affine2D::Rotate(45);
    // With no texture the quad is plain colour: white at alpha 0.5 over black gives 127.5, hence
    // 128 within 3.
    renderer_->DrawQuad(nullptr, {-16, -16, 32, 32}, m, {1, 1, 1, 0.5f});
    EXPECT_NEAR(Pixel(32, 32).r, 128, 3);
    EXPECT_EQ(Pixel(32 - 20, 32 - 20).r, 0);
    // The half diagonal is 16 * 1.414 = 22.6, so 20 to the left is inside; the unturned square
    // would end at 16.
    EXPECT_NEAR(Pixel(32 - 20, 32).r, 128, 3) << "the diamond reaches 22 px left of the centre";
}

TEST_F(SdlRendererTest, ClipStackIntersectsAndPops) {
    // Clips take no transform: they are in target pixels, with y counted down from the top.
    renderer_->PushClip({0, 0, 32, 64});
    renderer_->PushClip({16, 0, 48, 32});  // intersection: x 16..32, y 0..32
    renderer_->DrawQuad(nullptr, {0, 0, 64, 64}, kYUp, {1, 0, 0, 1});
    EXPECT_EQ(Pixel(20, 10).r, 255);
    EXPECT_EQ(Pixel(40, 10).r, 0);
    EXPECT_EQ(Pixel(20, 40).r, 0);
    EXPECT_EQ(Pixel(8, 10).r, 0);
    // Back to the first clip alone, x 0..32 at full height, so (8, 40) is now painted and (40, 40)
    // is not.
    renderer_->PopClip();
    renderer_->DrawQuad(nullptr, {0, 0, 64, 64}, kYUp, {0, 1, 0, 1});
    EXPECT_EQ(Pixel(8, 40).g, 255);
    EXPECT_EQ(Pixel(40, 40).g, 0);
    renderer_->PopClip();
    EXPECT_FALSE(renderer_->HasClip());

    // A clip that shrinks to nothing hides everything (SDL would read an empty rect as "no clip").
    renderer_->PushClip({100, 100, 10, 10});
    renderer_->DrawQuad(nullptr, {0, 0, 64, 64}, kYUp, {0, 0, 1, 1});
    renderer_->PopClip();
    EXPECT_EQ(Pixel(40, 40).b, 0);
}

TEST_F(SdlRendererTest, RoundedShapesStayInsideTheirRect) {
    renderer_->FillRoundedRect({8, 8, 48, 48}, 12, kYUp, {1, 1, 1, 1});
    EXPECT_EQ(Pixel(32, 32).r, 255);
    // The corner's arc is centred on (20, 20); this pixel's centre is about 14.8 away, beyond the
    // radius of 12.
    EXPECT_EQ(Pixel(9, 9).r, 0) << "rounded corner";
    EXPECT_EQ(Pixel(4, 32).r, 0);
    // Without this the filled shape would still show through the middle of the outline.
    renderer_->Clear({0, 0, 0, 1});
    renderer_->StrokeRoundedRect({8, 8, 48, 48}, 12, 4, kYUp, {1, 1, 1, 1});
    EXPECT_EQ(Pixel(32, 32).r, 0) << "an outline is hollow";
    EXPECT_EQ(Pixel(32, 9).r, 255);
}

TEST_F(SdlRendererTest, ScreenshotWritesAPngOfTheTarget) {
    testsupport::TempDir dir;
    renderer_->DrawQuad(nullptr, {0, 0, 64, 64}, kYUp, {0, 0, 1, 1});
    ASSERT_TRUE(renderer_->SaveScreenshot(dir / "shot.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.tmp"));
    // Loading the file back proves it is a readable picture, not just that something was written.
    SDL_Surface* s = IMG_Load((dir / "shot.png").string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 64);
    SDL_FreeSurface(s);
}

TEST_F(SdlRendererTest, TexturesHeldPastTheRendererTurnEmpty) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    TexturePtr tex = renderer_->CreateTexture(s);
    SDL_FreeSurface(s);
    renderer_.reset();  // must not leave `tex` pointing at a freed SDL texture
    EXPECT_EQ(tex->Width(), 4);
    // Releases the texture while the wrapper is gone but the SDL renderer still exists; TearDown
    // destroys that later.
    tex.reset();
}

}  // namespace
