// The memory game under load: a 4 x 5 board with every card flipping, drawn with the software renderer
// at 1280 x 720, on the virtual clock; and what re-dealing a board costs in new nodes and records.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>

#include "OffscreenScene.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/SoftRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/KidGameWindow.h"
#include "game/PicListItem.h"

using namespace engine;

namespace {

// One live game: the first scene with its menu, and the game window on a 4 x 5 board.
class LiveGame {
public:
    LiveGame() {
        live_.Start("firstscene");
        Frames(30, true);
        game_ = KidGameWindow::inst();
        game_->SetDataAndShow(2, "animal");
        Frames(120, true);  // the cards have popped in
    }
    // Turns every card that is not already turning, so all twenty keep flipping.
    void FlipAll() {
        ListView* list = game_->curList.Get();
        if (!list) return;
        for (auto& ref : list->items) {
            auto* card = dynamic_cast<PicListItem*>(ref.Get());
            if (card && !(card->cps() && card->cps()->enabled())) card->SetBeSelecte(!card->isOpen);
        }
    }

    void Update() {
        Input::BeginFrame();
        UiSystem::Get().ProcessInput(live_.scene());
        live_.scene().TickFrame();
        UiSystem::Get().Layout(live_.scene());
    }
    // A whole frame as the app draws one: cleared to its background where no opaque picture covers.
    void Draw() {
        const Color background{0.99f, 0.95f, 0.85f, 1};
        UiSystem::Get().Draw(live_.scene(), live_.renderer(), &background);
        live_.renderer().Present();
    }
    void EndFrame() { live_.scene().EndFrame(); }
    void Frames(int n, bool draw) {
        for (int i = 0; i < n; ++i) {
            Update();
            if (draw) Draw();
            EndFrame();
        }
    }

    Scene& scene() { return live_.scene(); }
    KidGameWindow& game() { return *game_; }

private:
    OffscreenScene live_;
    KidGameWindow* game_ = nullptr;
};

// Made by the first benchmark that needs it and ended after each one (Teardown): its scene and the
// windows it made must not outlive these benchmarks, or a later one reaching KidGameWindow::inst() and the
// window managers would find them here instead of making its own in its own scene.
std::unique_ptr<LiveGame>& GameSlot() {
    static std::unique_ptr<LiveGame> game;
    return game;
}

LiveGame& Game() {
    auto& game = GameSlot();
    if (!game) {
        Log::SetEcho(false);
        game = std::make_unique<LiveGame>();
    }
    return *game;
}

void EndGame(const benchmark::State&) {
    GameSlot().reset();
}

// The whole frame; kept out of line so callgrind can count just this (bench/callgrind_frame.sh).
__attribute__((noinline)) void GameFrame(LiveGame& g) {
    g.FlipAll();
    g.Update();
    g.Draw();
    g.EndFrame();
}

void BM_Board4x5AllFlipping_Update_goal150us(benchmark::State& state) {
    LiveGame& g = Game();
    for (auto _ : state) {
        g.FlipAll();
        g.Update();
        state.PauseTiming();
        g.Draw();
        g.EndFrame();
        state.ResumeTiming();
    }
}

void BM_Board4x5AllFlipping_Draw_goal3000us(benchmark::State& state) {
    LiveGame& g = Game();
    for (auto _ : state) {
        state.PauseTiming();
        g.FlipAll();
        g.Update();
        state.ResumeTiming();
        g.Draw();
        state.PauseTiming();
        g.EndFrame();
        state.ResumeTiming();
    }
}

void BM_Board4x5AllFlipping_WholeFrame_goal3000us(benchmark::State& state) {
    LiveGame& g = Game();
    for (auto _ : state) GameFrame(g);
}

// Dealing again after the first board of each size: no node and no card record may be made.
void BM_RedealBoards_goal0ins(benchmark::State& state) {
    LiveGame& g = Game();
    std::set<const PicData*> records;
    auto collect = [&](bool count) {
        int fresh = 0;
        for (auto& ref : g.game().curList->items)
            if (auto* card = dynamic_cast<PicListItem*>(ref.Get()); card && card->pd)
                fresh += records.insert(card->pd.get()).second ? 1 : 0;
        return count ? fresh : 0;
    };
    for (int lvl : {0, 1, 2}) {  // the first board of each size may build what it needs
        g.game().SetDataAndShow(lvl, "food");
        g.Frames(2, false);
        collect(false);
    }
    uint64_t nodesBefore = g.scene().nodesCreated;
    int newRecords = 0;
    for (auto _ : state) {
        for (int lvl : {0, 1, 2, 2, 1, 0}) {
            g.game().SetDataAndShow(lvl, "shape");
            g.Frames(2, false);
            newRecords += collect(true);
        }
    }
    state.counters["figure_nodes_created"] = double(g.scene().nodesCreated - nodesBefore);
    state.counters["figure_new_PicData"] = newRecords;
    g.game().SetDataAndShow(2, "animal");
    g.Frames(120, false);
}

}  // namespace

BENCHMARK(BM_Board4x5AllFlipping_Update_goal150us)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond)
    ->Teardown(EndGame);
BENCHMARK(BM_Board4x5AllFlipping_Draw_goal3000us)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond)
    ->Teardown(EndGame);
BENCHMARK(BM_Board4x5AllFlipping_WholeFrame_goal3000us)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond)
    ->Teardown(EndGame);
BENCHMARK(BM_RedealBoards_goal0ins)->Iterations(5)->Unit(benchmark::kMicrosecond)->Teardown(EndGame);
