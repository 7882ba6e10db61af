#pragma once
// Shared by the window tests: a scene with a window layer, templates in a temporary resources folder,
// and windows that write their hooks to one event list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "support/TempDir.h"
#include "ui/window/UIManager.h"
#include "ui/window/Window.h"
#include "ui/window/WindowManager.h"

namespace wintest {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class ProbeWindow : public Window {
public:
    virtual std::string tag() const = 0;
    int inits = 0;

protected:
    void DoInit() override {
        ++inits;
        Events().push_back(tag() + ".DoInit");
    }
    void DoShow() override { Events().push_back(tag() + ".DoShow"); }
    void DoHide() override { Events().push_back(tag() + ".DoHide"); }
    void DoTop() override { Events().push_back(tag() + ".DoTop"); }
};

// Fixture base: a fresh scene, fresh managers, and a resources folder tests can write templates into.
class WindowSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        engine::Time::Reset(true);
        savedRoot_ = engine::Resources::PackagedRoot();
        engine::Resources::SetPackagedRoot(dir_.Path());
        engine::Templates::ClearCache();
        WindowManager::ResetInstanceForTests();
        UIManager::ResetInstanceForTests();
    }
    void TearDown() override {
        WindowManager::ResetInstanceForTests();
        UIManager::ResetInstanceForTests();
        engine::Templates::ClearCache();
        engine::Resources::SetPackagedRoot(savedRoot_);
    }
    void WriteTemplate(const std::string& path, const std::string& json) {
        std::filesystem::path file = dir_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        testsupport::TempDir::Write(file, json);
    }

    testsupport::TempDir dir_;
    std::filesystem::path savedRoot_;
    engine::Scene scene;
};

}  // namespace wintest
