// The command line and scripted input.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/AppOptions.h"
#include "engine/app/Script.h"

using namespace engine;

// Checks the two parsers, for the command line and for scripts, and the runner that plays a parsed
// script. Both parsers return an empty result and fill an error string when they refuse their
// input. The runner is stepped by hand with a time and a frame number, so its waits can be tested
// without a real clock, and what it does is seen through hooks or through DueIn.
TEST(AppOptionsTest, ReadsEveryOptionAndRefusesBadOnes) {
    std::string error;
    auto o = AppOptions::Parse(
        {"tinsu", "--headless", "--frames", "30", "--fixed-clock", "--screenshot", "a.png", "--seed", "7",
         "--lang", "zh-Hant", "--dump", "d.json", "--autoplay", "--window", "1080x2340", "--soak", "500"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless && o->fixedClock && o->autoplay);
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->lang, "zh-Hant");
    EXPECT_EQ(o->dump, "d.json");
    EXPECT_EQ(o->windowWidth, 1080);
    EXPECT_EQ(o->windowHeight, 2340);
    EXPECT_EQ(o->soak, 500);

    struct Bad {
        std::vector<std::string> args;
        const char* mention;
    };
    // A missing value must be reported by the option's name, a malformed one mostly by its own
    // text. The window sizes cover one number alone, a zero, a negative, a side that is too large
    // and a third part.
    for (const Bad& b :
         {Bad{{"t", "--frames"}, "--frames"}, Bad{{"t", "--frames", "x"}, "x"},
          Bad{{"t", "--frames", "-3"}, "-3"}, Bad{{"t", "--seed", "1e3"}, "1e3"},
          Bad{{"t", "--bogus"}, "--bogus"}, Bad{{"t", "--script"}, "--script"},
          Bad{{"t", "--window", "1280"}, "1280"}, Bad{{"t", "--window", "0x720"}, "0x720"},
          Bad{{"t", "--window", "1280x-7"}, "1280x-7"}, Bad{{"t", "--window", "99999x720"}, "99999"},
          Bad{{"t", "--window", "12x80x7"}, "12x80x7"}, Bad{{"t", "--soak", "0"}, "--soak"}}) {
        // Cleared so that the message of the case before can't satisfy the search below.
        error.clear();
        EXPECT_FALSE(AppOptions::Parse(b.args, error)) << b.mention;
        EXPECT_NE(error.find(b.mention), std::string::npos) << error;
    }
}

TEST(AppOptionsTest, GalleryIsAFlagOfItsOwn) {
    std::string error;
    auto o = AppOptions::Parse({"tinsu", "--gallery", "--headless"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->gallery && o->headless);
    // The program's name alone is a valid command line, so the result can be read without a check;
    // it shows the flag is off by default.
    EXPECT_FALSE(AppOptions::Parse({"tinsu"}, error)->gallery);
    EXPECT_NE(std::string(AppOptions::Usage()).find("--gallery"), std::string::npos);
}

TEST(ScriptTest, ParsesCommandsAndNamesTheBadLine) {
    std::string error;
    auto cmds = ParseScript(
        "# start\ntap 960 540\n\nkey back  # the Back key\nwait 0.5\nframes 3\nshot a.png\n"
        "dump d.json\nquit\n",
        error);
    ASSERT_TRUE(cmds) << error;
    // Nine lines make seven commands, since the comment line and the blank one yield none; index 2
    // is therefore the wait.
    ASSERT_EQ(cmds->size(), 7u);
    EXPECT_EQ((*cmds)[0].kind, ScriptCommand::Kind::Tap);
    EXPECT_FLOAT_EQ((*cmds)[0].point.y, 540);
    EXPECT_EQ((*cmds)[2].seconds, 0.5);

    for (const char* bad : {"tap 1\n", "tap 1e999 0\n", "wait 1e999\n", "jump 3\n", "key home\n", "wait -1\n",
                            "frames 2 3\n", "shot\n"}) {
        error.clear();
        EXPECT_FALSE(ParseScript(std::string("frames 1\n") + bad, error)) << bad;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(ScriptTest, RunnerKeepsPressAndReleaseInSeparateFramesAndWaits) {
    std::string error;
    auto cmds = ParseScript("tap 10 20\nwait 0.1\nkey back\nframes 2\nshot s.png\nquit\n", error);
    ASSERT_TRUE(cmds);
    ScriptRunner runner(*cmds);
    std::vector<std::string> log;
    ScriptRunner::Hooks hooks;
    hooks.pointer = [&](Vec2 p, bool down) {
        log.push_back((down ? "down " : "up ") + std::to_string(int(p.x)));
    };
    hooks.key = [&](const std::string& k) { log.push_back("key " + k); };
    hooks.shot = [&](const std::string& f) { log.push_back("shot " + f); };
    hooks.quit = [&] { log.push_back("quit"); };
    double t = 0;
    // The limit of 20 frames ends the test if the runner never finishes. Each frame closes with a
    // bar, so a bar with nothing before it is a frame in which no hook was called.
    for (long long frame = 1; frame <= 20 && !runner.Done(); ++frame, t += 1.0 / 60) {
        runner.Step(t, frame, hooks);
        log.push_back("|");
    }
    std::string joined;
    for (auto& s : log) joined += s + " ";
    // down; up next frame; wait 0.1 s (6 frames); key; two frames; shot and quit in the same frame.
    EXPECT_EQ(joined, "down 10 | up 10 | | | | | | | key back | | | shot s.png quit | ");
}

// A resting frame loop sleeps until the frame asked for: the runner names when its next step is due.
TEST(ScriptTest, RunnerTellsARestingLoopWhenItNextHasWork) {
    std::string error;
    auto cmds = ParseScript("tap 10 20\nwait 2.5\nframes 3\nquit\n", error);
    ASSERT_TRUE(cmds);
    ScriptRunner runner(*cmds);
    // No hook is set here: only the times matter, and the tap and the quit must get by without a
    // listener.
    ScriptRunner::Hooks hooks;
    EXPECT_EQ(runner.DueIn(0), 0) << "commands to run";
    runner.Step(0, 1, hooks);
    EXPECT_EQ(runner.DueIn(0), 0) << "the release, next frame";
    runner.Step(0.1, 2, hooks);
    runner.Step(0.2, 3, hooks);  // starts the wait
    EXPECT_NEAR(runner.DueIn(0.2), 2.5, 1e-9);
    // The wait began at 0.2 and ends at 2.7, so at 1.7 one second is left.
    EXPECT_NEAR(runner.DueIn(1.7), 1.0, 1e-9);
    runner.Step(2.7, 4, hooks);  // the wait is over: counting frames
    // A count of frames only moves on when frames run, so the loop may not sleep through it.
    EXPECT_EQ(runner.DueIn(2.7), 0);
    for (long long f = 5; f < 10; ++f) runner.Step(2.7 + f * 0.01, f, hooks);
    EXPECT_TRUE(runner.Done());
    // A finished script has no next step, and infinity puts no limit on the loop's rest.
    EXPECT_TRUE(std::isinf(runner.DueIn(3)));
}
