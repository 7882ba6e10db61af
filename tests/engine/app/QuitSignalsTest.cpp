// SIGTERM and SIGINT reach a resting game: the quit is asked for and the loop is woken from the listening
// thread, not left for an event pump that a rest never does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "engine/app/QuitSignals.h"
#include "engine/device/Quit.h"
#include "engine/time/Pacing.h"

using namespace engine;

namespace {

std::atomic<int> gWakes{0};
void CountWake() {
    ++gWakes;
}

// Waits for the listening thread to act on a signal (not a timing rule: a deadline against a hang).
bool Within5s(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(QuitSignalsTest, EachSignalAsksToQuitAndWakesTheLoop) {
    ASSERT_TRUE(QuitSignals::Install());
    EXPECT_TRUE(QuitSignals::Install()) << "once is enough";
    Pacing::SetWakeHook(CountWake);
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        Quit::Reset();
        const int wakes = gWakes;
        ASSERT_EQ(std::raise(sig), 0);
        EXPECT_TRUE(Within5s([&] { return Quit::IsQuitRequested() && gWakes > wakes; }));
    }
    Pacing::SetWakeHook(nullptr);
    Quit::Reset();
    // The test runner's own signals go back to their defaults.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace
