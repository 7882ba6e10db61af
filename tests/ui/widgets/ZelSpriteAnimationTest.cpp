// Both frame animations on the fixed step: frame counting, the end and its callback, looping, several
// periods in one step, numbered frames with padding, a missing frame 0, gaps, bad frames, and the cache.
#include <cmath>

#include "data/ZelGame.h"
#include "engine/time/Pacing.h"
#include "support/LogCapture.h"
#include "ui/widgets/SpriteAnimationFixture.h"
#include "ui/widgets/ZelSpriteAnimation.h"
#include "ui/widgets/ZelSpriteAnimationResources.h"

using namespace animtest;

namespace {

// Plays the two frame animations on a fixed step of 0.02 s and checks the sprite on the image, the
// callback count and the playing flag. One animation walks a list of sprite names; the other
// builds numbered paths and plays until a frame can't be loaded. A period is 1 / Fps, so a high
// Fps puts several periods in one step. Make points img at the image of the newest animation, so a
// test with two of them must keep the first image itself.
TEST_F(SpriteAnimationTest, ASpriteListShowsEachFrameAndEndsOnTheLast) {
    auto* ani = Make<ZelSpriteAnimation>();
    ani->sps = {"a", "b", "c"};
    int done = 0;
    double doneAt = -1;
    ani->OnPlayCompeleted = [&] {
        ++done;
        doneAt = engine::Time::time();
    };
    std::vector<std::string> shown;
    // 20 steps are 0.4 s, well beyond the 0.1 s the list needs, so a second callback after the end
    // would be counted too.
    for (int i = 0; i < 20; ++i) {
        scene.StepFrame();
        if (shown.empty() || shown.back() != img->sprite) shown.push_back(img->sprite);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(doneAt, 0.1, 0.021);  // three periods of 1/30 s
    EXPECT_FALSE(ani->isPlaying);
    EXPECT_EQ(ani->curIndex, 2);
}

TEST_F(SpriteAnimationTest, ALoopingSpriteListWrapsAndReportsEveryWrap) {
    auto* ani = Make<ZelSpriteAnimation>();
    ani->sps = {"a", "b"};
    ani->Fps = 10;
    ani->IsLoop = true;
    int done = 0;
    ani->OnPlayCompeleted = [&] { ++done; };
    // With two sprites, periods 2, 4 and 6 pass the end, and the sixth lands on index 0 again,
    // hence "a".
    scene.StepSeconds(0.61);  // six periods: three wraps
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(ani->isPlaying);
    EXPECT_EQ(img->sprite, "a");
}

TEST_F(SpriteAnimationTest, OneStepOverSeveralPeriodsPastTheEndReportsEachOfThem) {
    auto* ani = Make<ZelSpriteAnimation>();
    ani->sps = {"a", "b", "c"};
    ani->Fps = 200;  // four periods in each 0.02 s step
    int done = 0;
    ani->OnPlayCompeleted = [&] { ++done; };
    // Periods 1 and 2 move to "b" and "c". The stop only takes hold once the step is over, so
    // period 4 reports the end a second time.
    scene.StepFrame();   // Start and the first step
    EXPECT_EQ(done, 2);  // periods 3 and 4 both pass the end
    EXPECT_EQ(img->sprite, "c");
    scene.StepFrames(3);
    EXPECT_EQ(done, 2);  // stopped
}

TEST_F(SpriteAnimationTest, AnEmptyListOrNoFrameRateShowsNothingAndDoesNotFail) {
    auto* empty = Make<ZelSpriteAnimation>();
    empty->IsLoop = true;
    int done = 0;
    empty->OnPlayCompeleted = [&] { ++done; };
    // Made second, so img below belongs to this one and not to the empty list.
    auto* still = Make<ZelSpriteAnimation>();
    still->sps = {"a", "b"};
    still->Fps = 0;
    testsupport::LogCapture log;
    scene.StepFrames(10);
    EXPECT_GT(done, 0);  // an empty list ends at once, every period
    EXPECT_EQ(img->sprite, "a");
    EXPECT_EQ(still->curIndex, 0);
    // Ten steps, one message: a frame rate of zero is reported once and not on each step.
    EXPECT_EQ(log.Count(engine::LogType::Error, "Fps 0"), 1);
}

TEST_F(SpriteAnimationTest, AnElementOfAGameThatIsNotRunningHolds) {
    engine::Node* g = scene.CreateNode("game");
    auto* game = g->AddComponent<ZelGame>();
    auto* ani = Make<ZelSpriteAnimation>();
    ani->sps = {"a", "b", "c"};
    ani->game = game;
    // 0.2 s would be enough to play all three sprites, so an index still at 0 shows that the game
    // holds the animation.
    scene.StepFrames(10);
    EXPECT_EQ(ani->curIndex, 0);
    game->StartGame();
    // 0.06 s is more than one period of 1/30 s, so the index must have moved once the game runs.
    scene.StepFrames(3);
    EXPECT_GT(ani->curIndex, 0);
}

// Numbered frames ------------------------------------------------------------------------------------

TEST_F(SpriteAnimationTest, NumberedFramesPlayToTheFirstMissingOneThenStopOrLoop) {
    WriteFrames("run/", {"00", "01", "02", "03", "04"});
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        auto* ani = Make<ZelSpriteAnimationResources>();
        ani->resources_path = "run/";
        ani->Fps = 25;
        ani->IsLoop = loop;
        int done = 0;
        ani->OnPlayCompeleted = [&] { ++done; };
        std::vector<std::string> shown;
        // The frame limit turns a sequence that never ends into a failed check instead of a hang.
        while (done == 0 && engine::Time::frameCount() < 1000) {
            scene.StepFrame();
            // In the step that ends a looping pass the image already shows frame 0 again; testing
            // done keeps that repeat out of the list.
            if (done == 0 && (shown.empty() || shown.back() != img->sprite)) shown.push_back(img->sprite);
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"pic/run/00", "pic/run/01", "pic/run/02", "pic/run/03",
                                                   "pic/run/04"}));
        EXPECT_EQ(done, 1);
        EXPECT_EQ(ani->isPlaying, loop);
        EXPECT_EQ(img->sprite, loop ? "pic/run/00" : "pic/run/04");
        ani->node()->SetActive(false);
    }
}

