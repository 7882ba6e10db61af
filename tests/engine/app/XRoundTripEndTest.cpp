// Closing the round trip Xlib leaves open: when the connection has gone quiet after it last heard
// something, the window is sent one event of its own, once per quiet spell. On a real display (CTest runs
// the X part under its own Xvfb, x_connection; elsewhere it is skipped) the event comes back to the game's
// own connection about a later request, and SDL makes nothing of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/XEventWait.h"
#include "engine/app/XRoundTripEnd.h"

// After gtest: Xlib's macros (None, Bool, Status) would rename gtest's own names.
#include "support/SdlX11Window.h"

using engine::XEventWait;
using engine::XRoundTripEnd;

namespace {

// The looks, each with the last request heard then, and at which of them the event goes.
struct Spell {
    const char* what;
    std::vector<unsigned long> heard;
    std::vector<bool> sends;
};

TEST(XRoundTripEnd, SendsOnceTheConnectionHasGoneQuietAfterItHeardSomething) {
    const Spell spells[] = {
        {"quiet after a reply: once, at the second quiet look", {184, 184, 184, 184, 184}, {0, 0, 1, 0, 0}},
        {"input that keeps coming: never", {10, 11, 12, 13, 14}, {0, 0, 0, 0, 0}},
        {"quiet again after more input: once more", {7, 7, 7, 9, 9, 9, 9}, {0, 0, 1, 0, 0, 1, 0}},
        {"a look between that heard more starts the count again", {5, 5, 6, 6, 6}, {0, 0, 0, 0, 1}},
    };
    for (const Spell& s : spells) {
        XRoundTripEnd end;
        for (size_t i = 0; i < s.heard.size(); ++i)
            EXPECT_EQ(end.Due(s.heard[i]), s.sends[i]) << s.what << ", look " << i;
    }
}

TEST(XRoundTripEnd, ItsOwnEventComingBackLeavesNothingToClose) {
    XRoundTripEnd end;
    EXPECT_FALSE(end.Due(184));
    EXPECT_FALSE(end.Due(184));
    ASSERT_TRUE(end.Due(184));
    end.Sent(190);
    EXPECT_FALSE(end.Due(184)) << "not again while it is on its way";
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(end.Due(190)) << "it came back: the last one heard is ours";
}

// SDL's window on a real display, and its connection.
class XRoundTripEndOnX : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string why = x_.Open("round trip");
        if (!why.empty()) GTEST_SKIP() << why;
    }
    void TearDown() override { x_.Close(); }
    // SDL's events, all of them, after a pump.
    static std::vector<Uint32> Pumped() {
        SDL_PumpEvents();
        std::vector<Uint32> types;
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
            types.push_back(e.type);
        return types;
    }

    SdlX11Window x_;
};

TEST_F(XRoundTripEndOnX, TheEventComesBackToTheGamesConnectionAndSdlIgnoresIt) {
    Pumped();
    XSync(x_.display, False);  // a round trip: Xlib keeps its request open
    const unsigned long trip = LastKnownRequestProcessed(x_.display);
    const unsigned long sent = XRoundTripEnd::Send(x_.display, x_.xwindow);
    EXPECT_GT(sent, trip);
    XFlush(x_.display);
    // Its event, about a later request than the round trip's, reaches this connection.
    XEvent e;
    XPeekIfEvent(
        x_.display, &e, [](Display*, XEvent* ev, XPointer) -> Bool { return ev->type == ClientMessage; },
        nullptr);
    EXPECT_EQ(e.xclient.window, x_.xwindow);
    EXPECT_EQ(LastKnownRequestProcessed(x_.display), sent);
    EXPECT_TRUE(Pumped().empty()) << "SDL made an event of it";
}

TEST_F(XRoundTripEndOnX, TheFramesLooksSendItWhenTheConnectionGoesQuiet) {
    auto wait = XEventWait::ForWindow(x_.window);
    ASSERT_TRUE(wait);
    XSync(x_.display, False);
    Pumped();  // what the window's making queued
    const unsigned long trip = LastKnownRequestProcessed(x_.display);
    // The first look notes the round trip; the quiet looks after it send the event, whose arrival is news.
    int looks = 0;
    while (LastKnownRequestProcessed(x_.display) == trip && looks < 40) {
        ++looks;
        if (wait->Heard()) EXPECT_TRUE(Pumped().empty());
        SDL_Delay(5);
    }
    EXPECT_GT(LastKnownRequestProcessed(x_.display), trip) << "after " << looks << " looks";
    Pumped();
    // Quiet from then on: nothing more is sent, so there is nothing more to hear.
    for (int look = 0; look < 5; ++look) EXPECT_FALSE(wait->Heard()) << look;
}

}  // namespace
