#pragma once
// WholeFrameAhead: the buffer the first frame of a banded window is drawn in (SoftRenderer::KeepWholeFrame),
// made ahead by the start-up's worker while SDL starts. The first frame is drawn whole and shown at once
// when the window appears; its buffer is the window's size, some 3.6 MiB at 1280 x 720, and allocating and
// filling it costs the first frame a thousand page faults (milliseconds on a busy machine). Once the
// window's size is known (the stored placement, before SDL has started) the buffer is made meanwhile; the
// first frame takes it when the window has exactly that size, and it is freed when that frame is shown,
// like the frame's own. Make on one thread, then Take and Clear on the main thread once that thread is
// joined (App::Run).
#include <cstdint>
#include <vector>

namespace engine {

class WholeFrameAhead {
public:
    // The pixel every pixel of a new whole frame starts as (opaque black).
    static constexpr uint32_t kFill = 0xFF000000u;

    // Makes a w x h buffer of kFill pixels (replacing one not taken).
    static void Make(int w, int h);
    // When one was made: forgets it; if it is w x h, it goes into `pixels` (whose old buffer is let go)
    // and true. False otherwise: the caller makes its own.
    static bool Take(int w, int h, std::vector<uint32_t>& pixels);
    // Drops a buffer not taken.
    static void Clear();
};

}  // namespace engine
