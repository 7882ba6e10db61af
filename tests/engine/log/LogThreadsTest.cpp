// Code the game may call from other threads (an ads SDK's callbacks, the test build's error log handler):
// the log with its handlers and the preferences. Run under the thread sanitizer by ./build.sh test.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "support/TempDir.h"

using engine::Log;
using engine::LogType;

namespace {

TEST(ThreadsTest, LogHandlersComeAndGoWhileOtherThreadsLog) {
    Log::SetEcho(false);
    std::atomic<int> seen{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> loggers;
    for (int t = 0; t < 3; ++t)
        loggers.emplace_back([&] {
            while (!stop) Log::Warning("from a worker");
        });
    for (int i = 0; i < 200; ++i) {
        int id = Log::AddHandler([&](LogType, const std::string&) { ++seen; });
        Log::Info("from the main thread");
        Log::RemoveHandler(id);
    }
    stop = true;
    for (auto& t : loggers) t.join();
    Log::SetEcho(true);
    EXPECT_GE(seen.load(), 200);
}

TEST(ThreadsTest, PrefsAreWrittenReadAndSavedFromSeveralThreads) {
    testsupport::TempDir dir;
    engine::Prefs prefs;
    prefs.Load(dir / "prefs.json");
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t)
        workers.emplace_back([&prefs, t] {
            for (int i = 0; i < 300; ++i) {
                prefs.SetInt("k" + std::to_string(t), i);
                prefs.GetInt("k0");
                if (i % 100 == 0) prefs.SaveIfDue(i);
            }
        });
    for (int i = 0; i < 5; ++i) prefs.Save();
    for (auto& t : workers) t.join();
    ASSERT_TRUE(prefs.Save());
    engine::Prefs again;
    again.Load(dir / "prefs.json");
    for (int t = 0; t < 3; ++t) EXPECT_EQ(again.GetInt("k" + std::to_string(t)), 299);
}

}  // namespace
