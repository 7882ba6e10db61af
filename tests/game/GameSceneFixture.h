#pragma once
// A small scene on the virtual clock for the memory game's tests: packaged resources from the source tree,
// a fresh template cache, and a way to build a node tree from inline template text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"

class GameSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetTargetFrame(60);  // other suites may leave another rate behind
        engine::Time::Reset(true);
        engine::Random::Seed(7);
        engine::Resources::SetPackagedRoot(std::string(TINSU_SOURCE_DIR) + "/resources");
        engine::Resources::SetBundleRoot({});
        engine::Templates::ClearCache();
        scene = std::make_unique<engine::Scene>();
    }
    void TearDown() override {
        scene.reset();
        engine::Templates::ClearCache();
    }

    // Parses `json` and hangs the tree under the scene root (or `parent`); fails the test on a bad template.
    engine::Node* Build(std::string_view json, engine::Node* parent = nullptr) {
        std::string error;
        auto tree = engine::Templates::Parse(json, "inline", &error);
        EXPECT_TRUE(tree) << error;
        if (!tree) return nullptr;
        return (parent ? parent : scene->Root())->AddChild(std::move(tree));
    }

    std::unique_ptr<engine::Scene> scene;
};
