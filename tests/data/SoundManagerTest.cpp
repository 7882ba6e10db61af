// The sound manager: stored switches, effects on reusable sources, the track under its switch and the
// one-toggle mode.
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "data/AssetsManager.h"
#include "data/SoundClassify.h"
#include "data/SoundManager.h"
#include "support/LogCapture.h"

using Se = SoundClassify::SeType;
using Bgm = SoundClassify::BGMType;

namespace {

// Runs the sound manager on the fixture's recording device and the game's real clips.
class SoundManagerTest : public SoundFixture {
protected:
    // Runs Init again on whatever instance inst() gives, which makes it read the stored switches
    // anew; seed preferences before calling this. The null check is needed because EXPECT_NE does
    // not stop the test.
    SoundManager* Fresh(bool isOneToggle = false) {
        SoundManager* sm = SoundManager::inst();
        EXPECT_NE(sm, nullptr);
        if (sm) sm->Init(isOneToggle);
        return sm;
    }
    engine::Prefs& prefs() { return engine::Prefs::Instance(); }
};

TEST_F(SoundManagerTest, SwitchesReadFromStorageOneMeansOn) {
    struct Case {
        const char* label;
        int stored;  // -1: absent
        // Only an absent value or exactly 1 means on; other numbers, such as 2, mean off.
        bool on;
    } cases[] = {
        {"fresh install", -1, true}, {"1", 1, true}, {"0", 0, false}, {"2", 2, false}, {"-1", -2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        prefs().DeleteAll();
        if (c.stored != -1) {
            prefs().SetInt("Tinsu_IsOpenSe", c.stored);
            prefs().SetInt("Tinsu_IsOpenBGM", c.stored);
        }
        SoundManager* sm = Fresh();
        EXPECT_EQ(sm->IsOpenSe(), c.on);
        EXPECT_EQ(sm->IsOpenBGM(), c.on);
        // Matters for the absent case alone: the default of on must not be written back by reading
        // it.
        EXPECT_FALSE(prefs().HasKey("Tinsu_IsOpenSe") && c.stored == -1) << "reading writes nothing";
    }
    SoundManager* sm = SoundManager::inst();
    EXPECT_EQ(sm->node()->name(), "SoundManager");
    // The node is kept across scene loads, so the track and the switches outlive a change of
    // scene.
    EXPECT_TRUE(sm->node()->dontDestroyOnLoad);
    ASSERT_TRUE(sm->bgm);
    EXPECT_TRUE(sm->bgm->loop);
}

// Tries the three ways to ask for an effect: by type, by path and with what GetSe returns. Each
// must stop before a source is made, hence the empty `ses`.
TEST_F(SoundManagerTest, EffectsOffPlayNothingAndMakeNoSource) {
    prefs().SetInt("Tinsu_IsOpenSe", 0);
    SoundManager* sm = Fresh();
    sm->PlaySe(Se::Win);
    sm->PlaySe(std::string("sound/0"));
    sm->PlaySe(SoundClassify::GetSe(Se::Error));
    EXPECT_TRUE(sm->ses.empty());
    EXPECT_TRUE(audio->Calls().empty());
}

TEST_F(SoundManagerTest, OverlappingEffectsGrowTheSourcesAndFreeOnesAreReused) {
    // Fixed lengths make the timing exact: 0.2 s later the 0.1 s click is over, while both 0.5 s
    // wins have 0.3 s left.
    audio->SetClipSeconds("sound/2", 0.5f);
    audio->SetClipSeconds("sound/0", 0.1f);
    SoundManager* sm = Fresh();
    sm->PlaySe(Se::Win);
    sm->PlaySe(Se::Win);
    sm->PlaySe(Se::Click1);
    EXPECT_EQ(sm->ses.size(), 3u) << "three at once take three sources";
    scene->StepSeconds(0.2);  // the click has ended, both wins still sound
    sm->PlaySe(Se::Error);
    EXPECT_EQ(sm->ses.size(), 3u) << "the fourth takes the source the click left";
    ASSERT_TRUE(sm->ses[2]->clip);
    // Index 2 was the click's source; it now carries the Error clip.
    EXPECT_EQ(sm->ses[2]->clip->path(), "sound/4");
    EXPECT_EQ(audio->Effects(), (std::vector<std::string>{"sound/2", "sound/2", "sound/0", "sound/4"}));
    // All three sources are idle after this, and the next effect lands in ses[0], so the search
    // for a free source starts at the front.
    scene->StepSeconds(1.0);
    sm->PlaySe(Se::Success);
    EXPECT_EQ(sm->ses.size(), 3u) << "sources never shrink";
    EXPECT_EQ(sm->ses[0]->clip->path(), "sound/3");
}

TEST_F(SoundManagerTest, EffectsByPathAndAMissingClipTakesASourceSilently) {
    // Without the reset, an earlier test that asked for the same missing file could have used up
    // its one error line.
    AssetsManager::ResetInstanceForTests();  // a missing file is said once per loader
    SoundManager* sm = Fresh();
    testsupport::LogCapture log;
    sm->PlaySe(std::string("sound/1"));
    sm->PlaySe(std::string("sound/none"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << "only the asset loader's line for the missing file";
    EXPECT_EQ(audio->Effects(), std::vector<std::string>{"sound/1"});
    ASSERT_EQ(sm->ses.size(), 2u);
    // The source was added before the clip turned out to be missing. Having nothing to play, it
    // counts as free for the next effect.
    EXPECT_FALSE(sm->ses[1]->clip);
    sm->PlaySe(Se::Click2);
    EXPECT_EQ(sm->ses.size(), 2u) << "the silent source was free again";
}

TEST_F(SoundManagerTest, WritingTheSwitchesStoresThemAndDrivesTheTrack) {
    SoundManager* sm = Fresh();
    sm->IsOpenSe(false);
    EXPECT_EQ(prefs().GetInt("Tinsu_IsOpenSe", -1), 0);
    // Holds in the normal two-switch mode; with one toggle, the effects switch drives the track
    // too.
    EXPECT_TRUE(audio->MusicStarts().empty()) << "the effects switch leaves the track alone";
    sm->IsOpenSe(true);
    EXPECT_EQ(prefs().GetInt("Tinsu_IsOpenSe", -1), 1);

    // Asked for while its switch is off, the track is remembered and starts when the switch comes on.
    sm->IsOpenBGM(false);
    EXPECT_EQ(prefs().GetInt("Tinsu_IsOpenBGM", -1), 0);
    sm->PlayBgm(Bgm::BGM1);
    EXPECT_TRUE(audio->MusicStarts().empty());
    // The wanted track is kept in `_type` even though nothing plays, and that is what the switch
    // starts below.
    EXPECT_EQ(sm->_type, Bgm::BGM1);
    sm->IsOpenBGM(true);
    EXPECT_EQ(prefs().GetInt("Tinsu_IsOpenBGM", -1), 1);
    EXPECT_EQ(audio->MusicStarts(), std::vector<std::string>{"sound/bgm0"});
    EXPECT_TRUE(audio->Calls().back().loop);
    // Long enough to show that looping, not the clip's length, keeps the track sounding.
    scene->StepSeconds(30);
    EXPECT_TRUE(sm->bgm->isPlaying()) << "the track loops";
    sm->IsOpenBGM(false);
    EXPECT_FALSE(audio->IsMusicPlaying());

    // A track without a clip plays nothing.
    sm->IsOpenBGM(true);
    // Switching on has just restarted BGM1, so the calls are cleared to leave only what BGM2
    // causes.
    audio->ClearCalls();
    testsupport::LogCapture log;
    sm->PlayBgm(Bgm::BGM2);
    EXPECT_TRUE(audio->MusicStarts().empty());
    // The type is remembered even when it has no clip.
    EXPECT_EQ(sm->_type, Bgm::BGM2);
}

TEST_F(SoundManagerTest, OneToggleModeLetsTheEffectsSwitchGovernTheTrack) {
    // The track's own switch is stored as off and the effects switch is absent, so on. The two
    // disagree, which shows which one is obeyed.
    prefs().SetInt("Tinsu_IsOpenBGM", 0);
    SoundManager* sm = Fresh(true);
    EXPECT_TRUE(sm->IsOpenBGM()) << "the track follows the effects switch, not its own";
    sm->PlayBgm(Bgm::BGM1);
    ASSERT_TRUE(audio->IsMusicPlaying());

    // In this mode, writing the track switch turns the effects switch off and stores it, which
    // silences the track and later effects together.
    sm->IsOpenBGM(false);
    EXPECT_FALSE(sm->IsOpenSe());
    EXPECT_FALSE(audio->IsMusicPlaying());
    EXPECT_EQ(prefs().GetInt("Tinsu_IsOpenSe", -1), 0);
    EXPECT_EQ(prefs().GetInt("Tinsu_IsOpenBGM", -1), 0) << "the track's own value is not written";
    sm->PlaySe(Se::Click1);
    EXPECT_TRUE(audio->Effects().empty());

    sm->IsOpenSe(true);
    EXPECT_TRUE(audio->IsMusicPlaying()) << "switching effects on brings the remembered track back";
    // One start came from PlayBgm and the second from switching effects back on.
    EXPECT_EQ(audio->MusicStarts().size(), 2u);
}

}  // namespace
