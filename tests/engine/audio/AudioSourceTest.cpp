// Clips and audio sources on the recording device: clip lookup and caching, sources that free up when
// their clip has run out on the virtual clock, looping sources as the music track, and template fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Gives each test a fresh recording device, installed as the current one, and a new scene whose
// steps move the clock. Sources in the scene play on that device, and the tests read back what it
// was asked to do.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The roots outlive the fixture, so the old ones are kept here and put back in TearDown.
        savedPackaged_ = Resources::PackagedRoot();
        savedBundle_ = Resources::BundleRoot();
        std::filesystem::create_directories(dir_ / "packaged/sound");
        std::filesystem::create_directories(dir_ / "bundle/sound");
        testsupport::TempDir::Write(dir_ / "packaged/sound/0.ogg", "not decoded by the recording device");
        testsupport::TempDir::Write(dir_ / "packaged/sound/bgm0.ogg", "x");
        // Only the bundle has this clip, and with another extension, so finding it takes both the
        // fallback folder and the second file type.
        testsupport::TempDir::Write(dir_ / "bundle/sound/7.wav", "x");
        Resources::SetPackagedRoot(dir_ / "packaged");
        Resources::SetBundleRoot(dir_ / "bundle");
        Time::Reset(true);
        auto rec = std::make_unique<RecordingAudioDevice>();
        // The raw pointer is taken before the move, because AudioDevice owns the device from then
        // on. It stays valid until TearDown clears the current device.
        device = rec.get();
        AudioDevice::SetCurrent(std::move(rec));
        scene = std::make_unique<Scene>();
        scene->StepFrame();
    }
    void TearDown() override {
        // The scene goes first, so its sources are torn down while the device they played on is
        // still there.
        scene.reset();
        AudioDevice::SetCurrent(nullptr);
        Resources::SetPackagedRoot(savedPackaged_);
        Resources::SetBundleRoot(savedBundle_);
    }

    testsupport::TempDir dir_;
    std::filesystem::path savedPackaged_, savedBundle_;
    RecordingAudioDevice* device = nullptr;
    std::unique_ptr<Scene> scene;
};

TEST_F(AudioSourceTest, ClipsAreFoundPackagedThenInTheBundleAndCached) {
    AudioClipPtr a = device->LoadClip("sound/0");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->path(), "sound/0");
    EXPECT_EQ(a->file().filename(), "0.ogg");
    EXPECT_EQ(device->LoadClip("sound/0"), a) << "one clip per path";
    AudioClipPtr b = device->LoadClip("sound/7");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->file().extension(), ".wav");

    testsupport::LogCapture log;
    EXPECT_FALSE(device->LoadClip("sound/9"));
    EXPECT_EQ(log.Count(LogType::Error), 0) << "a missing clip is not an error here";
    EXPECT_FALSE(device->LoadClip("../secret"));
    // Play id 0 means that nothing was started, and a play without a clip is not even recorded as
    // a call.
    EXPECT_EQ(device->PlayEffect(nullptr), 0u);
    EXPECT_TRUE(device->Calls().empty());

    // A clip loaded by another device plays on this one by its path.
    SilentAudioDevice other;
    AudioClipPtr foreign = other.LoadClip("sound/0");
    ASSERT_TRUE(foreign);
    EXPECT_NE(device->PlayEffect(foreign), 0u);
    // The list holds this one play only, since the null clip above left no trace.
    EXPECT_EQ(device->Effects(), std::vector<std::string>{"sound/0"});
}

