/*
 * Replaces the engine's process-wide clock, asset roots, preferences and devices before each test,
 * then builds a scene on top of them. Tests act through a manager and read the outcome from the
 * `audio` and `vibration` recorders. The engine owns both recorders; the fixture keeps plain
 * pointers, valid until TearDown or until a test installs another device. Derived fixtures that
 * override TearDown must call this one last.
 */
#pragma once
// A scene on the virtual clock with the game's real clips, a recording audio device, a recording vibration
// and empty stored preferences, for the sound and vibration managers' tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/device/RecordingVibration.h"
#include "engine/device/Vibration.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset(true);
        engine::Resources::SetPackagedRoot(std::string(TINSU_SOURCE_DIR) + "/resources");
        engine::Resources::SetBundleRoot({});
        engine::Prefs::Instance().DeleteAll();
        auto rec = std::make_unique<engine::RecordingAudioDevice>();
        audio = rec.get();
        engine::AudioDevice::SetCurrent(std::move(rec));
        auto vib = std::make_unique<engine::RecordingVibration>();
        vibration = vib.get();
        engine::Vibration::SetCurrent(std::move(vib));
        scene = std::make_unique<engine::Scene>();
        scene->StepFrame();
    }
    void TearDown() override {
        // The scene goes first, while the devices its components may use are still installed.
        scene.reset();
        engine::AudioDevice::SetCurrent(nullptr);
        engine::Vibration::SetCurrent(nullptr);
        engine::Prefs::Instance().DeleteAll();
    }

    // Parses an inline template and returns a live copy. Bad JSON fails the test without stopping
    // it and gives null, so callers must check.
    engine::Node* Build(const std::string& json) {
        std::string error;
        auto tree = engine::Templates::Parse(json, "inline", &error);
        EXPECT_TRUE(tree) << error;
        return tree ? engine::Templates::Instantiate(*tree, nullptr) : nullptr;
    }

    engine::RecordingAudioDevice* audio = nullptr;
    engine::RecordingVibration* vibration = nullptr;
    std::unique_ptr<engine::Scene> scene;
};
