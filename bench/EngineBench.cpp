// Engine layer benchmarks: the frame loop over many nodes and copying an object template.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// A little work per frame and per fixed step, like a countdown or a spinning star.
struct Spinner : Component {
    float angle = 0;
    // Turns 90 degrees a second and wraps below 360: 359 plus a step of 1.5 becomes 0.5.
    void Update() override { angle = std::fmod(angle + 90.0f * Time::deltaTime(), 360.0f); }
    // No wrap here; the next Update brings the angle back into range.
    void FixedUpdate() override { angle += 0.001f; }
};

struct Counter : Component {
    int ticks = 0;
    float remaining = 60;
    void Update() override { ++ticks; }
    void FixedUpdate() override { remaining -= Time::fixedDeltaTime(); }
};

// The initialiser runs with the program's globals, ahead of the benchmarks, so both type names are
// registered by the time the template's JSON uses them.
const bool kRegistered = [] {
    RegisterComponent<Spinner>("BenchSpinner", [](auto& t) { t.Field("angle", &Spinner::angle); });
    RegisterComponent<Counter>("BenchCounter", [](auto& t) { t.Field("remaining", &Counter::remaining); });
    return true;
}();

void BM_FrameWith1000Nodes_goal100nsPerNode(benchmark::State& state) {
    Time::Reset(true);
    Scene scene;
    // Also the divisor of the per-node figure, so changing it keeps that figure comparable.
    const int kNodes = 1000;
    Node* parent = scene.CreateNode("many");
    for (int i = 0; i < kNodes; ++i) {
        Node* n = parent->CreateChild("n" + std::to_string(i));
        n->AddComponent<Spinner>();
        n->AddComponent<Counter>();
    }
    // Two frames run untimed, which keeps the new nodes' first-frame work out of the measurement.
    scene.StepFrames(2);
    for (auto _ : state) scene.StepFrame();
    // Seconds per node per frame; the table prints it in ns.
    state.counters["seconds_per_item"] = benchmark::Counter(double(state.iterations()) * kNodes,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * kNodes);
}

void BM_CopyTemplateOf50Nodes_goal200us(benchmark::State& state) {
    Time::Reset(true);
    Scene scene;
    std::string json = R"({ "name": "board", "rect": { "size": [1600, 900] }, "children": [)";
    // 49 children and the root make the 50 nodes.
    for (int i = 0; i < 49; ++i) {
        if (i) json += ",";
        json += R"({ "name": "c)" + std::to_string(i) +
                R"(", "rect": { "pos": [10, 20], "size": [200, 260] }, "components": [ { "type": "BenchSpinner", "angle": 5 }, { "type": "BenchCounter" } ] })";
    }
    json += "] }";
    std::string error;
    // Parsed once, outside the loop; a parse error ends the benchmark with its message.
    auto tree = Templates::Parse(json, "bench", &error);
    if (!tree) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        Node* copy = Templates::Instantiate(*tree, nullptr);
        benchmark::DoNotOptimize(copy);
        // Clean-up happens with the timer paused, so the figure covers Instantiate. Each copy is
        // destroyed and a frame run before the next is made, or copies would pile up in memory.
        state.PauseTiming();
        Node::Destroy(copy);
        scene.StepFrame();
        state.ResumeTiming();
    }
}

}  // namespace

// The time column is for a whole frame: 100 us there over 1000 nodes is the goal of 100 ns each.
BENCHMARK(BM_FrameWith1000Nodes_goal100nsPerNode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyTemplateOf50Nodes_goal200us)->Unit(benchmark::kMicrosecond);
