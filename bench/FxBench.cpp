// Effects under load, headless on the virtual clock: twenty bursts of thirty particles playing at once
// (the frame's update: input, scene tick, layout), and a numbered-frame animation after its first pass
// (no resource may be looked up again).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "ui/widgets/BownEffect.h"
#include "ui/widgets/BownManager.h"
#include "ui/widgets/SimpleBownEffect.h"
#include "ui/widgets/SpriteFrameCache.h"
#include "ui/widgets/ZelSpriteAnimationResources.h"

using namespace engine;

namespace {

class FxScene {
public:
    FxScene() {
        Log::SetEcho(false);
        Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
        Time::Reset(true);
        UiSystem::Get().SetScreenSize({1280, 720});
        scene_ = std::make_unique<Scene>();
        std::string error;
        auto canvas = Templates::Parse(R"({ "name": "ui", "components": [ { "type": "Canvas" } ],
            "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } })",
                                       "bench", &error);
        root_ = Templates::Instantiate(*canvas, scene_->Root());
    }
    void Update() {
        Input::BeginFrame();
        UiSystem::Get().ProcessInput(*scene_);
        scene_->TickFrame();
        UiSystem::Get().Layout(*scene_);
        scene_->EndFrame();
    }
    Node* root() { return root_; }

private:
    std::unique_ptr<Scene> scene_;
    Node* root_ = nullptr;
};

void BM_Bursts20x30_Update_goal300us(benchmark::State& state) {
    FxScene s;
    BownManager::inst().Init(s.root(), 0);
    for (int i = 0; i < 20; ++i) {
        Node* n = BownManager::inst().GetBown(1, {float(-500 + i * 50), 0, 0}, true);
        auto* effect = n ? n->GetComponent<SimpleBownEffect>() : nullptr;
        if (!effect) {
            state.SkipWithError("no burst template Bowns/bown1");
            return;
        }
        Ref<SimpleBownEffect> ref(effect);
        effect->OnPlayEnd = [ref] {  // play again at once, so all twenty keep going
            if (SimpleBownEffect* e = ref.Get()) e->PlayEff(e->node()->position());
        };
        effect->PlayEff(n->position());
    }
    s.Update();
    for (auto _ : state) s.Update();
    BownManager::ResetInstanceForTests();
}

// A looping animation of numbered frames past its first pass; `loads` gets the frame look-ups made after it.
void SecondPass(benchmark::State& state, size_t& loads) {
    FxScene s;
    SpriteFrameCache::Clear();
    Node* n = s.root()->CreateChild("ani");
    n->rect();
    auto* ani = n->AddComponent<ZelSpriteAnimationResources>();
    ani->resources_path = "Sprite/101/0";
    ani->Fps = 50;
    ani->IsLoop = true;
    int passes = 0;
    ani->OnPlayCompeleted = [&] { ++passes; };
    while (passes < 1) s.Update();  // the first pass looks every frame up once
    size_t before = SpriteFrameCache::LoadCount();
    for (auto _ : state) s.Update();
    loads = SpriteFrameCache::LoadCount() - before;
}

void BM_SpriteFramesSecondPass_Frame_goal50us(benchmark::State& state) {
    size_t loads = 0;
    SecondPass(state, loads);
}

void BM_SpriteFramesSecondPass_Loads_goal0ins(benchmark::State& state) {
    size_t loads = 0;
    SecondPass(state, loads);
    state.counters["figure_resource_loads"] = double(loads);
}

}  // namespace

BENCHMARK(BM_Bursts20x30_Update_goal300us)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteFramesSecondPass_Frame_goal50us)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteFramesSecondPass_Loads_goal0ins)->Iterations(600)->Unit(benchmark::kMicrosecond);
