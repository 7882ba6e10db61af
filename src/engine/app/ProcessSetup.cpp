/*
 * Adjusts the process around SDL's start. InitSdl overrides environment variables, runs SDL_Init
 * while they hold, then puts them back, so the overrides last for that call alone. TuneMemory
 * touches only the allocator.
 */
#include "engine/app/ProcessSetup.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/X11StartAtoms.h"

namespace engine {

void ProcessSetup::TuneMemory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
}

bool ProcessSetup::NoSessionBus() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The error_code overload makes a path that cannot be read count as absent instead of
    // throwing.
    return !(runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec));
}

bool ProcessSetup::InitSdl(uint32_t flags) {
    bool noBus = NoSessionBus();
    if (noBus) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    const char* was = std::getenv("LC_ALL");
    // Copied before setenv, which may invalidate the pointer getenv gave; had tells an unset
    // variable from an empty one.
    std::string saved = was ? was : "";
    bool had = was != nullptr;
    setenv("LC_ALL", "C", 1);
    X11StartAtoms::Arm();  // SDL opens its display connections in here
    bool ok = SDL_Init(flags) == 0;
    X11StartAtoms::Disarm();
    if (had)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
    if (noBus) unsetenv("DBUS_SESSION_BUS_ADDRESS");  // programs the game opens find the bus themselves
    return ok;
}

}  // namespace engine
