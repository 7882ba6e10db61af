// One card of the 4 x 5 board at 720p as the software renderer draws it: tilted while it wobbles after a
// wrong pair (its face and its picture, from the nearest texel), or squeezed across as it turns over;
// a rounded frame of its size upright, tinted, from the shape cache (kept as runs), with the bytes that
// shape keeps; and the window's background (kept as runs) drawn again under the twenty card boxes, as a
// frame of the board with every card turning redraws it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/render/ShapeCache.h"
#include "engine/render/SoftRenderer.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr int kW = 1280, kH = 720;

struct Board {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    std::unique_ptr<SoftRenderer> renderer = std::make_unique<SoftRenderer>(target);
    Board() {
        Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
        renderer->Clear({0.6f, 0.8f, 0.95f, 1});
    }
    ~Board() {
        renderer.reset();
        SDL_FreeSurface(target);
    }
};

// Pixel placement of a rect centred on (640, 360), turned by `degrees` (local y up, pixels y down).
Affine2D At(float degrees) {
    return Affine2D::Translate(640, 360) * Affine2D::Rotate(degrees) * Affine2D::Scale(1, -1);
}

// A card of the board: its face and its picture at their sizes on the 720p board, drawn with `m`.
struct Card {
    Board board;
    TextureCache cache{*board.renderer};
    TexturePtr face = cache.GetExact("ui/card_front", 147, 147), pic = cache.GetExact("animal/3", 106, 106);
    bool Ready(benchmark::State& state) const {
        if (!face || !pic) state.SkipWithError("no card pictures");
        return face && pic;
    }
    void Draw(const Affine2D& m) {
        board.renderer->DrawQuad(face.get(), {-73.5f, -73.5f, 147, 147}, m, {1, 1, 1, 1});
        board.renderer->DrawQuad(pic.get(), {-53, -53, 106, 106}, m, {1, 1, 1, 1});
    }
};

// The card tilted as the wrong pair's shake and the menu's wobble tilt a picture: each iteration draws it
// at every half degree from -15 to 15 but upright (60 tilts).
void BM_TiltedCard(benchmark::State& state) {
    Card card;
    if (!card.Ready(state)) return;
    for (auto _ : state)
        for (int step = -30; step <= 30; ++step)
            if (step != 0) card.Draw(At(0.5f * float(step)));
    card.board.renderer->Present();
}

// The same card turning over, upright and squeezed across: each iteration draws it at the 14 widths of a
// turn (full width down to a tenth).
void BM_SqueezedCard(benchmark::State& state) {
    Card card;
    if (!card.Ready(state)) return;
    for (auto _ : state)
        for (int step = 0; step < 14; ++step) card.Draw(At(0) * Affine2D::Scale(1 - 0.07f * float(step), 1));
    card.board.renderer->Present();
}

void BM_CardFrameTinted(benchmark::State& state) {
    Board board;
    ShapeCache shapes(*board.renderer);
    for (auto _ : state)
        board.renderer->FillRoundedRect({-73.5f, -73.5f, 147, 147}, 16, At(0), {0.3f, 0.55f, 0.9f, 1});
    TexturePtr shape = shapes.Get(147, 147, 16, 0, {1, 1, 1, 1});
    state.counters["shape_bytes"] = shape ? double(shape->Bytes()) : 0;
    state.counters["texel_bytes"] = 147.0 * 147 * 4;
}

void BM_BackgroundUnderTwentyCards(benchmark::State& state) {
    Board board;
    TextureCache cache(*board.renderer);
    TexturePtr bg = cache.GetExact("ui/bg_main", kW, kH);
    if (!bg) {
        state.SkipWithError("no background");
        return;
    }
    const Affine2D toPixels = Affine2D::Translate(0, kH) * Affine2D::Scale(1, -1);
    for (auto _ : state) {
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 5; ++col) {
                board.renderer->PushClip({335.0f + 125 * col, 120.0f + 125 * row, 113, 113});
                board.renderer->DrawQuad(bg.get(), {0, 0, float(kW), float(kH)}, toPixels, {1, 1, 1, 1});
                board.renderer->PopClip();
            }
        }
    }
    state.counters["kept_bytes"] = double(bg->Bytes());
}

}  // namespace

BENCHMARK(BM_TiltedCard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqueezedCard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardFrameTinted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackgroundUnderTwentyCards)->Unit(benchmark::kMicrosecond);
