#pragma once
// The app's quit request: game code asks, the frame loop reads the flag at the end of a frame and stops.
// Safe from any thread.
namespace engine {

class Quit {
public:
    static void RequestQuit();
    static bool IsQuitRequested();
    // For the app at start-up and for tests.
    static void Reset();
};

}  // namespace engine
