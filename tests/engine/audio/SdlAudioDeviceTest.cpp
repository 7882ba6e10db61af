// The SDL2_mixer device on SDL's dummy driver: the game's real clips decode and play, busy channels grow,
// the music track pauses and stops, and a file that is not a sound fails once, cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/DeferredAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Resources::PackagedRoot();
        Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
        AudioDevice::SetCurrent(nullptr);  // only one device may hold the mixer
        std::string error;
        device = SdlAudioDevice::Open(true, &error);
        if (!device) GTEST_SKIP() << "no SDL audio here: " << error;
    }
    void TearDown() override {
        device.reset();
        Resources::SetPackagedRoot(saved_);
    }

    std::filesystem::path saved_;
    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, EveryGameClipPlaysAndStops) {
    for (const char* path : {"sound/0", "sound/1", "sound/2", "sound/3", "sound/4"}) {
        SCOPED_TRACE(path);
        AudioClipPtr clip = device->LoadClip(path);
        ASSERT_TRUE(clip);
        PlayId id = device->PlayEffect(clip, 0.8f);
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(device->IsPlaying(id));
        device->Stop(id);
        EXPECT_FALSE(device->IsPlaying(id));
    }
}

TEST_F(SdlAudioDeviceTest, OverlappingEffectsGetMoreChannels) {
    AudioClipPtr clip = device->LoadClip("sound/3");
    ASSERT_TRUE(clip);
    int start = device->ChannelCount();
    std::vector<PlayId> ids;
    for (int i = 0; i < start + 4; ++i) ids.push_back(device->PlayEffect(clip));
    EXPECT_GT(device->ChannelCount(), start);
    for (PlayId id : ids) {
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(device->IsPlaying(id));
    }
    device->StopAll();
    for (PlayId id : ids) EXPECT_FALSE(device->IsPlaying(id));
}

TEST_F(SdlAudioDeviceTest, MusicTrackPausesResumesAndStops) {
    AudioClipPtr track = device->LoadClip("sound/bgm0");
    ASSERT_TRUE(track);
    PlayId id = device->PlayMusic(track, true, 0.5f);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(device->MusicId(), id);
    EXPECT_TRUE(device->IsMusicPlaying());
    device->PauseMusic();
    EXPECT_FALSE(device->IsPlaying(id));
    device->ResumeMusic();
    EXPECT_TRUE(device->IsPlaying(id));
    PlayId again = device->PlayMusic(track);
    EXPECT_FALSE(device->IsPlaying(id)) << "the new track replaced it";
    EXPECT_TRUE(device->IsPlaying(again));
    device->StopMusic();
    EXPECT_FALSE(device->IsMusicPlaying());
}

TEST_F(SdlAudioDeviceTest, AFileThatIsNotASoundFailsOnce) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "sound");
    testsupport::TempDir::Write(dir / "sound/bad.ogg", "this is not an ogg file");
    Resources::SetPackagedRoot(dir.Path());
    AudioClipPtr bad = device->LoadClip("sound/bad");
    ASSERT_TRUE(bad);
    testsupport::LogCapture log;
    EXPECT_EQ(device->PlayEffect(bad), 0u);
    EXPECT_EQ(device->PlayEffect(bad), 0u);
    EXPECT_EQ(device->PlayMusic(bad), 0u);
    EXPECT_EQ(log.Count(LogType::Error, "sound/bad"), 2) << "one line for the effect, one for the music";
}

TEST(AudioDeviceDefault, OpenDefaultInstallsARealOrSilentDevice) {
    testsupport::LogCapture log;
    bool open = AudioDevice::OpenDefault(true);
    EXPECT_STREQ(AudioDevice::Current().Name(), open ? "sdl" : "silent");
    EXPECT_EQ(log.Count(LogType::Error), open ? 0 : 1);
    AudioDevice::SetCurrent(nullptr);
    EXPECT_STREQ(AudioDevice::Current().Name(), "silent");
}

// The app's device opens the mixer only when the first sound plays: no audio thread before.
TEST(AudioDeviceDefault, OnFirstSoundOpensTheMixerWhenASoundPlays) {
    auto saved = Resources::PackagedRoot();
    Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
    testsupport::LogCapture log;
    AudioDevice::OpenOnFirstSound(true);
    auto* deferred = dynamic_cast<DeferredAudioDevice*>(&AudioDevice::Current());
    ASSERT_NE(deferred, nullptr);
    EXPECT_STREQ(deferred->Name(), "sdl");
    AudioClipPtr clip = deferred->LoadClip("sound/2");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(deferred->IsOpen()) << "loading a clip opens nothing";
    EXPECT_FALSE(deferred->IsPlaying(1));
    deferred->StopAll();
    EXPECT_FALSE(deferred->IsOpen());

    PlayId id = deferred->PlayEffect(clip);
    if (deferred->IsOpen()) {
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(deferred->IsPlaying(id));
        deferred->Stop(id);
        EXPECT_FALSE(deferred->IsPlaying(id));
        EXPECT_EQ(log.Count(LogType::Error), 0);
    } else {
        EXPECT_EQ(id, 0u);
        EXPECT_EQ(deferred->PlayEffect(clip), 0u);
        EXPECT_EQ(log.Count(LogType::Error), 1) << "no device: said once";
    }
    AudioDevice::SetCurrent(nullptr);
    Resources::SetPackagedRoot(saved);
}

}  // namespace
