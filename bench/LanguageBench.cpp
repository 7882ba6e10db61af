// Languages: a look-up by key in the packaged table, and switching the language with every window of
// the game created (each label takes its new text at once; the labels on screen render again in the
// frame after), drawn with the software renderer at 1280 x 720 on the virtual clock.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/LanguageManager.h"
#include "engine/assets/Resources.h"
#include "engine/device/DeviceLanguage.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/SoftRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/KidGameWindow.h"
#include "game/PassWindow.h"
#include "ui/window/MessageBoxManager.h"
#include "ui/window/ZelLanguageComponent.h"

using namespace engine;

namespace {

void BM_LanguageLookup_goal200ns(benchmark::State& state) {
    Log::SetEcho(false);
    Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
    DeviceLanguage::SetOverride("ja");
    LanguageManager& lm = LanguageManager::inst();
    lm.Init();
    std::vector<std::string> keys;
    for (const auto& [key, row] : lm.languages) keys.push_back(key);
    if (keys.empty()) {
        state.SkipWithError("no table");
        return;
    }
    size_t i = 0, bytes = 0;
    for (auto _ : state) {
        std::string text = lm.GetTxt(keys[i]);
        bytes += text.size();
        benchmark::DoNotOptimize(text);
        if (++i == keys.size()) i = 0;
    }
    state.counters["figure_keys"] = double(keys.size());
    benchmark::DoNotOptimize(bytes);
    DeviceLanguage::ClearOverride();
}

void CollectLabels(const Node& n, std::vector<const Text*>& out) {
    if (n.GetComponent<ZelLanguageComponent>())
        if (const Text* t = n.GetComponent<Text>()) out.push_back(t);
    for (size_t i = 0; i < n.ChildCount(); ++i) CollectLabels(*n.GetChild(i), out);
}

void BM_SwitchLanguageAllWindows_goal20ms(benchmark::State& state) {
    Log::SetEcho(false);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    auto renderer = std::make_unique<SoftRenderer>(surface);
    Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
    Time::Reset(true);
    UiSystem& ui = UiSystem::Get();
    ui.SetRenderer(renderer.get());
    ui.SetScreenSize({1280, 720});
    const Color background{0.99f, 0.95f, 0.85f, 1};
    {
        auto scene = std::make_unique<Scene>();
        auto frame = [&] {
            Input::BeginFrame();
            ui.ProcessInput(*scene);
            scene->TickFrame();
            ui.Layout(*scene);
            ui.Draw(*scene, *renderer, &background);
            renderer->Present();
            scene->EndFrame();
        };
        Templates::Instantiate("firstscene", scene->Root());
        for (int i = 0; i < 30; ++i) frame();
        // Every window and overlay the game has, created once; the menu with a box and a tip over it.
        KidGameWindow::inst();
        PassWindow::inst();
        MessageBoxManager::inst().ShowMessageBox("是否要退出游戏?", std::nullopt, nullptr, std::nullopt,
                                                 nullptr);
        MessageBoxManager::inst().ShowMessageTip("回答错误", 100);
        for (int i = 0; i < 60; ++i) frame();

        std::vector<const Text*> labels;
        CollectLabels(*scene->Root(), labels);
        // None when the windows went into a scene an earlier benchmark left alive: nothing would be
        // measured, so the benchmark fails instead of showing a figure (the loop below then does not run).
        if (labels.empty()) state.SkipWithError("no language labels in the scene");
        std::vector<std::string> shown;
        for (const Text* t : labels) shown.push_back(t->text);

        // No two languages in a row are alike, so every label changes its text (but the title, "Tinsu" in
        // all).
        const LanguageType cycle[] = {LanguageType::JPN, LanguageType::ALB, LanguageType::RUS,
                                      LanguageType::CN, LanguageType::EN};
        size_t next = 0, refreshed = 0;
        const int rendersBefore = ui.Texts().RenderCount();
        for (auto _ : state) {
            LanguageManager::inst().SetLanguageType(cycle[next]);
            next = (next + 1) % std::size(cycle);
            frame();
            state.PauseTiming();
            for (size_t i = 0; i < labels.size(); ++i) {
                if (labels[i]->text != shown[i]) ++refreshed;
                shown[i] = labels[i]->text;
            }
            state.ResumeTiming();
        }
        state.counters["figure_labels"] = double(labels.size());
        state.counters["figure_labels_refreshed_per_switch"] = double(refreshed) / double(state.iterations());
        // Rendered blocks are cached per text, so after the first round a switch renders nothing new.
        state.counters["figure_text_renders_per_switch"] =
            double(ui.Texts().RenderCount() - rendersBefore) / double(state.iterations());
    }
    ui.SetRenderer(nullptr);
    renderer.reset();
    SDL_FreeSurface(surface);
}

}  // namespace

BENCHMARK(BM_LanguageLookup_goal200ns)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SwitchLanguageAllWindows_goal20ms)->Iterations(50)->Unit(benchmark::kMillisecond);
