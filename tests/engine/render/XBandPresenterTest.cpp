// Which X11 visuals a window is drawn in bands for: only those that take 0x??RRGGBB pixels as they are;
// every other one keeps SDL's window surface.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/XBandPresenter.h"

using engine::XBandPresenter;

TEST(XBandPresenter, TakesOnlyVisualsThatShowOurPixelsAsTheyAre) {
    struct Case {
        const char* what;
        XBandPresenter::Layout layout;
        bool taken;
    };
    const Case cases[] = {
        {"24-bit TrueColor", {true, 24, 32, 0xFF0000, 0xFF00, 0xFF}, true},
        {"32-bit ARGB", {true, 32, 32, 0xFF0000, 0xFF00, 0xFF}, true},
        {"not an RGB class (PseudoColor)", {false, 24, 32, 0xFF0000, 0xFF00, 0xFF}, false},
        {"BGR masks", {true, 24, 32, 0xFF, 0xFF00, 0xFF0000}, false},
        {"16-bit 565", {true, 16, 16, 0xF800, 0x7E0, 0x1F}, false},
        {"30-bit deep colour", {true, 30, 32, 0x3FF00000, 0xFFC00, 0x3FF}, false},
        {"24 bits packed in 3 bytes", {true, 24, 24, 0xFF0000, 0xFF00, 0xFF}, false},
        {"green mask off", {true, 24, 32, 0xFF0000, 0xFF000, 0xFF}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(XBandPresenter::TakesPixelsAsTheyAre(c.layout), c.taken) << c.what;
}

TEST(XBandPresenter, AWindowThatIsNotAnX11OneGetsNone) {
    EXPECT_EQ(XBandPresenter::ForWindow(nullptr), nullptr);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();  // the tests' off-screen driver
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EXPECT_EQ(XBandPresenter::ForWindow(window), nullptr);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
