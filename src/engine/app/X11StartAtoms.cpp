#include "engine/app/X11StartAtoms.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <iterator>

namespace engine {
namespace {

// What SDL's X11 video interns at start (the video's init, then the window's creation).
constexpr const char* kNames[] = {
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
    "WM_TAKE_FOCUS",
    "WM_NAME",
    "_NET_WM_STATE",
    "_NET_WM_STATE_HIDDEN",
    "_NET_WM_STATE_FOCUSED",
    "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_STATE_ABOVE",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER",
    "_NET_WM_ALLOWED_ACTIONS",
    "_NET_WM_ACTION_FULLSCREEN",
    "_NET_WM_NAME",
    "_NET_WM_ICON_NAME",
    "_NET_WM_ICON",
    "_NET_WM_PING",
    "_NET_WM_WINDOW_OPACITY",
    "_NET_WM_USER_TIME",
    "_NET_ACTIVE_WINDOW",
    "_NET_FRAME_EXTENTS",
    "_SDL_WAKEUP",
    "UTF8_STRING",
    "PRIMARY",
    "XdndEnter",
    "XdndPosition",
    "XdndStatus",
    "XdndTypeList",
    "XdndActionCopy",
    "XdndDrop",
    "XdndFinished",
    "XdndSelection",
    "XKLAVIER_STATE",
    "_NET_SUPPORTING_WM_CHECK",
    "EDID",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "STRING",
    "XdndAware",
};

std::atomic<bool> gArmed{false};

}  // namespace

void X11StartAtoms::Arm() {
    gArmed = true;
}

void X11StartAtoms::Disarm() {
    gArmed = false;
}

bool X11StartAtoms::Armed() {
    return gArmed;
}

std::span<const char* const> X11StartAtoms::Names() {
    return kNames;
}

}  // namespace engine

// libX11's XOpenDisplay, and while armed the start's atoms interned on the new connection in one trip.
// Defined in the executable and exported (default visibility, whatever the build hides), this is the
// XOpenDisplay that SDL (and every library) calls.
extern "C" __attribute__((visibility("default"))) Display* XOpenDisplay(const char* name) {
    using Open = Display* (*)(const char*);
    static const Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    Display* display = real ? real(name) : nullptr;
    if (display && engine::X11StartAtoms::Armed()) {
        Atom atoms[std::size(engine::kNames)];
        // Xlib takes the names as char** but does not change them.
        XInternAtoms(display, const_cast<char**>(engine::kNames), int(std::size(engine::kNames)), False,
                     atoms);
    }
    return display;
}
