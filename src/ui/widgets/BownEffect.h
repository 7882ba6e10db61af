#pragma once
// BownEffect: marks the top node of an effect template ("Bowns/bown<id>") with the effect's number, so
// that BownManager can give the node back to the pool it came from.
#include <cstdint>

#include "engine/scene/Component.h"

class BownEffect : public engine::Component {
public:
    int32_t id = 0;

    // Does nothing: the effect's own component (a SimpleBownEffect) plays it.
    void Play(int32_t /*depth*/) {}

    void DumpState(engine::DumpWriter& out) const override;
};
