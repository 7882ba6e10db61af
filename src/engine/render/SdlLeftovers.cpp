/*
 * Wraps SDL's allocation functions once per process and notes, per thread, the blocks made while a
 * tracker is alive. The wrappers add to and erase from the set of the innermost tracker, tLive,
 * and Release frees what is left in it. Trackers nest through `outer`, so they must end in the
 * reverse order of their creation.
 */
#include "engine/render/SdlLeftovers.h"

#include <SDL.h>

#include <mutex>
#include <string>
#include <unordered_set>

namespace engine {

struct SdlLeftovers::Live {
    std::unordered_set<void*> blocks;
    Live* outer = nullptr;
};

namespace {

SDL_malloc_func gMalloc = nullptr;
SDL_calloc_func gCalloc = nullptr;
SDL_realloc_func gRealloc = nullptr;
SDL_free_func gFree = nullptr;
thread_local SdlLeftovers::Live* tLive = nullptr;

void* TrackMalloc(size_t size) {
    void* p = gMalloc(size);
    if (p && tLive) tLive->blocks.insert(p);
    return p;
}
void* TrackCalloc(size_t n, size_t size) {
    void* p = gCalloc(n, size);
    if (p && tLive) tLive->blocks.insert(p);
    return p;
}
void* TrackRealloc(void* old, size_t size) {
    void* p = gRealloc(old, size);
    // A failed realloc leaves the old block allocated, so it stays noted; a null result for size 0
    // counts as freed.
    if (tLive && (p || size == 0)) {
        if (old) tLive->blocks.erase(old);
        if (p) tLive->blocks.insert(p);
    }
    return p;
}
void TrackFree(void* p) {
    if (p && tLive) tLive->blocks.erase(p);
    gFree(p);
}

void Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &gFree);
        SDL_SetMemoryFunctions(TrackMalloc, TrackCalloc, TrackRealloc, TrackFree);
    });
}

}  // namespace

SdlLeftovers::SdlLeftovers() {
    Install();
    // The thread's error buffer, grown past any message a failure sets, so that it is never noted here.
    SDL_SetError("%s", std::string(512, ' ').c_str());
    SDL_ClearError();
    live_ = std::make_unique<Live>();
    live_->outer = tLive;
    tLive = live_.get();
}

SdlLeftovers::~SdlLeftovers() {
    if (live_ && tLive == live_.get()) tLive = live_->outer;
}

void SdlLeftovers::Release() {
    if (!live_ || tLive != live_.get()) return;
    tLive = live_->outer;
    // Calls the saved free function directly, so that no wrapper erases from the set while it is
    // walked.
    for (void* p : live_->blocks) gFree(p);
    live_->blocks.clear();
}

}  // namespace engine
