#pragma once
// GameStar: one star of a star row. It is lit while enough of a board's countdown remains: the threshold
// is a fraction of the total time (`openValueRate`, from the template) turned into seconds by SetValue.
// The lit look is the `light` child; the dark look is whatever stays visible beneath it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class GameStar : public engine::Component {
public:
    engine::Ref<engine::Node> light;
    float openValueRate = 0;
    float openValue = 0;
    bool isOpen = false;

    void SetValue(float totalTime);
    void Open();
    void Close();
    // Lights the star while curTime reaches its threshold, darkens it otherwise.
    void Fresh(float curTime);

    void DumpState(engine::DumpWriter& out) const override;
};
