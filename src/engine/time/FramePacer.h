#pragma once
// FramePacer: how long the frame loop waits after a frame, decided from what the frame did. The loop owns
// one and asks it after every frame on the real clock; it keeps no clock of its own, so tests step it
// frame by frame with made-up figures.
//
//   A frame that drew or saw input: the next one comes at the target rate (whatever moved may go on
//   moving without saying so).
//   A quiet frame (nothing drawn, no input) with work due later (a delayed call, a routine's wait, a
//   tween's next step, a frame asked for through Pacing), however soon: the loop rests until then, woken
//   early by input or Pacing::Wake. With nothing due at all it rests without end.
//   A quiet frame with work due at once (a routine waiting for the next frame or a condition, a poll
//   asking for every frame): a few more frames at the target rate, then the resting rate, so polling
//   that draws nothing does not keep the process awake sixty times a second.
#include <limits>

namespace engine {

class FramePacer {
public:
    static constexpr int kQuietFrames = 8;   // quiet frames before the resting rate, with work due at once
    static constexpr int kRestingRate = 20;  // frames a second at most while resting with work due at once
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    struct Plan {
        double wait = 0;    // seconds until the next frame (kForever: until input or a wake)
        bool rest = false;  // a chosen rest (the clock moves by all of it), not the frame period
    };

    // `busy`: the frame drew or saw input. `dueIn`: seconds until the earliest due work (0: the next
    // frame, kForever: none), at game time `now`. `spent`: seconds this frame's own work took, taken off
    // a rest. Work due later that an earlier frame named still counts until its time comes: a component
    // that asks from its fixed steps does not ask in a frame that has none.
    Plan After(bool busy, double dueIn, double now, int targetFrame, double spent = 0);

private:
    int quiet_ = 0;
    double dueAt_ = kForever;  // game time of the earliest work named so far that has not come
};

}  // namespace engine
