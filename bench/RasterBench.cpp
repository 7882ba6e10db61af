// The largest picture of the first frame: the menu's full-window background, rasterised in bands into a
// new texture and kept as runs, at 720p and 1440p. Reports the time and the bytes the texture keeps.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/render/SoftRenderer.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

void BM_MenuBackgroundRaster(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    auto renderer = std::make_unique<SoftRenderer>(surface);
    size_t bytes = 0;
    for (auto _ : state) {
        TextureCache cache(*renderer);
        TexturePtr t = cache.GetExact("ui/bg_main", w, h);
        if (!t) {
            state.SkipWithError("no background");
            break;
        }
        bytes = t->Bytes();
    }
    state.counters["kept_bytes"] = double(bytes);
    state.counters["texel_bytes"] = double(w) * h * 4;
    renderer.reset();
    SDL_FreeSurface(surface);
}

}  // namespace

BENCHMARK(BM_MenuBackgroundRaster)->Args({1280, 720})->Args({2560, 1440})->Unit(benchmark::kMillisecond);