TEST_F(SpriteAnimationTest, AMissingFrameZeroStopsAfterOnePeriodLoopingOrNot) {
    WriteFrames("gone/", {"01", "02"});
    for (bool loop : {false, true}) {
        auto* ani = Make<ZelSpriteAnimationResources>();
        ani->resources_path = "gone/";
        ani->Fps = 10;
        ani->IsLoop = loop;
        img->sprite = "before";
        int done = 0;
        ani->OnPlayCompeleted = [&] { ++done; };
        // Five periods at 10 frames a second. A loop that went back to the missing frame 0 would
        // report again in each of them, so a count of one proves that it stopped.
        scene.StepSeconds(0.5);
        EXPECT_EQ(done, 1) << loop;
        EXPECT_FALSE(ani->isPlaying) << loop;
        EXPECT_EQ(img->sprite, "before") << loop;  // nothing new shown
        ani->node()->SetActive(false);
    }
}

// The number is padded with zeros and put after the prefix as it stands: width 2 turns frame 3
// into "03", and the prefix "Sprite/12/0" makes that "003". A number wider than the width is not
// cut, so width 1 still gives "12" for frame 12.
TEST_F(SpriteAnimationTest, FrameNumbersArePaddedToIntPosDigitsAndZeroCountsAsOne) {
    struct Case {
        int intPos;
        int frame;
        const char* path;
    };
    for (Case c : {Case{2, 3, "Sprite/12/003"}, Case{2, 10, "Sprite/12/010"}, Case{0, 7, "Sprite/12/07"},
                   Case{1, 12, "Sprite/12/012"}, Case{3, 5, "Sprite/12/0005"}})
        EXPECT_EQ(SpriteFrameCache::FramePath("Sprite/12/0", c.frame, c.intPos < 1 ? 1 : c.intPos), c.path);
    WriteFrames("p/", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
    auto* ani = Make<ZelSpriteAnimationResources>();
    ani->resources_path = "p/";
    ani->IntPos = 0;
    ani->Fps = 50;  // one frame a step
    // Frame 0 is up before the first step's period is counted, so seven steps end on frame 7.
    scene.StepFrames(7);
    // The component itself raises its width from 0 to 1; the path table above passes a width
    // already raised.
    EXPECT_EQ(ani->IntPos, 1);
    EXPECT_EQ(img->sprite, "pic/p/7");
    scene.StepFrames(5);
    EXPECT_EQ(img->sprite, "pic/p/12");
}

TEST_F(SpriteAnimationTest, SkippedFramesAreNotShownButAGapAmongThemStillEndsTheSequence) {
    WriteFrames("skip/", {"00", "01", "02", "03", "04", "05", "06", "07", "08"});
    // A new folder each run: a gap is said once per folder for the whole process.
    static int runs = 0;
    const std::string gapDir = "gap" + std::to_string(++runs) + "/";
    WriteFrames(gapDir, {"00", "01", "03", "04", "05"});
    auto* skip = Make<ZelSpriteAnimationResources>();
    // Kept now, because the next Make moves img to the second animation's image.
    engine::Image* skipImg = img;
    skip->resources_path = "skip/";
    skip->Fps = 200;  // four frames a step
    auto* gap = Make<ZelSpriteAnimationResources>();
    gap->resources_path = gapDir;
    gap->Fps = 200;
    int gapDone = 0;
    gap->OnPlayCompeleted = [&] { ++gapDone; };
    testsupport::LogCapture log;
    scene.StepFrame();
    EXPECT_EQ(skipImg->sprite, "pic/skip/04");
    EXPECT_EQ(gapDone, 1);  // frame 2 is missing, though frame 4 exists
    // Frame 1 was passed inside the step and never drawn, so the image still has the frame it
    // started with.
    EXPECT_EQ(img->sprite, "pic/" + gapDir + "00");
    EXPECT_EQ(log.Count(engine::LogType::Error, gapDir), 1);
    scene.StepFrame();
    EXPECT_EQ(skipImg->sprite, "pic/skip/08");
}

TEST_F(SpriteAnimationTest, AFrameThatIsNotASpriteEndsTheSequenceAndIsSaidOnce) {
    WriteFrames("bad/", {"00", "01"});
    // This frame loads but carries an Image, and a frame needs a SpriteRenderer. Frame 3 after it
    // is good, which shows that a bad frame ends the sequence just as a missing one does.
    Write("bad/02", R"({ "name": "f", "components": [ { "type": "Image" } ] })");
    WriteFrames("bad/", {"03"});
    auto* ani = Make<ZelSpriteAnimationResources>();
    ani->resources_path = "bad/";
    ani->Fps = 50;
    ani->IsLoop = true;
    int done = 0;
    ani->OnPlayCompeleted = [&] { ++done; };
    testsupport::LogCapture log;
    // At 50 frames a second each step is one period: the first moves to frame 1, the second meets
    // the bad frame and wraps, so a pass takes two steps.
    scene.StepFrames(8);  // four passes of frames 0 and 1
    EXPECT_EQ(done, 4);
    EXPECT_EQ(log.Count(engine::LogType::Error, "no SpriteRenderer"), 1);
}

TEST_F(SpriteAnimationTest, EachFrameIsLookedUpOnceAndLaterPassesLoadNothing) {
    WriteFrames("once/", {"00", "01", "02"});
    auto* ani = Make<ZelSpriteAnimationResources>();
    ani->resources_path = "once/";
    ani->Fps = 50;
    ani->IsLoop = true;
    int done = 0;
    ani->OnPlayCompeleted = [&] { ++done; };
    while (done < 1) scene.StepFrame();
    size_t firstPass = SpriteFrameCache::LoadCount();
    EXPECT_EQ(firstPass, 5u);  // three frames, the missing fourth, and the fifth (a gap?)
    while (done < 4) scene.StepFrame();
    // Three more passes add nothing, so the failed look-ups are remembered as well as the frames
    // that were found.
    EXPECT_EQ(SpriteFrameCache::LoadCount(), firstPass);
}

}  // namespace

