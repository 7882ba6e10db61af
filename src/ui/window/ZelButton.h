#pragma once
// ZelButton: a button that plays a click sound and reports the click with its node. The sound plays
// before OnClick; `ac` (a clip's resource path) wins over the effect `seType` when it is set.
// OnClick here takes the node and hides the toolkit button's own callback list of the same name, which
// ZelButton uses underneath.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

class ZelButton : public engine::Button {
public:
    bool hasClickSe = true;
    std::string ac;
    int32_t seType = 0;  // SoundClassify::SeType, Click1 by default
    std::function<void(engine::Node*)> OnClick;

protected:
    void Awake() override;

private:
    void Clicked();
};
