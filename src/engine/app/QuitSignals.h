#pragma once
// QuitSignals: SIGINT and SIGTERM end the game like a closed window, even while the frame loop rests.
// SDL's own handlers only note the signal for its next event pump, and its wait for events goes back to
// sleep when a signal interrupts it, so a resting game would not hear of them. Here the handler writes a
// byte to a pipe (all a signal handler may safely do); a thread that sleeps on the pipe asks the game to
// quit and wakes the loop (Pacing::Wake). Install once, after SDL's start-up (it replaces SDL's handlers).
namespace engine {

class QuitSignals {
public:
    // False, with one error line, when the pipe or the thread cannot be made (signals then go to SDL).
    static bool Install();
};

}  // namespace engine
