/*
 * Walks a node along a route, one fixed step at a time. `paths` holds the whole route and
 * `curList` the points left in the present pass; Step takes points off its front, and finding it
 * empty at the start of a fixed step means the pass is over. DoFixedUpdate then refills it by
 * moveType and StartMove opens the next pass. To set a new route, call ResetPaths before
 * StartMove, which takes its first point from `curList`.
 */
#include "ui/widgets/PathMove.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"

namespace {
const bool kRegistered = engine::RegisterComponent<PathMove>("PathMove", [](auto& t) {
    t.Inherit("GameElement");
    t.Field("paths", &PathMove::paths);
    t.Field("speed", &PathMove::speed);
    t.Field("moveType", &PathMove::moveType);
    t.Field("isPlayAwake", &PathMove::isPlayAwake);
    t.Field("isFreezeRotation", &PathMove::isFreezeRotation);
    t.Field("isLocal", &PathMove::isLocal);
    t.Field("isEasyMode", &PathMove::isEasyMode);
});

constexpr float kDegrees = 180.0f / 3.14159265358979f;
}  // namespace

void PathMove::Start() {
    Offset(paths);
    curList.insert(curList.end(), paths.begin(), paths.end());
    if (isPlayAwake) {
        if (paths.empty()) ReportEmpty();
        StartMove();
    }
}

void PathMove::Offset(std::vector<engine::Vec3>& points) const {
    if (!isLocal || !node()) return;
    engine::Vec3 at = node()->localPosition();
    for (engine::Vec3& p : points) p = p + at;
}

void PathMove::ResetPaths(const std::vector<engine::Vec3>* _paths) {
    // Copied first, because Offset writes into the points and the caller's list must stay as it
    // was. isStop is left alone, so a node already moving goes on, towards the new first point.
    paths = _paths ? *_paths : std::vector<engine::Vec3>{};
    Offset(paths);
    curList = paths;
}

void PathMove::StartMove() {
    if (curList.empty()) return;
    engine::Vec3 first = curList.front();
    curList.erase(curList.begin());
    // A world path does not jump: its first point is dropped and the node heads for the second
    // from where it stands.
    if (isLocal) SetPosition(first);
    isStop = false;
}

void PathMove::DoFixedUpdate() {
    if (isStop) return;
    if (curList.empty()) {
        if (paths.empty()) {  // nothing to follow: a pass would end every step
            ReportEmpty();
            isStop = true;
            return;
        }
        switch (moveType) {
            case MoveType::Onece:
                // Set before the callback, so a handler that calls StartMove is not stopped again;
                // its move begins with the next fixed step.
                isStop = true;
                if (OnMoveEnd) OnMoveEnd();
                return;
            case MoveType::Loop:
                curList.insert(curList.end(), paths.begin(), paths.end());
                break;
            case MoveType::Pingpong:
                // Reversed in place, so the direction alternates: A, B, C becomes C, B, A,
                // StartMove uses up C, where the node already is, and B is the next target.
                std::reverse(paths.begin(), paths.end());
                curList.insert(curList.end(), paths.begin(), paths.end());
                break;
        }
        StartMove();
        if (OnMoveEnd) OnMoveEnd();
    }
    Step();
}

void PathMove::Step() {
    if (curList.empty() || !node()) return;
    engine::Pacing::WantFrameWithin(0);  // moving: every frame shows it somewhere else
    engine::Vec3 target = curList.front();
    engine::Vec3 at = Position();
    engine::Vec3 d = target - at;
    if (!isFreezeRotation && (d.x != 0 || d.y != 0)) {
        engine::Vec3 e = node()->localEulerAngles();
        // A target straight to the right gives atan2 = 0 and so -90 degrees; one straight above
        // gives 90 - 90 = 0, the unturned node.
        e.z = std::atan2(d.y, d.x) * kDegrees - 90;  // the node's up side faces the target
        node()->SetLocalEulerAngles(e);
    }
    float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    float step = speed * engine::Time::fixedDeltaTime();
    // Landing exactly on the point drops the rest of the step. With a step of 4.8 and 10 units to
    // go, the node moves 4.8, 4.8 and then the last 0.4. For a speed of zero or more this branch
    // also takes dist = 0, which the division below could not.
    if (dist <= step) {
        SetPosition(target);
        curList.erase(curList.begin());
    } else {
        SetPosition(at + d * (step / dist));
    }
}

engine::Vec3 PathMove::Position() const {
    return isLocal ? node()->localPosition() : node()->position();
}

void PathMove::SetPosition(engine::Vec3 p) {
    if (!node()) return;
    if (isLocal)
        node()->SetLocalPosition(p);
    else
        node()->SetPosition(p);
}

void PathMove::ReportEmpty() const {
    static std::set<std::string> reported;
    std::string where = node() ? node()->GetPath() : std::string("?");
    // insert().second is true the first time a node path is seen, so components on equal paths
    // share one message.
    if (reported.insert(where).second)
        engine::Log::Error("PathMove on \"" + where + "\" has no path to follow");
}

void PathMove::DumpState(engine::DumpWriter& out) const {
    out.Field("moveType", static_cast<int>(moveType));
    out.Field("isStop", isStop);
    out.Field("pointsLeft", static_cast<int>(curList.size()));
}
