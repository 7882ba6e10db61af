// The test build's error catcher: what it keeps, the per-frame flush, the crash-safe copy in the
// preference, and many threads logging at once while frames flush.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/ErrorCatch.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "support/TempDir.h"

namespace {

// Sends messages through the engine log and follows them from the catcher's text and the
// "Tinsu_cache" preference into log.txt, after which the preference is emptied. Start sets the
// folder before Init because Init already creates the file there, and a test that needs an older
// file or leftover text writes it before Start. Stepping the scene brings the flush, except in the
// thread test, which calls Flush itself.
class ErrorCatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset(true);
        engine::Prefs::Instance().DeleteAll();
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        if (ErrorCatch* c = catcher) engine::Node::Destroy(c->node());
        // Ending the frame lets the destruction take effect before the preferences are cleared, so
        // the next test gets a new catcher.
        scene.EndFrame();
        engine::Log::SetEcho(true);
        engine::Prefs::Instance().DeleteAll();
    }
    ErrorCatch* Start() {
        catcher = ErrorCatch::inst();
        catcher->folder = dir.Path();
        catcher->Init();
        return catcher;
    }
    std::string File() const { return testsupport::TempDir::Read(dir / "log.txt"); }
    // The fallback keeps an absent key from passing for one whose value was emptied.
    std::string Cache() const { return engine::Prefs::Instance().GetString("Tinsu_cache", "<none>"); }

    testsupport::TempDir dir;
    engine::Scene scene;
    ErrorCatch* catcher = nullptr;
};

TEST_F(ErrorCatchTest, ErrorsAndExceptionsReachTheFileOneFrameLater) {
    Start();
    EXPECT_TRUE(std::filesystem::exists(dir / "log.txt"));  // made empty at once
    EXPECT_EQ(File(), "");
    engine::Log::Exception("boom");
    // Neither this warning nor the info line may show up in the file or the preference; errors and
    // exceptions are kept.
    engine::Log::Warning("just a warning");
    engine::Log::Info("hello");
    engine::Log::Error("bad");
    EXPECT_EQ(File(), "");
    EXPECT_EQ(Cache(), "boom\nbad\n");  // safe until it is on disk
    scene.StepFrame();
    EXPECT_EQ(File(), "boom\nbad\n");
    EXPECT_EQ(Cache(), "");
    engine::Log::Error("later");
    scene.StepFrame();
    EXPECT_EQ(File(), "boom\nbad\nlater\n");  // appended, never rewritten from the start
}

TEST_F(ErrorCatchTest, WhatTheLastRunLeftInThePreferenceReachesTheFile) {
    // Both the old file and the leftover text exist before Init. Init must not empty an existing
    // log, and the flush adds the leftover after it.
    testsupport::TempDir::Write(dir / "log.txt", "old\n");
    engine::Prefs::Instance().SetString("Tinsu_cache", "lost at exit\n");
    Start();
    EXPECT_EQ(catcher->str(), "lost at exit\n");
    scene.StepFrame();
    EXPECT_EQ(File(), "old\nlost at exit\n");
    EXPECT_EQ(Cache(), "");
}

TEST_F(ErrorCatchTest, AFailedWriteKeepsTheTextForTheNextFrame) {
    Start();
    std::filesystem::create_directories(dir / "log.txt.tmp");  // the writer's temporary cannot be made
    engine::Log::Error("kept");
    scene.StepFrame();
    EXPECT_EQ(catcher->str(), "kept\n");
    EXPECT_EQ(Cache(), "kept\n");
    std::filesystem::remove_all(dir / "log.txt.tmp");
    scene.StepFrame();
    EXPECT_EQ(File(), "kept\n");
    EXPECT_EQ(Cache(), "");
}

TEST_F(ErrorCatchTest, ManyThreadsLoggingWhileFramesFlushLoseAndRepeatNothing) {
    Start();
    constexpr int kThreads = 8, kEach = 300;
    // The threads spin on this flag until all of them exist, so they log at the same time instead
    // of one after another.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &go] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i)
                engine::Log::Error("t" + std::to_string(t) + "-" + std::to_string(i));
        });
    }
    go = true;
    for (int f = 0; f < 200; ++f) catcher->Flush();
    for (auto& th : threads) th.join();
    // Needed for lines logged after the last of the 200 flushes above.
    catcher->Flush();

    std::istringstream lines(File());
    // A multiset keeps duplicates. The size must be 8 * 300 = 2400, and the count of 1 for each
    // line catches a repeat that would otherwise hide a lost one.
    std::multiset<std::string> seen;
    for (std::string line; std::getline(lines, line);) seen.insert(line);
    EXPECT_EQ(seen.size(), size_t(kThreads * kEach));
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(seen.count("t" + std::to_string(t) + "-" + std::to_string(i)), 1u) << t << " " << i;
    EXPECT_EQ(Cache(), "");
}

}  // namespace
