#pragma once
// The scene as JSON (--dump FILE, the script's "dump"), for tests and tools that read what is on screen:
//   { "frame": 120, "time": 2.0, "design": [1920, 1080],
//     "nodes": [ { "path": "UIEngine/windows/kidmainwindow/games/btnAnimal", "active": true, "visible": true,
//                  "rect": [812, 402, 296, 296], "components": { "ZelClickComponent": {}, ... } } ] }
// `rect` is the node's on-screen bounds in design coordinates (origin top-left, y down); nodes without a
// UI rect have none. Components are named by class and list the fields their DumpState reports.
// "intents" lists the activities started through the Android bridge stand-in, in order
// ({ "action", "data", "package", "flags" }), so a script can check where a store link went.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Math.h"

namespace engine {

class Scene;
class Node;

class SceneDump {
public:
    using BoundsFn = std::function<std::optional<Rect>(const Node&)>;

    static std::string ToJson(const Scene& scene, Vec2 designSize, const BoundsFn& bounds);
    // False on failure (logged).
    static bool Write(const std::filesystem::path& file, const Scene& scene, Vec2 designSize,
                      const BoundsFn& bounds);
};

}  // namespace engine
