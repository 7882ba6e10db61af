#pragma once
// SdlLeftovers: frees what an SDL library call left allocated when it failed. SDL_image's SVG reader
// returns null for a document it parsed but found without a size, and forgets the parsed image (a small
// leak per failed picture, reported by LeakSanitizer). Every allocation SDL and its libraries make goes
// through SDL's memory functions, so while one of these is alive the calling thread's SDL allocations are
// noted (the functions are wrapped once, delegating to the ones SDL had), and Release() frees those that
// are still alive. Only for calls that own nothing afterwards when they fail; SDL's error text buffer is
// made ready before tracking starts, so it is never among them.
//
// Each thread tracks its own allocations. Meant for the main thread: making the error buffer ready on a
// thread SDL did not start leaks it when that thread ends (SDL frees it only for its own threads).
#include <memory>

namespace engine {

class SdlLeftovers {
public:
    SdlLeftovers();
    ~SdlLeftovers();
    SdlLeftovers(const SdlLeftovers&) = delete;
    SdlLeftovers& operator=(const SdlLeftovers&) = delete;

    // Frees every SDL allocation made on this thread since construction and not yet freed; ends tracking.
    void Release();

    struct Live;  // the blocks noted, and the tracker this one is nested in

private:
    std::unique_ptr<Live> live_;
};

}  // namespace engine
