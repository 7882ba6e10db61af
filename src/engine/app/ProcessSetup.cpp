#include "engine/app/ProcessSetup.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void ProcessSetup::TuneMemory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
}

bool ProcessSetup::InitSdl(uint32_t flags) {
    const char* was = std::getenv("LC_ALL");
    std::string saved = was ? was : "";
    bool had = was != nullptr;
    setenv("LC_ALL", "C", 1);
    bool ok = SDL_Init(flags) == 0;
    if (had)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
    return ok;
}

}  // namespace engine
