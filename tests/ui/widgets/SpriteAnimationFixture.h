#pragma once
// A scene on the virtual clock at 50 frames a second (one fixed step of 0.02 s a frame) with a temporary
// resources folder that tests fill with numbered frame templates.
#include <gtest/gtest.h>

#include <string>

#include "data/AssetsManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "support/TempDir.h"
#include "ui/widgets/SpriteFrameCache.h"

namespace animtest {

class SpriteAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset(true);
        engine::Time::SetTargetFrame(50);
        saved_ = engine::Resources::PackagedRoot();
        engine::Resources::SetPackagedRoot(dir_.Path());
        engine::Templates::ClearCache();
        AssetsManager::ResetInstanceForTests();
        SpriteFrameCache::Clear();
        scene.StepFrame();  // the clock's first frame has no elapsed time; from here each frame is one step
    }
    void TearDown() override {
        SpriteFrameCache::Clear();
        engine::Templates::ClearCache();
        AssetsManager::ResetInstanceForTests();
        engine::Resources::SetPackagedRoot(saved_);
        engine::Time::SetTargetFrame(60);
    }
    // "<prefix>NN.json" whose SpriteRenderer shows "pic<prefix>NN" for each of `numbers`.
    void WriteFrames(const std::string& prefix, std::initializer_list<std::string> numbers) {
        for (const std::string& n : numbers) WriteFrame(prefix + n, "pic/" + prefix + n);
    }
    void WriteFrame(const std::string& path, const std::string& sprite) {
        Write(path, R"({ "name": "f", "components": [ { "type": "SpriteRenderer", "sprite": ")" + sprite +
                        R"(" } ] })");
    }
    void Write(const std::string& path, const std::string& json) {
        std::filesystem::path file = dir_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        testsupport::TempDir::Write(file, json);
    }
    template <class T>
    T* Make() {
        // A new name each time: a frame rate without a period is said once per node for the whole process.
        static int made = 0;
        engine::Node* n = scene.CreateNode("ani" + std::to_string(++made));
        img = n->AddComponent<engine::Image>();
        return n->AddComponent<T>();
    }

    testsupport::TempDir dir_;
    std::filesystem::path saved_;
    engine::Scene scene;
    engine::Image* img = nullptr;
};

}  // namespace animtest
