#pragma once
// The game's command line. Every option is optional; see `tinsu --help` and the README.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    bool fixedClock = false;
    bool autoplay = false;
    bool gallery = false;  // the gallery scene of the framework's moving parts instead of the game
    bool help = false;
    int frames = 0;  // quit after this many frames; 0 runs until the window closes
    int soak =
        0;  // frames of a soak run (the bot and random input, checked every frame); implies the virtual clock
    std::string screenshot;
    std::string script;
    std::string dataDir;
    std::string resources;
    std::string serverUrl;
    std::string lang;
    std::string dump;
    std::optional<uint32_t> seed;
    int windowWidth = 0;  // --window WxH: the window's size for this run (0: as the player left it)
    int windowHeight = 0;

    // Parses argv (argv[0] is skipped). Returns nullopt and sets `error` on an unknown option or a bad value.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace engine
