#pragma once
// UIPosAdapter: pulls the top edge of a UI area down on screens longer than 2:1 (notches and rounded
// corners eat the top there). The inset is applied once after each enabling, in the first frame.
// With isOnlyIos set every device counts as normal, so normalTop always applies.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

class UIPosAdapter : public engine::Component {
public:
    bool isOnlyIos = true;
    int32_t normalTop = 0;
    int32_t adpateTop = 80;
    float needAdapteWHRate = 0.5f;     // kept for templates; the screen test uses the fixed ratio 0.5
    engine::Ref<engine::Node> target;  // the area whose top edge is set; its own node when unset
    bool isSeted = false;

    void Adapter();
    // Normal: the shorter side over the longer one is above 0.5 (exactly 2:1 is not normal).
    bool IsNormalScreen(engine::Vec2 screenPixels) const;

protected:
    void OnEnable() override { isSeted = false; }
    void Update() override;
};
