/*
 * Reads a script into commands and plays them back a frame at a time. ParseScript checks the whole
 * text up front, so a runner built from its result meets only well-formed commands. Step takes
 * commands in order until one has to end the frame, and keeps what it waits for in waitUntil_,
 * waitFrame_ or releasePending_. DueIn reads the same state to say how long a loop may rest.
 */
#include "engine/app/Script.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/log/Excerpt.h"

namespace engine {

std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Cut before the words are read, so a '#' inside a file name ends the name too. Blank and
        // comment lines yield no command but still count in the line number.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb)) continue;
        ScriptCommand c;
        c.line = number;
        bool ok = true;
        if (verb == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            ok = (words >> c.point.x >> c.point.y) && std::isfinite(c.point.x) && std::isfinite(c.point.y);
        } else if (verb == "key") {
            c.kind = ScriptCommand::Kind::Key;
            ok = (words >> c.text) && c.text == "back";
        } else if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            ok = (words >> c.seconds) && std::isfinite(c.seconds) && c.seconds >= 0;
        } else if (verb == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            ok = (words >> c.frames) && c.frames >= 0;
        } else if (verb == "shot" || verb == "dump") {
            c.kind = verb == "shot" ? ScriptCommand::Kind::Shot : ScriptCommand::Kind::Dump;
            ok = static_cast<bool>(words >> c.text);
        } else if (verb == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            error = "line " + std::to_string(number) + ": unknown command \"" + Excerpt(verb) + "\"";
            return std::nullopt;
        }
        std::string extra;
        // A leftover word is an error as well: "shot my file.png" fails, since a file name ends at
        // the first space.
        if (!ok || (words >> extra)) {
            error = "line " + std::to_string(number) + ": cannot read \"" + Excerpt(line) + "\"";
            return std::nullopt;
        }
        out.push_back(std::move(c));
    }
    return out;
}

double ScriptRunner::DueIn(double now) const {
    if (Done()) return std::numeric_limits<double>::infinity();
    // With waitUntil_ at 5 and now at 3.5 this gives 1.5; a wait already past gives 0. Frame waits
    // and a pending release fall through to 0, as they need frames to pass.
    if (!releasePending_ && waitUntil_ >= 0) return std::max(0.0, waitUntil_ - now);
    return 0;
}

// A tap in frame 10 is released in frame 11, and the next command runs in frame 12 at the
// earliest.
void ScriptRunner::Step(double now, long long frame, const Hooks& hooks) {
    if (releasePending_) {
        releasePending_ = false;
        if (hooks.pointer) hooks.pointer(releaseAt_, false);
        return;  // one input change a frame keeps press and release in separate frames
    }
    if (waitUntil_ >= 0) {
        // Added-up frame times can end a hair below the target; without the slack the wait would
        // last a frame longer.
        if (now + 1e-9 < waitUntil_) return;
        waitUntil_ = -1;
    }
    if (waitFrame_ >= 0) {
        if (frame < waitFrame_) return;
        waitFrame_ = -1;
    }
    while (next_ < commands_.size()) {
        // Advanced before the command runs, so a return below resumes at the next one.
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case ScriptCommand::Kind::Tap:
                if (hooks.pointer) hooks.pointer(c.point, true);
                releasePending_ = true;
                releaseAt_ = c.point;
                return;
            case ScriptCommand::Kind::Key:
                if (hooks.key) hooks.key(c.text);
                return;
            case ScriptCommand::Kind::Wait:
                waitUntil_ = now + c.seconds;
                return;
            case ScriptCommand::Kind::Frames:
                // "frames 3" met in frame 10 resumes in frame 13.
                waitFrame_ = frame + c.frames;
                return;
            case ScriptCommand::Kind::Shot:
                if (hooks.shot) hooks.shot(c.text);
                // Leaves only the switch: a shot and a dump in a row are both asked for in the
                // same frame.
                break;
            case ScriptCommand::Kind::Dump:
                if (hooks.dump) hooks.dump(c.text);
                break;
            case ScriptCommand::Kind::Quit:
                if (hooks.quit) hooks.quit();
                return;
        }
    }
}

}  // namespace engine
