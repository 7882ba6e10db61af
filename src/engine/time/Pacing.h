#pragma once
// Pacing: what a resting frame loop may sleep through. When nothing is drawn and no input comes, the app
// sleeps until the earliest work that is due: a delayed call, a routine's wait, or a frame someone asked for
// here. Code that watches the clock itself (a component counting fixed steps, a poll of requests in flight)
// says when it next needs a frame; code on another thread wakes the loop at once. Both are cheap and may
// be called every frame.
//
// A drawn frame normally brings the next one at the full rate, since whatever moved may go on moving
// without saying so. An animation that moves in steps of its own (a decorative wobble at a calmer rate)
// says so with ChangedOnSchedule and asks for its next step with WantFrameWithin: a frame whose drawn
// changes all lie under such nodes lets the loop rest until the next step.
//
// Thread rule: everything on the main thread only, except Wake, which is safe from any thread.
#include <vector>

namespace engine {

class Node;

class Pacing {
public:
    // Asks for a frame no later than `seconds` of game time from now (0: the next frame). The wish lasts
    // until the loop next rests; ask again each time the work is still pending.
    static void WantFrameWithin(double seconds);
    // Wakes a resting loop at once; safe from any thread.
    static void Wake();
    // The node and everything under it changed this frame by a step whose next one is asked for with
    // WantFrameWithin. Lasts until the frame is drawn.
    static void ChangedOnSchedule(const Node* node);

    // Loop side --------------------------------------------------------------------------------------
    // Seconds until the earliest frame asked for (infinity when none), and forgets the wishes.
    static double TakeWanted();
    // How the loop is woken from another thread (the app posts an event to its queue).
    static void SetWakeHook(void (*hook)());
    // The nodes noted by ChangedOnSchedule this frame (compared by address only), and forgetting them.
    static const std::vector<const Node*>& Scheduled();
    static void ForgetScheduled();
};

}  // namespace engine
