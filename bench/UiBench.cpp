// UI benchmarks: a 200-widget window at 1280 x 720 on the SDL software renderer (headless), split into
// its frame phases; a frame of 100 unchanged labels (the text cache at work); hit testing one tap.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SoftRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// The floating-point ratio keeps fractions of a microsecond, so short phases are not cut to zero
// before they are summed.
double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Builds the template JSON of one node by pasting strings. The rect hangs from the parent's top
// left corner, and y is given downwards and negated for the template: y 420 becomes "pos" -420.
// `comps` and `kids` must already be comma-separated JSON objects; nothing is escaped, so a quote
// in `name` would break the parse.
std::string Box(const std::string& name, float x, float y, float w, float h, const std::string& comps,
                const std::string& kids = "") {
    return "{ \"name\": \"" + name +
           "\", \"rect\": { \"anchorMin\": [0, 1], \"anchorMax\": [0, 1], \"pivot\": [0, 1], " +
           "\"pos\": [" + std::to_string(x) + ", " + std::to_string(-y) + "], \"size\": [" +
           std::to_string(w) + ", " + std::to_string(h) + "] }, \"components\": [ " + comps +
           " ], \"children\": [ " + kids + " ] }";
}

// A window of `labels` labels, `images` pictures and `buttons` buttons (each with a caption) in a grid.
Node* BuildWindow(Scene& scene, int labels, int images, int buttons) {
    std::string kids;
    int i = 0;
    // Puts a comma before every node but the first and moves on the widget index that `at` reads,
    // so `at` has to run before `add` for each widget.
    auto add = [&](const std::string& node) {
        if (!kids.empty()) kids += ",";
        kids += node;
        ++i;
    };
    // Cells are 118 x 80 in rows of 16. Widget 80 lands in column 0 of row 5, at (20, 420). With
    // 200 widgets the last row is 12, which starts at y 980 and ends at 1050, still inside the
    // 1080 design height.
    auto at = [&](float& x, float& y) {
        x = 20.0f + float(i % 16) * 118;
        y = 20.0f + float(i / 16) * 80;
    };
    float x, y;
    for (int k = 0; k < labels; ++k) {
        at(x, y);
        add(Box("l" + std::to_string(k), x, y, 110, 70,
                R"({ "type": "Text", "fontSize": 28, "alignment": "MiddleCenter", "text": "Label )" +
                    std::to_string(k) + "\" }"));
    }
    for (int k = 0; k < images; ++k) {
        at(x, y);
        // Odd k takes an animal and even k a food, numbered k % 10 + 1, so the pictures cycle
        // through ten sprites: food/1, animal/2, food/3 and so on.
        add(Box("i" + std::to_string(k), x, y, 70, 70,
                R"({ "type": "Image", "sprite": ")" + std::string(k % 2 ? "animal/" : "food/") +
                    std::to_string(k % 10 + 1) + R"(", "preserveAspect": true })"));
    }
    // Buttons come last, so with 80 labels and 80 pictures the first one is widget 160. The hit
    // test's tap point relies on this order.
    for (int k = 0; k < buttons; ++k) {
        at(x, y);
        add(Box(
            "b" + std::to_string(k), x, y, 110, 70,
            R"({ "type": "Image", "color": "#ff9f43", "cornerRadius": 16 }, { "type": "Button" })",
            Box("t", 0, 0, 110, 70,
                R"({ "type": "Text", "fontSize": 26, "alignment": "MiddleCenter", "color": "#ffffff", "text": "OK" })")));
    }
    std::string json = R"({ "name": "window", "components": [ { "type": "Canvas" },
        { "type": "CanvasScaler", "referenceResolution": [1920, 1080] } ], "children": [ )" +
                       Box("bg", 0, 0, 1920, 1080, R"({ "type": "Image", "color": "#dff3ff" })") + "," +
                       kids + " ] }";
    std::string error;
    auto tree = Templates::Parse(json, "bench", &error);
    if (!tree) {
        Log::Error("bench window: " + error);
        return nullptr;
    }
    // The tree moves into the scene, so the returned pointer is good only while the scene keeps
    // that node.
    return scene.Root()->AddChild(std::move(tree));
}

// The surface is declared before the renderer because the renderer is built on it. Teardown runs
// the other way: the UI lets go of the renderer, then the renderer goes, then the surface.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    std::unique_ptr<SoftRenderer> renderer = std::make_unique<SoftRenderer>(surface);
    ~SoftwareTarget() {
        UiSystem::Get().SetRenderer(nullptr);
        renderer.reset();
        if (surface) SDL_FreeSurface(surface);
    }
};

// The UI, input and clock are shared by all benchmarks in the process, so each starts by resetting
// them. The UI is left pointing at `r`, which must be detached before it is destroyed.
void Prepare(Renderer& r) {
    Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
    Time::Reset(true);
    Input::Reset();
    UiSystem& ui = UiSystem::Get();
    ui.Reset();
    ui.SetRenderer(&r);
    ui.SetScreenSize(r.OutputSize());
}

// 80 labels, 80 pictures and 40 buttons; one picture moves every frame, as a running tween would.
void BM_UiFrame200Widgets_goal2000us(benchmark::State& state) {
    // Declared before the scene so that it is destroyed after it.
    SoftwareTarget target;
    Prepare(*target.renderer);
    Scene scene;
    Node* w = BuildWindow(scene, 80, 80, 40);
    if (!w) {
        state.SkipWithError("window did not build");
        return;
    }
    UiSystem& ui = UiSystem::Get();
    Node* moving = w->Find("i0");
    double update = 0, layout = 0, draw = 0;
    // Times three phases: input and tick, layout, then clear, full draw and present. EndFrame
    // falls after the last reading, so it counts in the benchmark's total but in none of the three
    // figures.
    auto frame = [&](bool measure) {
        auto t0 = Clock::now();
        Input::BeginFrame();
        ui.ProcessInput(scene);
        scene.TickFrame();
        auto t1 = Clock::now();
        ui.Layout(scene);
        auto t2 = Clock::now();
        target.renderer->Clear({1, 1, 1, 1});
        ui.Draw(scene, *target.renderer);
        target.renderer->Present();
        auto t3 = Clock::now();
        scene.EndFrame();
        if (measure) {
            update += Micros(t1 - t0);
            layout += Micros(t2 - t1);
            draw += Micros(t3 - t2);
        }
    };
    for (int i = 0; i < 5; ++i) frame(false);  // pictures rasterised, labels rendered
    float step = 0;
    for (auto _ : state) {
        // x runs from 20 up to just under 220 in steps of 3, then wraps.
        moving->SetLocalPosition({20 + std::fmod(step += 3, 200.0f), -1000, 0});
        frame(true);
    }
    double n = double(state.iterations());
    state.counters["figure_update_us"] = update / n;
    state.counters["figure_layout_us"] = layout / n;
    state.counters["figure_draw_us"] = draw / n;
}
BENCHMARK(BM_UiFrame200Widgets_goal2000us)->Unit(benchmark::kMicrosecond);

// The UI's own cost of a frame that shows 100 labels which did not change: layout, the draw walk and
// the label cache (drawn into a recording renderer, so no pixels are counted).
void BM_UnchangedLabels100_goal100us(benchmark::State& state) {
    RecordingRenderer r({1280, 720});
    r.SetRecording(false);
    Prepare(r);
    Scene scene;
    if (!BuildWindow(scene, 100, 0, 0)) {
        state.SkipWithError("window did not build");
        return;
    }
    UiSystem& ui = UiSystem::Get();
    // Fills the label cache before the render count is read below.
    for (int i = 0; i < 3; ++i) {
        ui.Layout(scene);
        ui.Draw(scene, r);
    }
    int renders = ui.Texts().RenderCount();
    for (auto _ : state) {
        ui.Layout(scene);
        ui.Draw(scene, r);
    }
    // Labels rendered during the timed loop only; 0 means the cache served every one.
    state.counters["figure_renders"] = ui.Texts().RenderCount() - renders;
    // And when nothing changed the app skips drawing: what is left is the layout pass and its fingerprint.
    auto t0 = Clock::now();
    int idle = 0;
    for (int i = 0; i < 200; ++i) {
        ui.Layout(scene);
        idle += ui.NeedsRedraw() ? 1 : 0;
    }
    state.counters["figure_idle_frame_us"] = Micros(Clock::now() - t0) / 200;
    state.counters["figure_idle_redraws"] = idle;
    UiSystem::Get().SetRenderer(nullptr);
}
BENCHMARK(BM_UnchangedLabels100_goal100us)->Unit(benchmark::kMicrosecond);

// Which of 200 widgets a tap lands on (the frame walk the raycast needs included).
void BM_HitTestTap200Widgets_goal20us(benchmark::State& state) {
    RecordingRenderer r({1280, 720});
    r.SetRecording(false);
    Prepare(r);
    Scene scene;
    if (!BuildWindow(scene, 80, 80, 40)) {
        state.SkipWithError("window did not build");
        return;
    }
    UiSystem& ui = UiSystem::Get();
    ui.Layout(scene);
    std::vector<RaycastResult> hits;
    // Column 5 of row 11 is widget 181, button b21. Its cell starts at (610, 900) and is 110 x 70,
    // so the tap at (660, 930) is inside it.
    Vec2 tap = ui.DesignToScreen({20 + 118 * 5 + 50, 20 + 80 * 11 + 30});  // on a button's caption
    for (auto _ : state) {
        ui.RaycastAll(scene, tap, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["figure_hits"] = double(hits.size());
    UiSystem::Get().SetRenderer(nullptr);
}
BENCHMARK(BM_HitTestTap200Widgets_goal20us)->Unit(benchmark::kMicrosecond);

}  // namespace
