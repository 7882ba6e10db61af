#include "engine/time/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::Plan FramePacer::After(bool busy, double dueIn, double now, int targetFrame, double spent) {
    const double period = 1.0 / std::max(1, targetFrame);
    if (!(dueIn >= 0)) dueIn = 0;  // NaN or negative: due now
    double at = now + dueIn;
    if (dueAt_ > now && dueAt_ < at) at = dueAt_;
    dueAt_ = at;
    dueIn = at == kForever ? kForever : at - now;
    if (busy) {
        quiet_ = 0;
        return {period, false};
    }
    ++quiet_;
    // Work due at a known moment is slept to, however soon: the resting rate would make it late, and with
    // it the steps of whatever else moves on schedule meanwhile.
    if (dueIn > 0) return {dueIn == kForever ? kForever : std::max(0.0, dueIn - spent), true};
    if (quiet_ < kQuietFrames || targetFrame <= kRestingRate) return {period, false};
    return {std::max(1.0 / kRestingRate - spent, 0.0), true};
}

}  // namespace engine
