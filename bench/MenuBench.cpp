// The idle menu while one picture wobbles: a frame as the app's loop runs one at each step of the wobble
// (input, tick, layout, drawing only what changed), with the software renderer at 1280 x 720 on the
// virtual clock at the wobble's own rate, so that every frame is a step.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "OffscreenScene.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/SoftRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenRotation.h"
#include "engine/ui/UiSystem.h"
#include "ui/widgets/CgRandomTween.h"

using namespace engine;

namespace {

class WobblingMenu {
public:
    WobblingMenu() {
        Random::Seed(3);  // the same menu every run
        live_.Start("firstscene");
        for (int i = 0; i < 60; ++i) Frame();  // the menu has come in and settled
        Time::SetTargetFrame(30);              // after the game's own start-up has set its rate
        std::vector<CgRandomTween*> wobbles;
        live_.scene().Root()->GetComponentsInChildren<CgRandomTween>(wobbles, false);
        for (CgRandomTween* w : wobbles) {
            w->tweenPercent = -1;  // no random plays: the benchmark plays one picture itself
            if (!wobble_) wobble_ = w->node()->GetComponent<TweenRotation>();
        }
    }
    ~WobblingMenu() { Time::SetTargetFrame(60); }

    bool Ready() const { return wobble_ != nullptr; }
    // Keeps the picture wobbling: it plays again as soon as it has ended.
    void Keep() {
        if (!wobble_->enabled()) {
            wobble_->ResetToBeginning();
            wobble_->PlayForward();
        }
    }
    // The app loop's frame, without its wait.
    void Frame() { live_.ChangedFrame(); }

private:
    OffscreenScene live_;
    TweenRotation* wobble_ = nullptr;
};

// Kept out of line so callgrind can count just this: COLLECT='*WobbleFrame*'.
__attribute__((noinline)) void WobbleFrame(WobblingMenu& menu) {
    menu.Keep();
    menu.Frame();
}

void BM_MenuOnePictureWobbling_Frame_goal100us(benchmark::State& state) {
    Log::SetEcho(false);
    WobblingMenu menu;
    if (!menu.Ready()) {
        state.SkipWithError("the menu has no wobbling picture");
        return;
    }
    for (auto _ : state) WobbleFrame(menu);
}

}  // namespace

BENCHMARK(BM_MenuOnePictureWobbling_Frame_goal100us)->Iterations(600)->Unit(benchmark::kMicrosecond);
