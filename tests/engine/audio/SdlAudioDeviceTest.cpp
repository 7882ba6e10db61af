// The SDL device on SDL's dummy driver: the game's real clips decode and play, 64 effects sound at once,
// the music track pauses and stops, a file that is not a sound fails once, cleanly, and what the audio
// callback puts out is the clip as libvorbisfile decodes it.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/DeferredAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Opens a device of its own for each test, with the packaged root set to the game's real
// resources. The device is held here and never made the current one, so the tests call it
// directly.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Resources::PackagedRoot();
        Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
        AudioDevice::SetCurrent(nullptr);  // only one device may hold SDL's audio
        std::string error;
        device = SdlAudioDevice::Open(true, &error);
        // Skipping in SetUp keeps the test body from running, so the bodies can use the device
        // without a null check. TearDown still runs and puts the root back.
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
        // The answer must be right straight after PlayEffect() and again after Stop(), with no
        // wait for the audio callback in between.
        EXPECT_TRUE(device->IsPlaying(id));
        device->Stop(id);
        EXPECT_FALSE(device->IsPlaying(id));
    }
}

TEST_F(SdlAudioDeviceTest, SixtyFourEffectsAtOnceThenOneIsDropped) {
    AudioClipPtr clip = device->LoadClip("sound/3");
    ASSERT_TRUE(clip);
    std::vector<PlayId> ids;
    // Takes every voice. The clip has to outlast this loop and the checks after it, or a voice
    // would come free and the extra effect below would find room.
    for (int i = 0; i < SdlAudioDevice::kMaxChannels; ++i) ids.push_back(device->PlayEffect(clip));
    for (PlayId id : ids) {
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(device->IsPlaying(id));
    }
    EXPECT_EQ(device->PlayEffect(clip), 0u);
    device->StopAll();
    for (PlayId id : ids) EXPECT_FALSE(device->IsPlaying(id));
    // StopAll() must make voices available again at once, not only stop their sound.
    EXPECT_NE(device->PlayEffect(clip), 0u);
}

// Listening without ears: the callback's output on the dummy driver, recorded, holds the effect exactly as
// libvorbisfile decodes it (after the silence before it started).
TEST_F(SdlAudioDeviceTest, CallbackPutsOutTheDecodedClip) {
    OggVorbis_File vf;
    auto file = std::filesystem::path(TINSU_SOURCE_DIR) / "resources/sound/2.ogg";
    // The decoder state is usable only if the open succeeded, so a failure has to end the test
    // here.
    ASSERT_EQ(ov_fopen(file.c_str(), &vf), 0);
    std::vector<int16_t> ref;
    char buf[4096];
    int link = 0;
    // The arguments ask for little-endian, 16-bit, signed samples. The result counts bytes, hence
    // half as many samples, and zero (the end) or a negative value (an error) stops the loop.
    for (long got; (got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &link)) > 0;)
        ref.insert(ref.end(), reinterpret_cast<int16_t*>(buf), reinterpret_cast<int16_t*>(buf) + got / 2);
    ov_clear(&vf);

    // The output is stereo and the reference is read as mono, so every reference sample needs two
    // places. The extra room is one and a half seconds of frames for the silence before the effect
    // is heard.
    std::vector<int16_t> heard(2 * (ref.size() + 3 * SdlAudioDevice::kFrequency / 2));
    // Recording starts before the effect does, so its first frames cannot be missed.
    device->Mixer().Record(heard.data(), heard.size());
    PlayId id = device->PlayEffect(device->LoadClip("sound/2"));
    ASSERT_NE(id, 0u);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (device->IsPlaying(id) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // real output: waits for the card
    ASSERT_FALSE(device->IsPlaying(id)) << "the effect never ended";
    // Takes the buffer away from the callback before the test reads it and before the vector goes
    // out of scope.
    device->Mixer().Record(nullptr, 0);
    size_t onset = 0;
    while (onset < heard.size() && heard[onset] == 0) ++onset;
    // The onset counts single samples, two to a frame, so it is halved before the clip's length in
    // frames is added.
    ASSERT_LT(onset / 2 + ref.size(), heard.size() / 2) << "not all of it was recorded";
    // The clip may itself begin with zeros, which look the same as the silence before it. Their
    // number is taken off the onset: if sound is first heard at frame 1000 and the clip's first
    // non-zero sample is number 40, the clip began at frame 960.
    size_t first = 0;
    while (ref[first] == 0) ++first;
    onset = onset / 2 - first;
    for (size_t i = 0; i < ref.size(); ++i) {
        ASSERT_EQ(heard[2 * (onset + i)], ref[i]) << "frame " << i;
        ASSERT_EQ(heard[2 * (onset + i) + 1], ref[i]) << "frame " << i;
    }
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
    // An id stands for one play, not for the clip: starting the same clip again gives a new id,
    // and the old one counts as finished.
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
    // Only this test leaves the real resources; TearDown restores the root saved in SetUp.
    Resources::SetPackagedRoot(dir.Path());
    AudioClipPtr bad = device->LoadClip("sound/bad");
    // Loading only finds the file and does not decode it, so a bad file still gives a clip and
    // fails when it is played.
    ASSERT_TRUE(bad);
    testsupport::LogCapture log;
    EXPECT_EQ(device->PlayEffect(bad), 0u);
    EXPECT_EQ(device->PlayEffect(bad), 0u);
    EXPECT_EQ(device->PlayMusic(bad), 0u);
    EXPECT_EQ(log.Count(LogType::Error, "sound/bad"), 2) << "one line for the effect, one for the music";
}

TEST(AudioDeviceDefault, OpenDefaultInstallsARealOrSilentDevice) {
    testsupport::LogCapture log;
    // Either outcome passes, so the test also works on a machine without audio. What must hold is
    // that the name and the log agree: a failed open leaves the silent device and exactly one
    // error.
    bool open = AudioDevice::OpenDefault(true);
    EXPECT_STREQ(AudioDevice::Current().Name(), open ? "sdl" : "silent");
    EXPECT_EQ(log.Count(LogType::Error), open ? 0 : 1);
    AudioDevice::SetCurrent(nullptr);
    // With no device set, Current() still has the silent one to return, so callers need no null
    // check.
    EXPECT_STREQ(AudioDevice::Current().Name(), "silent");
}

// The app's device opens only when the first sound plays: no audio thread before.
TEST(AudioDeviceDefault, OnFirstSoundOpensTheDeviceWhenASoundPlays) {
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
    // Asking about an unknown id and stopping everything must also work with nothing open, and
    // must not open anything.
    EXPECT_FALSE(deferred->IsPlaying(1));
    deferred->StopAll();
    EXPECT_FALSE(deferred->IsOpen());

    PlayId id = deferred->PlayEffect(clip);
    // The first play has tried to open the device by now. If that failed, plays return 0, and the
    // second one must not log the error again.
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
    // This test has no fixture, so it clears the device and restores the root itself.
    AudioDevice::SetCurrent(nullptr);
    Resources::SetPackagedRoot(saved);
}

}  // namespace
