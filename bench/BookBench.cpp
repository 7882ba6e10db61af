// The picture book: its first opening (the window from its template, four tabs, the first category's
// entries, everything rasterised afresh) to its first drawn frame, with the software renderer at
// 1280 x 720; and what later openings create (nothing).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "OffscreenScene.h"
#include "book/LllBookMgr.h"
#include "book/LllBookWindow.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/SoftRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/GameFacades.h"
#include "ui/window/UIManager.h"
#include "ui/window/WindowManager.h"
#include "ui/window/ZelTab.h"
#include "ui/window/ZelTabElement.h"

using namespace engine;

namespace {

// The game as it starts: the first scene with its menu drawn, the book not yet opened.
class LiveMenu {
public:
    LiveMenu() {
        WindowManager::ResetInstanceForTests();
        UIManager::ResetInstanceForTests();
        LllBookMgr::ResetInstanceForTests();
        live_.Start("firstscene");  // fresh raster and text caches
        Frames(60);
    }
    void Frame() {
        Input::BeginFrame();
        UiSystem::Get().ProcessInput(live_.scene());
        live_.scene().TickFrame();
        UiSystem::Get().Layout(live_.scene());
        const Color background{0.99f, 0.95f, 0.85f, 1};
        UiSystem::Get().Draw(live_.scene(), live_.renderer(), &background);
        live_.renderer().Present();
        live_.scene().EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    Scene& scene() { return live_.scene(); }

private:
    OffscreenScene live_;
};

void BM_BookFirstOpeningToFirstFrame_goal30ms(benchmark::State& state) {
    Log::SetEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto menu = std::make_unique<LiveMenu>();
        state.ResumeTiming();
        GameFacades::ShowLllBook();
        menu->Frame();
        state.PauseTiming();
        if (!LllBookWindow::inst()->isShowing) state.SkipWithError("the book did not open");
        menu.reset();
        state.ResumeTiming();
    }
}

// Reopening the book and visiting every tab, after the first visit of each.
void BM_BookLaterOpenings_goal0ins(benchmark::State& state) {
    Log::SetEcho(false);
    LiveMenu menu;
    auto visitAll = [&] {
        GameFacades::ShowLllBook();
        menu.Frame();
        ZelTab* tab = LllBookWindow::inst()->node()->Find("Tab")->GetComponent<ZelTab>();
        for (int i : {1, 2, 3, 0}) {
            tab->SetIndexSelected(i);
            menu.Frame();
        }
        LllBookWindow::inst()->Hide();
        menu.Frame();
    };
    visitAll();
    const uint64_t before = menu.scene().nodesCreated;
    for (auto _ : state) visitAll();
    state.counters["figure_nodes_created"] = double(menu.scene().nodesCreated - before);
}

}  // namespace

BENCHMARK(BM_BookFirstOpeningToFirstFrame_goal30ms)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookLaterOpenings_goal0ins)->Iterations(5)->Unit(benchmark::kMicrosecond);
