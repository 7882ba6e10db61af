#pragma once
// App: the executable's frame loop on SDL2. It reads the command line, opens the window (or runs
// headless), sets up resources, preferences, the clock and the random generator, lets the game build its
// first scene, and runs frames until the window closes, --frames runs out or the game asks to quit.
//
// One frame: scripted input → SDL events into Input → UI input → scene tick → layout → draw (only when
// something changed) → end of frame (routines at end of frame, deferred destruction) → pacing.
// Pause and focus come from SDL's window and app events; preferences are saved on pause and at exit.
// Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/input/Input.h"
#include "engine/scene/Math.h"

namespace engine {

class Scene;

class App {
public:
    // Builds the first scene; false when it could not (the run then ends at once with exit code 1).
    using SceneBuilder = std::function<bool(Scene& scene)>;

    // What the first screen needs, prepared on worker threads while SDL starts: the full-window backgrounds
    // of the templates it shows over the whole window are drawn (FirstScreenAhead), and the JSON files
    // the first scene reads before its first frame are parsed (ValueAhead; resource paths). Set before Run.
    struct FirstScreen {
        std::vector<std::string> templates;
        std::vector<std::string> files;
    };
    using FirstScreenOf = std::function<FirstScreen(const AppOptions& options)>;
    static void SetFirstScreen(FirstScreenOf plan);

    // Runs the game and returns the process exit code.
    static int Run(int argc, char** argv, const std::string& productName,
                   const SceneBuilder& buildFirstScene);

    // The options of this run (defaults outside Run).
    static const AppOptions& Options();
    // The persistent data folder (preferences, resource bundles, downloads).
    static const std::filesystem::path& DataFolder();

    // Input through SDL's event queue, exactly as a real pointer or key (scripts and the autoplay bot).
    static void PostPointer(Vec2 design, bool down);
    // A press now and its release a frame later (the autoplay bot's taps).
    static void PostTap(Vec2 design);
    static void PostBackKey();
    // A key press and release (Back, arrows, Enter, Space, Tab).
    static void PostKey(KeyCode key);
    // The pointer moving with its button held (a drag between PostPointer down and up).
    static void PostDrag(Vec2 design);
};

}  // namespace engine