TEST_F(AudioSourceTest, EffectSourceEndsWithItsClipAndStopsWhenDisabled) {
    Node* n = scene->CreateNode("speaker");
    auto* src = n->AddComponent<AudioSource>();
    src->clip = device->LoadClip("sound/0");
    // The recording device does not decode the file, so the test has to say how long the clip
    // lasts. With 0.3 seconds, the source still plays after the first step of 0.2 and has ended
    // after the second, at 0.35.
    device->SetClipSeconds("sound/0", 0.3f);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    scene->StepSeconds(0.2);
    EXPECT_TRUE(src->isPlaying());
    scene->StepSeconds(0.15);
    EXPECT_FALSE(src->isPlaying()) << "the clip has run out";

    src->Play();
    ASSERT_TRUE(src->isPlaying());
    src->SetEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_FALSE(src->isPlaying()) << "a disabled source plays nothing";
    // Two of the three Play() calls reached the device: the first one and the one after the clip
    // ran out. The call on the disabled source did not.
    EXPECT_EQ(device->Effects().size(), 2u);

    // Without a clip Play() asks the device for nothing.
    src->SetEnabled(true);
    src->clip = nullptr;
    // Forgets the earlier plays, so that an empty list speaks for the next Play() alone.
    device->ClearCalls();
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(device->Calls().empty());
}

TEST_F(AudioSourceTest, LoopingSourcePlaysTheMusicTrackUntilStopped) {
    Node* n = scene->CreateNode("bgm");
    auto* bgm = n->AddComponent<AudioSource>();
    // This flag is what sends the clip to the music track; the sources in the test above leave it
    // unset and are recorded as effects.
    bgm->loop = true;
    bgm->clip = device->LoadClip("sound/bgm0");
    bgm->Play();
    scene->StepSeconds(5);
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_TRUE(device->IsMusicPlaying());
    ASSERT_EQ(device->MusicStarts(), std::vector<std::string>{"sound/bgm0"});
    EXPECT_TRUE(device->Calls().back().loop);

    // A paused source reports that it is not playing but keeps its place on the track, so
    // UnPause() is enough to carry on without another Play().
    bgm->Pause();
    EXPECT_FALSE(bgm->isPlaying());
    bgm->UnPause();
    EXPECT_TRUE(bgm->isPlaying());

    // A second looping source takes the track over.
    auto* other = scene->CreateNode("bgm2")->AddComponent<AudioSource>();
    other->loop = true;
    other->clip = bgm->clip;
    // There is a single music track, so this start ends the play of the first source even though
    // both use the same clip. Stopping the second source afterwards leaves silence; the first does
    // not come back.
    other->Play();
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    other->Stop();
    EXPECT_FALSE(device->IsMusicPlaying());
}

TEST_F(AudioSourceTest, TemplateNamesTheClipByPath) {
    std::string error;
    auto tree = Templates::Parse(R"({ "name": "btn", "components": [
        { "type": "AudioSource", "clip": "sound/0", "volume": 0.5, "playOnAwake": true } ] })",
                                 "btn.json", &error);
    ASSERT_TRUE(tree) << error;
    Node* n = Templates::Instantiate(*tree, nullptr);
    auto* src = n->GetComponent<AudioSource>();
    ASSERT_TRUE(src && src->clip);
    EXPECT_EQ(src->clip->path(), "sound/0");
    EXPECT_TRUE(src->isPlaying()) << "playOnAwake starts it when it comes alive";
    ASSERT_FALSE(device->Calls().empty());
    // The last recorded call is the play started by playOnAwake, and it must already carry the
    // volume from the template.
    EXPECT_FLOAT_EQ(device->Calls().back().volume, 0.5f);

    testsupport::LogCapture log;
    auto missing = Templates::Parse(
        R"({ "name": "m", "components": [ { "type": "AudioSource", "clip": "sound/nope" } ] })", "m.json",
        &error);
    ASSERT_TRUE(missing) << "a missing clip is not a broken template";
    EXPECT_FALSE(missing->GetComponent<AudioSource>()->clip);
    // LoadClip() logs no error for a missing clip, as the first test shows, so the single line
    // naming the path belongs to reading the template.
    EXPECT_EQ(log.Count(LogType::Error, "sound/nope"), 1);
}

}  // namespace
