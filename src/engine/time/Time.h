#pragma once
// The engine clock. One frame loop owns it; everything that reads "now" reads it here.
//
// Real clock: each frame advances by the measured wall time (capped, so a stall does not fast-forward the
// game). Virtual clock: each frame advances by exactly 1 / targetFrame seconds, which makes runs and tests
// deterministic and lets a headless run go as fast as the machine allows. The local date and time start
// at the wall time of launch and advance with the clock.
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxRealDelta = 0.25;
    // A rest the loop chose (Pacing) is not a stall: the frame after it moves the clock by the whole rest,
    // up to this much, so delayed calls and fixed steps come due on time.
    static constexpr double kMaxRestDelta = 30.0;

    // Game time at the start of the current frame, in seconds.
    static double time();
    // Seconds since the previous frame; inside a fixed step it reads the fixed step, as games expect.
    static float deltaTime();
    static float fixedDeltaTime() { return static_cast<float>(kFixedStep); }
    static int64_t frameCount();
    // Game time from the start of this frame to the frame that runs the next fixed step (this frame's
    // steps have all run by then): what a component counting fixed steps adds to the steps still to come.
    static double NextFixedStepIn();
    // Wall-clock seconds since the clock was reset (real even under the virtual clock).
    static double realtimeSinceStartup();
    // Seconds since the Unix epoch of the local "now": launch time plus elapsed game time on the virtual
    // clock, the real wall time otherwise.
    static double UnixNow();

    static int targetFrame();
    static void SetTargetFrame(int fps);
    static bool IsVirtual();
    static void SetVirtual(bool isVirtual);

    // Frame loop side -------------------------------------------------------------------------------
    // Starts a fresh clock at time 0 (used by the app at launch and by tests).
    static void Reset(bool isVirtual);
    // Advances to the next frame; returns how many fixed steps are due this frame.
    static int BeginFrame();
    // The loop slept on purpose since the last frame (see kMaxRestDelta).
    static void NoteRested();
    static void SetInFixedStep(bool inFixed);
    // Moves the clock by a given amount at once (tests that need to jump the local date).
    static void AdvanceBy(double seconds);
    // Tests of the real clock: the last frame began `seconds` ago, as if the loop had waited.
    static void PretendLastFrameWasAgo(double seconds);
};

}  // namespace engine
