#pragma once
// Scripted input (--script FILE): one command a line, run in order, '#' starts a comment.
//   tap X Y      press and release at design coordinates (press this frame, release the next)
//   key back     the Back key
//   wait S       wait S seconds of game time
//   frames N     wait N frames
//   shot FILE    PNG of the frame
//   dump FILE    the scene as JSON
//   quit         stop the game
// The runner only decides what happens when; the app carries it out through SDL's event queue, so a
// scripted tap takes exactly the path of a real one.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

struct ScriptCommand {
    enum class Kind { Tap, Key, Wait, Frames, Shot, Dump, Quit };
    Kind kind = Kind::Quit;
    Vec2 point{};
    double seconds = 0;
    int frames = 0;
    std::string text;  // key name or file
    int line = 0;
};

// Parses a whole script. On the first bad line returns nullopt with `error` naming the line.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string& error);

class ScriptRunner {
public:
    struct Hooks {
        std::function<void(Vec2 design, bool down)> pointer;
        std::function<void(const std::string& key)> key;
        std::function<void(const std::string& file)> shot;
        std::function<void(const std::string& file)> dump;
        std::function<void()> quit;
    };

    explicit ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
    // Called once per frame before input is read, with the game time and frame number of the frame.
    void Step(double now, long long frame, const Hooks& hooks);
    bool Done() const { return next_ >= commands_.size() && !releasePending_; }
    // Seconds of game time until the next Step has something to do (0: the next frame; infinity once
    // done), so a resting frame loop wakes for a scripted wait.
    double DueIn(double now) const;

private:
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    double waitUntil_ = -1;
    long long waitFrame_ = -1;
    bool releasePending_ = false;
    Vec2 releaseAt_{};
};

}  // namespace engine
