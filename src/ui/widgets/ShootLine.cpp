/*
 * Draws an aiming line as a stream of dots. Awake clones the dots and gives each an entry in
 * `poses`, its place on a straight, unturned line; `tfs` holds the dot nodes at the same indices.
 * Each frame Update advances those places, wraps them at the far end, and has Place turn them by
 * the node's angle and fold them back between the walls. Bounced positions are never stored, so a
 * change of aim moves the whole line at once.
 */
#include "ui/widgets/ShootLine.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "engine/scene/Templates.h"
#include "engine/time/Pacing.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ShootLine>("ShootLine", [](auto& t) {
    t.Field("MaxL", &ShootLine::MaxL);
    t.Field("StartY", &ShootLine::StartY);
    t.Field("maxBall", &ShootLine::maxBall);
    t.Field("speed", &ShootLine::speed);
    t.Field("minScale", &ShootLine::minScale);
    t.Field("BallRadius", &ShootLine::BallRadius);
    t.Field("unitCanRotation", &ShootLine::unitCanRotation);
    t.Field("sources", &ShootLine::sources);
    t.Field("ballParent", &ShootLine::ballParent);
    t.Field("width", &ShootLine::width);
    t.Field("halfWidth", &ShootLine::halfWidth);
});

constexpr float kRadians = 3.14159265358979f / 180.0f;
}  // namespace

void ShootLine::Awake() {
    // Taken before StartY is added to MaxL below: this is the length of one lap, while MaxL
    // becomes the far end.
    mv = {0, static_cast<float>(MaxL), 0};
    if (maxBall <= 0 || !sources || !ballParent) {
        engine::Log::Error("ShootLine on \"" + (node() ? node()->GetPath() : std::string("?")) +
                           "\" needs sources, ballParent and maxBall > 0; no line");
        // Skips the clone loop and the division by maxBall.
        maxBall = 0;
    }
    // With the defaults, 1200 / 30 puts the dots 40 apart, from 50 to 1210; the fraction is cut
    // off.
    int spacing = maxBall > 0 ? MaxL / maxBall : 0;
    MaxL += StartY;
    // The walls now bound a dot's centre: 540 and 270 become 500 and 250. Place needs width to be
    // twice halfWidth.
    width -= 2 * BallRadius;
    halfWidth -= BallRadius;
    for (int i = 0; i < maxBall; ++i) {
        engine::Node* dot = engine::Templates::Instantiate(*sources.Get(), ballParent.Get());
        if (!dot) break;
        dot->SetActive(true);
        dot->SetLocalPosition({0, static_cast<float>(i * spacing), 0});
        poses.push_back({0, static_cast<float>(i * spacing + StartY), 0});
        tfs.emplace_back(dot);
    }
}

void ShootLine::Place(engine::Vec3 along, float angle, engine::Vec3& p, float& dotAngle) const {
    float c = std::cos(angle * kRadians), s = std::sin(angle * kRadians);
    p = {along.x * c - along.y * s, along.x * s + along.y * c, along.z};
    dotAngle = angle;
    const float w = static_cast<float>(width), hw = static_cast<float>(halfWidth);
    // Mirroring at the wall x = hw gives 2 * hw - x, which is w - x. With the default walls, x =
    // 900 folds to -400 here and to -100 at the left wall. The third check is for a line that
    // crosses the full width again.
    if (p.x > hw) {
        p.x = w - p.x;
        dotAngle = 180 - dotAngle;
    }
    if (p.x < -hw) {
        p.x = -w - p.x;
        dotAngle = 180 - dotAngle;
    }
    if (p.x > hw) {
        p.x = w - p.x;
        dotAngle = 180 - dotAngle;
    }
}

void ShootLine::Update() {
    if (!node()) return;
    const engine::Vec3 euler = node()->localEulerAngles();
    const float maxL = static_cast<float>(MaxL);
    if (speed != 0 && !poses.empty()) engine::Pacing::WantFrameWithin(0);  // the dots run all the time
    for (size_t i = 0; i < poses.size() && i < tfs.size(); ++i) {
        engine::Vec3& along = poses[i];
        if (speed != 0) {
            along.y += speed;
            // Going back a whole lap keeps the gaps even: by default 1251 becomes 51, while the
            // dot that started at 50 is by then at 91.
            if (along.y > maxL) along = along - mv;
        }
        engine::Node* dot = tfs[i].Get();
        if (!dot) continue;
        engine::Vec3 p;
        float z = 0;
        Place(along, euler.z, p, z);
        if (minScale != 1 && maxL > 0) {
            // Measured on the unfolded line, so a bounce does not make a dot grow again. Halfway,
            // with minScale 0.3, the scale is 1 - 0.5 * 0.7 = 0.65.
            float length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
            float s = 1 - (length / maxL) * (1 - minScale);
            dot->SetLocalScale({s, s, s});
        }
        dot->SetLocalPosition(p);
        if (unitCanRotation) dot->SetLocalEulerAngles({euler.x, euler.y, z});
    }
}

void ShootLine::DumpState(engine::DumpWriter& out) const {
    out.Field("dots", static_cast<int>(tfs.size()));
    out.Field("angle", node() ? node()->localEulerAngles().z : 0.0f);
}
