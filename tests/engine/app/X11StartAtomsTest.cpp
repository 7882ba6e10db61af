// Needs an X display (DISPLAY); CTest runs it under its own Xvfb (start_atoms), elsewhere it is skipped.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/X11StartAtoms.h"

// After gtest: Xlib's macros (None, Bool, Status) would rename gtest's own names.
#include <X11/Xlib.h>

using engine::X11StartAtoms;

TEST(X11StartAtoms, IsTheXOpenDisplayTheLibrariesCall) {
    // SDL finds XOpenDisplay as every library does, first in the executable's exported symbols.
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "XOpenDisplay"), reinterpret_cast<void*>(&XOpenDisplay))
        << "SDL would open its display with libX11's own";
}

TEST(X11StartAtoms, AConnectionOpenedArmedAnswersTheStartsAtomsWithoutAskingTheServer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    X11StartAtoms::Arm();
    Display* armed = XOpenDisplay(nullptr);
    X11StartAtoms::Disarm();
    ASSERT_NE(armed, nullptr);
    // A request that goes to the server takes the next sequence number; one answered from Xlib's atom
    // cache sends nothing.
    const unsigned long next = NextRequest(armed);
    for (const char* name : X11StartAtoms::Names()) EXPECT_NE(XInternAtom(armed, name, False), None) << name;
    EXPECT_EQ(NextRequest(armed), next) << "an atom of the start went to the server";

    // Disarmed, a connection is libX11's own: its atoms go to the server. Opened while the first is still
    // open: Xvfb resets itself when its last client leaves, and a connection made during the reset fails.
    Display* plain = XOpenDisplay(nullptr);
    XCloseDisplay(armed);
    ASSERT_NE(plain, nullptr);
    const unsigned long before = NextRequest(plain);
    EXPECT_NE(XInternAtom(plain, X11StartAtoms::Names()[0], False), None);
    EXPECT_GT(NextRequest(plain), before);
    XCloseDisplay(plain);
}
