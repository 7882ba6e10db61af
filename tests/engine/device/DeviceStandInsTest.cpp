/*
 * Tests three small device services: vibration and screen capture, each behind a replaceable
 * current backend, and quitting as a static flag. Passing null to SetCurrent brings back a default
 * backend, which for both services is a recording one. This state outlives a test, so tests put
 * back what they changed.
 */
#include <gtest/gtest.h>

#include "engine/device/DesktopScreenCapture.h"
#include "engine/device/Quit.h"
#include "engine/device/RecordingScreenCapture.h"
#include "engine/device/RecordingVibration.h"
#include "support/LogCapture.h"

using namespace engine;

TEST(DeviceStandIns, CurrentBackendsCanBeReplacedAndReset) {
    auto vib = std::make_unique<RecordingVibration>();
    RecordingVibration* v = vib.get();
    Vibration::SetCurrent(std::move(vib));
    Vibration::Current().Vibrate();
    Vibration::Current().Vibrate();
    EXPECT_EQ(v->Count(), 2);
    Vibration::SetCurrent(nullptr);
    // v may point to a destroyed object by now, so only its address is compared.
    EXPECT_NE(&Vibration::Current(), static_cast<Vibration*>(v));
    EXPECT_NE(dynamic_cast<RecordingVibration*>(&Vibration::Current()), nullptr);

    auto* rec = dynamic_cast<RecordingScreenCapture*>(&ScreenCapture::Current());
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(ScreenCapture::Current().Capture("shot.png"));
    ASSERT_EQ(rec->Files().size(), 1u);
    EXPECT_EQ(rec->Files()[0], "shot.png");
    ScreenCapture::SetCurrent(nullptr);
}

TEST(DeviceStandIns, DesktopCaptureUsesTheAppsFunctionAndFailsWithoutOne) {
    testsupport::LogCapture log;
    DesktopScreenCapture capture;
    EXPECT_FALSE(capture.Capture("a.png"));
    // Without a function the capture returns false and logs one warning that names the file.
    EXPECT_EQ(log.Count(LogType::Warning, "a.png"), 1);
    std::filesystem::path asked;
    capture.SetCaptureFunction([&](const std::filesystem::path& p) {
        asked = p;
        return true;
    });
    EXPECT_TRUE(capture.Capture("b.png"));
    EXPECT_EQ(asked, "b.png");
}

TEST(DeviceStandIns, QuitRequestIsAFlagTheLoopReads) {
    Quit::Reset();
    EXPECT_FALSE(Quit::IsQuitRequested());
    Quit::RequestQuit();
    EXPECT_TRUE(Quit::IsQuitRequested());
    Quit::Reset();
    EXPECT_FALSE(Quit::IsQuitRequested());
}
