#pragma once
// TestShare: a test screen for the share paths, two buttons 120 units high built under its node (which
// must sit on a canvas). The first logs "xxxxxxx" and shares the test message; the second logs the data
// folder, saves a screenshot as "test.png" there and, one frame later, shares the test message with that
// picture's path. Not part of the game's screens. Main thread only.
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class TestShare : public engine::Component {
public:
    static constexpr const char* kTitle = "测试分享";
    static constexpr const char* kContent = "这里是内容";
    static constexpr const char* kLink = "https://play.google.com/store/apps/details?id=com.tinsu.memory";

    void ShareText();
    void ShareScreenshot();

protected:
    void Awake() override;

private:
    engine::Routine ShareNextFrame(std::string imagePath);
};
