#pragma once
// The app's quit request: game code asks, the frame loop reads the flag at the end of a frame and stops.
// Safe from any thread.
namespace engine {

class Quit {
public:
    static void RequestQuit();
    // The same, with the exit code the process should end with (a failed soak run, for one).
    static void RequestQuit(int exitCode);
    static int ExitCode();
    static bool IsQuitRequested();
    // For the app at start-up and for tests.
    static void Reset();
};

}  // namespace engine
