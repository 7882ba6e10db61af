// A 4 x 5 board as the autoplay bot plays it: the app loop's frame (input, tick, layout, drawing only what
// changed) with the software renderer at 1280 x 720 on the virtual clock, the bot's taps going through the
// real input path. Most frames turn one or two cards or move nothing at all, so what the UI's walk, its
// fingerprint and the damage check cost shows here beside the drawing itself.
#include <benchmark/benchmark.h>

#include <optional>

#include "OffscreenScene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/AutoPlayer.h"
#include "game/KidGameWindow.h"

using namespace engine;

namespace {

class BotBoard {
public:
    BotBoard() {
        Random::Seed(3);  // the same deals and the same game every run
        live_.Start("firstscene");
        for (int i = 0; i < 30; ++i) Frame();
        KidGameWindow::inst()->SetDataAndShow(2, "animal");
        for (int i = 0; i < 120; ++i) Frame();  // the cards have popped in
        bot_ = AutoPlayer::Start([this](Vec2 design) { press_ = design; }, 3);
    }

    // The app loop's frame, without its wait: a tap is pressed in one frame and released in the next.
    void Frame() {
        UiSystem& ui = UiSystem::Get();
        if (release_) Input::PushPointer(Input::kMouse, PointerPhase::Up, ui.DesignToScreen(*release_));
        release_.reset();
        if (press_) Input::PushPointer(Input::kMouse, PointerPhase::Down, ui.DesignToScreen(*press_));
        release_ = press_;
        press_.reset();
        live_.ChangedFrame();
    }

    int Taps() const { return bot_ ? bot_->tapsMade : 0; }

private:
    OffscreenScene live_;
    AutoPlayer* bot_ = nullptr;
    std::optional<Vec2> press_, release_;
};

// Kept out of line so callgrind can count just this (bench/callgrind_frame.sh).
__attribute__((noinline)) void BotFrame(BotBoard& board) {
    board.Frame();
}

void BM_Board4x5BotPlaying_Frame(benchmark::State& state) {
    Log::SetEcho(false);
    BotBoard board;
    for (auto _ : state) BotFrame(board);
    state.counters["taps"] = board.Taps();
}

}  // namespace

BENCHMARK(BM_Board4x5BotPlaying_Frame)->Iterations(1200)->Unit(benchmark::kMicrosecond);
