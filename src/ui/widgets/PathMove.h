#pragma once
// PathMove: moves its node along a list of points at `speed` units a second, on the fixed time step (a
// game element). With `isLocal` (the usual case) the points are offsets from where the node stands when
// the path is set, in its parent's space; otherwise they are world positions.
//
//   { "type": "PathMove", "paths": [[0, 0], [300, 0], [300, 200]], "speed": 240, "moveType": "Pingpong",
//     "isPlayAwake": true, "isFreezeRotation": true }
//
// At the end of each pass OnMoveEnd is called, and by moveType: Onece halts on the last point, Loop starts
// again at the first point (a jump, unless the path ends where it began), Pingpong runs the path back.
// Unless isFreezeRotation, the node turns so that its up side faces the point it heads for. An empty
// path does nothing (said once) instead of ending a pass every step.
#include <functional>
#include <vector>

#include "data/GameElement.h"
#include "engine/scene/Math.h"
#include "engine/ui/EnumField.h"

class PathMove : public GameElement {
public:
    enum class MoveType { Onece = 0, Loop = 1, Pingpong = 2 };

    std::function<void()> OnMoveEnd;
    std::vector<engine::Vec3> paths;
    std::vector<engine::Vec3> curList;  // points still to reach in this pass
    float speed = 1;
    MoveType moveType = MoveType::Onece;
    bool isPlayAwake = false;
    bool isFreezeRotation = true;
    bool isStop = true;
    bool isLocal = true;
    bool isEasyMode = true;  // not read

    // Replaces the path (none gives an empty one) and the points still to reach.
    void ResetPaths(const std::vector<engine::Vec3>* _paths);
    // Starts a pass: the node goes to the first point at once and heads for the next.
    void StartMove();
    void Stop() { isStop = true; }
    void Continue() { isStop = false; }

    void DumpState(engine::DumpWriter& out) const override;

protected:
    void Start() override;
    void DoFixedUpdate() override;

private:
    void Offset(std::vector<engine::Vec3>& points) const;
    void Step();
    engine::Vec3 Position() const;
    void SetPosition(engine::Vec3 p);
    void ReportEmpty() const;
};

template <>
struct engine::EnumNames<PathMove::MoveType> {
    static constexpr std::pair<std::string_view, PathMove::MoveType> kNames[] = {
        {"Onece", PathMove::MoveType::Onece},
        {"Loop", PathMove::MoveType::Loop},
        {"Pingpong", PathMove::MoveType::Pingpong},
    };
};
template <>
struct engine::FieldTraits<PathMove::MoveType> : engine::EnumFieldTraits<PathMove::MoveType> {};
