#pragma once
// Pacing: what a resting frame loop may sleep through. When nothing is drawn and no input comes, the app
// sleeps until the earliest work that is due: a delayed call, a routine's wait, or a frame someone asked for
// here. Code that watches the clock itself (a component counting fixed steps, a poll of requests in flight)
// says when it next needs a frame; code on another thread wakes the loop at once. Both are cheap and may
// be called every frame.
//
// Thread rule: WantFrameWithin and TakeWanted on the main thread only; Wake from any thread.
namespace engine {

class Pacing {
public:
    // Asks for a frame no later than `seconds` of game time from now (0: the next frame). The wish lasts
    // until the loop next rests; ask again each time the work is still pending.
    static void WantFrameWithin(double seconds);
    // Wakes a resting loop at once; safe from any thread.
    static void Wake();

    // Loop side --------------------------------------------------------------------------------------
    // Seconds until the earliest frame asked for (infinity when none), and forgets the wishes.
    static double TakeWanted();
    // How the loop is woken from another thread (the app posts an event to its queue).
    static void SetWakeHook(void (*hook)());
};

}  // namespace engine
