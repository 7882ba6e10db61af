#pragma once
// ZelTabElement: the parts of one tab button, set in the tab button's template. ZelTab fills them when it
// builds the button; `offsetObject` is the marker that moves by `selectedPosOffset` while the tab is
// selected.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

class ZelTabElement : public engine::Component {
public:
    engine::Ref<engine::Image> bg;       // gets the tab bar's commonBg
    engine::Ref<engine::Image> forward;  // gets the tab bar's commonForward
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::Text> txt2;  // repeats the title
    int32_t index = 0;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> icon2;
    engine::Vec3 selectedPosOffset;
    engine::Ref<engine::Node> offsetObject;
    bool useColor = false;
    engine::Color color;
    engine::Color colorForward;
};
