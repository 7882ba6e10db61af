#pragma once
// The game's first scene as the benchmarks run it: SDL's off-screen video, the software renderer on a
// 1280 x 720 surface, the packaged resources and the virtual clock; and the app loop's frame without its
// wait, drawing only what changed, for the benchmarks that run frames as the game's window does.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/SoftRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

class OffscreenScene {
public:
    OffscreenScene() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_Init(SDL_INIT_VIDEO);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = std::make_unique<engine::SoftRenderer>(surface_);
        engine::Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
        engine::Time::Reset(true);
    }
    ~OffscreenScene() {
        scene_.reset();
        engine::UiSystem::Get().SetRenderer(nullptr);
        renderer_.reset();
        SDL_FreeSurface(surface_);
    }
    OffscreenScene(const OffscreenScene&) = delete;
    OffscreenScene& operator=(const OffscreenScene&) = delete;

    // Gives the UI this renderer (fresh raster and text caches) and instantiates `firstTemplate`.
    void Start(const char* firstTemplate) {
        engine::UiSystem::Get().SetRenderer(renderer_.get());
        engine::UiSystem::Get().SetScreenSize({1280, 720});
        scene_ = std::make_unique<engine::Scene>();
        engine::Templates::Instantiate(firstTemplate, scene_->Root());
    }

    // One frame of the app's loop, without its wait: input, tick, layout, and only what changed drawn and
    // presented.
    void ChangedFrame() {
        engine::UiSystem& ui = engine::UiSystem::Get();
        engine::Input::BeginFrame();
        ui.SetScreenSize(renderer_->OutputSize());
        ui.ProcessInput(*scene_);
        scene_->TickFrame();
        ui.Layout(*scene_);
        if (ui.NeedsRedraw() && ui.DrawChanged(*scene_, *renderer_, kBackground, shown_))
            renderer_->PresentRects(shown_);
        scene_->EndFrame();
    }

    engine::Scene& scene() { return *scene_; }
    engine::SoftRenderer& renderer() { return *renderer_; }

private:
    static constexpr engine::Color kBackground{0.99f, 0.95f, 0.85f, 1};
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<engine::SoftRenderer> renderer_;
    std::unique_ptr<engine::Scene> scene_;
    std::vector<engine::Rect> shown_;
};
