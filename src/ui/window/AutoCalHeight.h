#pragma once
// AutoCalHeight: every frame, sizes `matchEle` to reach from `startEle` down to the bottom of `calEle`
// plus `makeUpY`, comparing the two in one space through the helper node `empty`.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

class AutoCalHeight : public engine::Component {
public:
    engine::Ref<engine::Node> matchEle;
    engine::Ref<engine::Node> startEle;
    engine::Ref<engine::Node> calEle;
    engine::Ref<engine::Node> empty;
    int32_t makeUpY = 20;

protected:
    void Update() override;
};
