/*
 * Turns a frames-per-second setting into a frame period. Infinity stands for no period, and
 * CanAdvance rejects it, so callers can test the result before stepping.
 */
#include "ui/widgets/FrameRate.h"

#include <limits>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"

float FrameRate::SecondsPerFrame(int fps, const engine::Component& who) {
    if (fps > 0) return 1.0f / static_cast<float>(fps);
    std::string name = who.node() ? who.node()->GetPath() : who.TypeName();
    // Shared by all callers and keyed by node path, so two components on one node report once
    // between them.
    static std::set<std::string> reported;
    if (reported.insert(name).second) {
        engine::Log::Error(who.TypeName() + " on \"" + name + "\": Fps " + std::to_string(fps) +
                           " has no frame period; the animation holds its first frame");
    }
    return std::numeric_limits<float>::infinity();
}
