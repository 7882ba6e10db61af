#pragma once
// UI tests on the software compositor: a 320 x 180 window of the packaged pictures, frames drawn as the
// app draws them (only what changed), and its pixels to compare.
#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/assets/Resources.h"
#include "engine/render/SoftRenderer.h"

namespace uitest {

inline const engine::Color kGround{0.99f, 0.95f, 0.85f, 1};

class SoftUiTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        saved_ = engine::Resources::PackagedRoot();
        engine::Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
        soft_ = std::make_unique<engine::SoftRenderer>(surface_);
        ui().SetRenderer(soft_.get());
        ui().SetScreenSize({320, 180});
    }
    void TearDown() override {
        ui().SetRenderer(nullptr);
        soft_.reset();
        SDL_FreeSurface(surface_);
        engine::Resources::SetPackagedRoot(saved_);
        UiTest::TearDown();
    }
    engine::Node* Window(const std::string& children) {
        return Load(R"({ "name": "ui", "components": [ { "type": "Canvas" },
                         { "type": "CanvasScaler", "referenceResolution": [320, 180] } ],
                         "children": [ )" +
                    children + " ] }");
    }
    std::vector<Uint32> Pixels() const {
        std::vector<Uint32> out(size_t(surface_->w) * surface_->h);
        for (int y = 0; y < surface_->h; ++y)
            std::memcpy(out.data() + size_t(y) * surface_->w,
                        static_cast<const Uint8*>(surface_->pixels) + size_t(y) * surface_->pitch,
                        size_t(surface_->w) * 4);
        for (Uint32& p : out) p &= 0xFFFFFF;
        return out;
    }
    // One app frame drawing only what changed; the area drawn, or -1 when nothing was.
    float ChangedFrame() {
        engine::Input::BeginFrame();
        ui().ProcessInput(scene_);
        scene_.TickFrame();
        ui().Layout(scene_);
        std::vector<engine::Rect> shown;
        bool drew = ui().DrawChanged(scene_, *soft_, kGround, shown);
        float area = 0;
        for (const engine::Rect& r : shown) area += r.w * r.h;
        return drew ? area : -1;
    }
    // The same frame drawn whole, over what the partial redraw left.
    std::vector<Uint32> Whole() {
        ui().SetDirty();
        std::vector<engine::Rect> shown;
        ui().DrawChanged(scene_, *soft_, kGround, shown);
        return Pixels();
    }

    std::filesystem::path saved_;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<engine::SoftRenderer> soft_;
};

inline std::string Picture(const std::string& sprite, const std::string& extra = "") {
    return R"({ "type": "Image", "sprite": ")" + sprite + "\"" + extra + " }";
}

}  // namespace uitest
