// The resting loop's wait on the X connection (here a pipe standing in for it): it ends for anything the
// next frame must see (an event in SDL's queue, input read already, bytes on the connection, a game event
// pushed from another thread), reads the connection at most once, and otherwise runs out its time.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "engine/app/XEventWait.h"

using namespace engine;

namespace {

class XEventWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        ASSERT_EQ(pipe(pipe_), 0);
        wait_ = std::make_unique<XEventWait>(pipe_[0], [this] {
            ++reads_;
            return readAlready_;
        });
        ASSERT_TRUE(wait_->Ready());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        gameEvent_ = SDL_RegisterEvents(1);
    }
    void TearDown() override {
        wait_.reset();
        close(pipe_[0]);
        close(pipe_[1]);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    static void Push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }

    int pipe_[2] = {-1, -1};
    std::unique_ptr<XEventWait> wait_;
    int reads_ = 0;
    bool readAlready_ = false;
    Uint32 gameEvent_ = 0;
};

// A deadline against a hang, not a timing rule: a wait that should end at once fails after it.
constexpr int kLong = 10000;

TEST_F(XEventWaitTest, NothingComingRunsOutTheTimeAfterOneRead) {
    EXPECT_EQ(wait_->Wait(0), 0);
    EXPECT_EQ(wait_->Wait(1), 0);
    EXPECT_EQ(reads_, 2) << "one read a rest";
    // SDL's own events come from the pump on the loop's thread: they are in the queue, no wake.
    Push(SDL_WINDOWEVENT);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_EQ(wait_->Wait(0), 0);
}

TEST_F(XEventWaitTest, EndsForWhatTheNextFrameMustSee) {
    // An event in SDL's queue: at once, without reading the connection.
    Push(SDL_MOUSEBUTTONUP);
    EXPECT_EQ(wait_->Wait(kLong), 1);
    EXPECT_EQ(reads_, 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // Input the connection read already (while it wrote the frame), or that its one read finds.
    readAlready_ = true;
    EXPECT_EQ(wait_->Wait(kLong), 1);
    readAlready_ = false;

    // Bytes arriving on the connection.
    ASSERT_EQ(write(pipe_[1], "x", 1), 1);
    EXPECT_EQ(wait_->Wait(kLong), 1);
    char byte;
    ASSERT_EQ(read(pipe_[0], &byte, 1), 1);  // the pump's part
    EXPECT_EQ(wait_->Wait(0), 0);
}

TEST_F(XEventWaitTest, AGameEventPushedFromAnotherThreadWakesIt) {
    // Pushed and taken before the wait began: only the wake descriptor can end it, once.
    std::thread([this] { Push(gameEvent_); }).join();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_EQ(wait_->Wait(kLong), 1);
    EXPECT_EQ(wait_->Wait(0), 0) << "the wake is taken with the wait it ended";

    // Pushed while the loop sleeps (or just before: then it is in the queue).
    std::thread pusher([this] { Push(gameEvent_); });
    EXPECT_EQ(wait_->Wait(kLong), 1);
    pusher.join();
}

TEST_F(XEventWaitTest, ABusyFramesSleepEndsOnlyForAWakeAndHeardReadsOnce) {
    // Input on the connection and events already queued wait for the frame: only the time or a wake
    // ends the sleep, and it reads nothing.
    ASSERT_EQ(write(pipe_[1], "x", 1), 1);
    Push(SDL_MOUSEBUTTONUP);
    EXPECT_EQ(wait_->Sleep(1), 0);
    EXPECT_EQ(reads_, 0);
    std::thread([this] { Push(gameEvent_); }).join();
    EXPECT_EQ(wait_->Sleep(kLong), 1);
    EXPECT_EQ(wait_->Wait(0), 1) << "the queued event still ends a rest";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    char byte;
    ASSERT_EQ(read(pipe_[0], &byte, 1), 1);
    EXPECT_EQ(wait_->Wait(0), 0) << "the wake was taken by the sleep it ended";

    // The next frame asks once whether to pump.
    reads_ = 0;
    readAlready_ = true;
    EXPECT_TRUE(wait_->Heard());
    readAlready_ = false;
    EXPECT_FALSE(wait_->Heard());
    EXPECT_EQ(reads_, 2);
}

}  // namespace
