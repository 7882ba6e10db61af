#pragma once
// ZelJoy: a virtual joystick made from a scroll view whose content is the knob. Dragging moves the knob,
// never farther than half its width plus `overSize` from the centre, and tells onDrag the direction
// (unit length) on every drag. Letting go puts the knob back in the centre.
//
//   { "name": "joy", "rect": { "size": [300, 300] },
//     "components": [ { "type": "Image", "sprite": "fx/joybase" },
//                     { "type": "ZelJoy", "content": "knob", "movementType": "Unrestricted", "inertia": false
//                     } ],
//     "children": [ { "name": "knob", "rect": { "size": [120, 120] }, "components": [ ... ] } ] }
#include <functional>

#include "engine/scene/Math.h"
#include "engine/ui/ScrollRect.h"

class ZelJoy : public engine::ScrollRect {
public:
    std::function<void(engine::Vec2)> onDrag;
    float _mRadius = 0;
    int overSize = 20;

    // The knob's offset from the centre, and its direction (zero when centred).
    engine::Vec2 KnobOffset() const;
    engine::Vec2 Direction() const;

    void OnPointerEvent(engine::PointerEventType type, engine::PointerEventData& data) override;
    void DumpState(engine::DumpWriter& out) const override;

protected:
    void Start() override;

private:
    void SetKnob(engine::Vec2 offset);
};
