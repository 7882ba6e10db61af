#pragma once
// ShootLine: an aiming line of `maxBall` dots that run away from the node along its up side, `speed`
// units a frame, and bounce off two side walls `width` apart (less a dot's radius each), as a shot
// would. Dots shrink towards `minScale` at the far end; with `unitCanRotation` each dot takes the line's
// rotation and mirrors it at every bounce. Turning the node aims the line.
//
//   { "type": "ShootLine", "sources": "dot", "ballParent": "dots", "maxBall": 24, "MaxL": 900, "speed": 3 }
//
// The dots are copies of `sources` made under `ballParent` when the component is created. Without either,
// or with no dots asked for, there is no line (said once).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

class ShootLine : public engine::Component {
public:
    int MaxL = 1200;
    engine::Vec3 mv;
    int StartY = 50;
    int maxBall = 30;
    float speed = 1;
    float minScale = 0.3f;
    int BallRadius = 20;
    bool unitCanRotation = true;
    engine::Ref<engine::Node> sources;
    engine::Ref<engine::Node> ballParent;
    std::vector<engine::Vec3> poses;
    std::vector<engine::Ref<engine::Node>> tfs;
    int width = 540;
    int halfWidth = 270;

    // Where a dot at `along` (on the unrotated line) is drawn, with the line turned by `angle` degrees:
    // the position after the wall bounces, and the dot's own angle (`angle` mirrored at each bounce).
    void Place(engine::Vec3 along, float angle, engine::Vec3& p, float& dotAngle) const;

    void DumpState(engine::DumpWriter& out) const override;

protected:
    void Awake() override;
    void Update() override;
};
