#pragma once
// A small UI scene for tests: a root canvas of 1920 x 1080 design units on a 1920 x 1080 recording
// renderer (one design unit a pixel, design y down = screen y down), on the virtual clock. Trees come
// from inline JSON templates; frames run the app loop's order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetTargetFrame(60);  // the rate survives a reset: another suite may leave its own
        engine::Time::Reset(true);
        engine::Input::Reset();
        ui().Reset();
        ui().SetRenderer(&renderer_);
        ui().SetScreenSize({1920, 1080});
    }
    void TearDown() override {
        ui().SetRenderer(nullptr);
        ui().Reset();
        engine::Input::Reset();
    }

    static engine::UiSystem& ui() { return engine::UiSystem::Get(); }

    // Adds the tree of an inline template under the scene root (or `parent`).
    engine::Node* Load(const std::string& json, engine::Node* parent = nullptr) {
        std::string error;
        auto tree = engine::Templates::Parse(json, "test", &error);
        EXPECT_TRUE(tree) << error;
        if (!tree) return nullptr;
        return (parent ? parent : scene_.Root())->AddChild(std::move(tree));
    }
    // A root canvas at 1920 x 1080 with the given children (a JSON array's contents).
    engine::Node* LoadCanvas(const std::string& children) {
        return Load(R"({ "name": "ui", "components": [ { "type": "Canvas" },
                         { "type": "CanvasScaler", "referenceResolution": [1920, 1080] } ],
                         "children": [ )" +
                    children + " ] }");
    }
    engine::Node* Find(const std::string& path) { return scene_.Find(path); }

    // One frame as the app runs it.
    void Frame() {
        engine::Input::BeginFrame();
        ui().ProcessInput(scene_);
        scene_.TickFrame();
        ui().Layout(scene_);
        renderer_.Clear({0, 0, 0, 1});
        ui().Draw(scene_, renderer_);
        scene_.EndFrame();
    }
    // The part of a frame before drawing (where the app asks NeedsRedraw), and the rest of it.
    void FrameUntilDraw() {
        engine::Input::BeginFrame();
        ui().ProcessInput(scene_);
        scene_.TickFrame();
        ui().Layout(scene_);
    }
    void FrameFromDraw() {
        renderer_.Clear({0, 0, 0, 1});
        ui().Draw(scene_, renderer_);
        scene_.EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Pointer input in screen pixels, taking effect in the next frame.
    void Down(engine::Vec2 p, int id = engine::Input::kMouse) {
        engine::Input::PushPointer(id, engine::PointerPhase::Down, p);
    }
    void Move(engine::Vec2 p, int id = engine::Input::kMouse) {
        engine::Input::PushPointer(id, engine::PointerPhase::Move, p);
    }
    void Up(engine::Vec2 p, int id = engine::Input::kMouse) {
        engine::Input::PushPointer(id, engine::PointerPhase::Up, p);
    }
    void Tap(engine::Vec2 p) {
        Down(p);
        Up(p);
        Frame();
    }

    engine::RecordingRenderer renderer_{{1920, 1080}};
    engine::Scene scene_;
};

}  // namespace uitest
