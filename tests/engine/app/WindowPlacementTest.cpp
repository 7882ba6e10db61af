// Where the desktop window opens: the placement kept in the preferences, checked against the displays.
#include <gtest/gtest.h>

#include <climits>

#include "engine/app/WindowPlacement.h"
#include "engine/prefs/Prefs.h"

using namespace engine;

namespace {

// Tests a window placement in two halves: Store and Load carry it through the preferences under a
// product's name, and FitTo checks it against a list of display rectangles. The second half is a
// table in which each row gives a stored placement, the displays present and the placement
// expected back. At builds both sides of a row from position, size and the full screen flag.
WindowPlacement At(int x, int y, int w, int h, bool full = false) {
    WindowPlacement p;
    p.x = x;
    p.y = y;
    p.w = w;
    p.h = h;
    p.fullScreen = full;
    return p;
}

TEST(WindowPlacementTest, WhatIsStoredComesBackAndAFreshStoreGivesTheDefault) {
    Prefs prefs;
    WindowPlacement fresh = WindowPlacement::Load(prefs, "Tinsu");
    EXPECT_EQ(fresh.w, WindowPlacement::kDefaultWidth);
    EXPECT_EQ(fresh.h, WindowPlacement::kDefaultHeight);
    EXPECT_EQ(fresh.x, WindowPlacement::kCentred);
    EXPECT_FALSE(fresh.fullScreen);

    // Full screen is set because a fresh store gives false: a flag that was lost on the way would
    // show.
    At(200, 150, 1000, 800, true).Store(prefs, "Tinsu");
    WindowPlacement back = WindowPlacement::Load(prefs, "Tinsu");
    EXPECT_EQ(back.x, 200);
    EXPECT_EQ(back.y, 150);
    EXPECT_EQ(back.w, 1000);
    EXPECT_EQ(back.h, 800);
    EXPECT_TRUE(back.fullScreen);
    EXPECT_TRUE(prefs.HasKey("Tinsu_windowWidth")) << "kept under the product's name like its other settings";
}

TEST(WindowPlacementTest, APlacementThatNoLongerFitsTheDisplaysFallsBackToTheDefaultCentred) {
    const std::vector<Rect> one{{0, 0, 1920, 1080}};
    // The second display begins at x 1920, where the first ends, so a window at 2200 lies wholly
    // on it and wholly off the first.
    const std::vector<Rect> two{{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
    struct Case {
        const char* what;
        WindowPlacement stored;
        std::vector<Rect> displays;
        WindowPlacement want;
    };
    // In the rows below, a bad position alone centres the window and keeps its size, while a size
    // that is too small or larger than the display also falls back, to 1280 by 720. At x 1900 only
    // 20 columns of a 1920 wide display are covered, too few to count. INT_MAX plus a width of
    // 1000 doesn't fit in an int, so those rows need edge sums that can't overflow. With no
    // display the size stays, and a 1024 by 600 display limits it to its own.
    const int c = WindowPlacement::kCentred;
    const Case cases[] = {
        {"as left", At(100, 80, 1000, 700), one, At(100, 80, 1000, 700)},
        {"on the second display", At(2200, 100, 1600, 900), two, At(2200, 100, 1600, 900)},
        {"that display unplugged", At(2200, 100, 1600, 900), one, At(c, c, 1600, 900)},
        {"title bar above the screen", At(100, -300, 1000, 700), one, At(c, c, 1000, 700)},
        {"only a sliver on screen", At(1900, 100, 1000, 700), one, At(c, c, 1000, 700)},
        {"smaller than the minimum", At(100, 80, 200, 100), one, At(c, c, 1280, 720)},
        {"larger than any display", At(0, 0, 5000, 3000), one, At(c, c, 1280, 720)},
        {"nonsense", At(-999999, 5, -4, 0), one, At(c, c, 1280, 720)},
        {"a damaged x at the end of int", At(INT_MAX, 80, 1000, 700), one, At(c, c, 1000, 700)},
        {"a damaged y at the end of int", At(100, INT_MAX - 10, 1000, 700), one, At(c, c, 1000, 700)},
        {"never placed", At(c, c, 1000, 700), one, At(c, c, 1000, 700)},
        {"full screen kept", At(100, 80, 1000, 700, true), one, At(100, 80, 1000, 700, true)},
        {"no display known", At(100, 80, 1000, 700), {}, At(c, c, 1000, 700)},
        {"a small display", At(0, 0, 1280, 720), {{0, 0, 1024, 600}}, At(c, c, 1024, 600)},
    };
    // Fields are compared one by one, with the row's name in the message, so a failure tells both
    // the case and the value that differs.
    for (const Case& k : cases) {
        WindowPlacement got = k.stored.FitTo(k.displays);
        EXPECT_EQ(got.x, k.want.x) << k.what;
        EXPECT_EQ(got.y, k.want.y) << k.what;
        EXPECT_EQ(got.w, k.want.w) << k.what;
        EXPECT_EQ(got.h, k.want.h) << k.what;
        EXPECT_EQ(got.fullScreen, k.want.fullScreen) << k.what;
    }
}

}  // namespace
