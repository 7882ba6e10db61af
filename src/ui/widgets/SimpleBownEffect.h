#pragma once
// SimpleBownEffect: a burst of particles made from tweens. When created it makes `effCount` copies of
// the particle `eff` under its node, each with a random size in `range`, a random turn, and three tweens
// lasting `bownTime`: outwards from near the centre by a random distance in `moveDistance`, from one random
// colour to another (alpha 6 to 0, so a particle stays opaque for five sixths of the burst and then
// fades) and shrinking to `minScale`. Then the node hides until PlayEff(pos) plays every tween from its
// start at that world position. OnPlayEnd is called when the first particle has arrived.
//
//   { "name": "bown1", "components": [ { "type": "SimpleBownEffect", "eff": "p", "effCount": 30 },
//                                      { "type": "BownEffect" } ],
//     "children": [ { "name": "p", "rect": { "size": [24, 24] }, "components": [ { "type": "Image" } ] } ] }
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace engine {
class Tweener;
}

class SimpleBownEffect : public engine::Component {
public:
    std::function<void()> OnPlayEnd;
    int effCount = 30;
    int radius = 30;
    engine::Ref<engine::Node> eff;
    engine::Vec2 range{0.5f, 1.5f};
    engine::Vec2 moveDistance{100, 200};
    float bownTime = 0.5f;
    engine::Vec3 minScale{0.3f, 0.3f, 0.3f};
    std::vector<engine::Ref<engine::Tweener>> effs;

    void PlayEff(engine::Vec3 pos);
    bool IsPlaying() const;

    void DumpState(engine::DumpWriter& out) const override;

protected:
    void Awake() override;

private:
    // The three tweens of one particle, from `start` outwards to `end`.
    void Build(engine::Node* particle, engine::Vec3 start, engine::Vec3 end, bool reportsEnd);
};