namespace {

// A resting frame loop sleeps until someone asks for a frame: a playing animation asks for its next one.
TEST_F(SpriteAnimationTest, APlayingAnimationAsksForItsNextFrame) {
    WriteFrames("rest/", {"00", "01", "02"});
    auto* list = Make<ZelSpriteAnimation>();
    list->sps = {"a", "b", "c"};
    list->Fps = 5;  // 0.2 s a frame
    scene.StepFrame();
    // Throws away what the first step asked for, so that the next reading belongs to the second
    // step alone.
    engine::Pacing::TakeWanted();
    scene.StepFrame();
    // Two steps have used 0.04 s of the 0.2 s period, and the animation asks only for the time
    // that is left.
    EXPECT_NEAR(engine::Pacing::TakeWanted(), 0.2 - 0.04, 1e-4);
    // Left active, the list would ask for its own next frame in 0.14 s, sooner than the 0.23 s
    // expected of the other animation.
    list->node()->SetActive(false);
    auto* frames = Make<ZelSpriteAnimationResources>();
    frames->resources_path = "rest/";
    frames->Fps = 4;  // 0.25 s a frame
    scene.StepFrame();
    EXPECT_NEAR(engine::Pacing::TakeWanted(), 0.25 - 0.02, 1e-4);
    scene.StepSeconds(2);  // ended: nothing more to ask for
    engine::Pacing::TakeWanted();
    scene.StepFrame();
    // Infinity means that nobody asked for a frame. Three frames at four a second end after 0.75
    // s, well within the 2 s stepped above.
    EXPECT_TRUE(std::isinf(engine::Pacing::TakeWanted()));
}

}  // namespace
