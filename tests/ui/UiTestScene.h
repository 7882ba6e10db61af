#pragma once
// A scene with a 1920 x 1080 canvas on the virtual clock, for tests that tap through the real input
// path (Input, the event system's hit testing). Design point (x, y) has the origin at the top left,
// y down, one design unit per pixel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

class UiTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset(true);
        engine::Input::Reset();
        engine::UiSystem::Get().Reset();
        engine::UiSystem::Get().SetScreenSize({1920, 1080});
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::UiSystem::Get().Reset();
    }

    // A copy of an inline template under `parent` (the scene root when null).
    engine::Node* Build(const std::string& json, engine::Node* parent = nullptr) {
        std::string error;
        auto tree = engine::Templates::Parse(json, "inline", &error);
        EXPECT_TRUE(tree) << error;
        return tree ? engine::Templates::Instantiate(*tree, parent) : nullptr;
    }

    // One frame as the app runs it, with the pointer events pushed before it.
    void Frame() {
        engine::Input::BeginFrame();
        engine::UiSystem& ui = engine::UiSystem::Get();
        ui.ProcessInput(scene);
        scene.TickFrame();
        ui.Layout(scene);
        scene.EndFrame();
    }
    void Press(engine::Vec2 p) {
        engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Down, p);
        Frame();
    }
    void Move(engine::Vec2 p) {
        engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Move, p);
        Frame();
    }
    void Release(engine::Vec2 p) {
        engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Up, p);
        Frame();
    }
    void Tap(engine::Vec2 p) {
        Press(p);
        Release(p);
    }

    engine::Scene scene;
};

}  // namespace uitest
