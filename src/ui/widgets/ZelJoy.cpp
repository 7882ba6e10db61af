/*
 * Lets the scroll view move its content first, then corrects the result: a drag ends with the knob
 * pulled back inside a circle and its direction handed to onDrag, while the end of a drag
 * recentres it. Offset, direction and dump are read from the knob's local position, so no second
 * copy can drift from it.
 */
#include "ui/widgets/ZelJoy.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ZelJoy>("ZelJoy", [](auto& t) {
    t.Inherit("ScrollRect");
    t.Field("overSize", &ZelJoy::overSize);
});

float Length(engine::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
}  // namespace

void ZelJoy::Start() {
    engine::ScrollRect::Start();
    engine::Node* knob = content.Get();
    // A knob 120 wide with overSize 20 may travel 80 units. Measured once, so resizing the knob
    // later leaves the radius unchanged.
    _mRadius = (knob ? knob->RectSize().x / 2 : 0) + static_cast<float>(overSize);
}

engine::Vec2 ZelJoy::KnobOffset() const {
    engine::Node* knob = content.Get();
    return knob ? engine::Vec2{knob->localPosition().x, knob->localPosition().y} : engine::Vec2{};
}

engine::Vec2 ZelJoy::Direction() const {
    engine::Vec2 off = KnobOffset();
    float len = Length(off);
    return len > 0 ? off * (1 / len) : engine::Vec2{};
}

void ZelJoy::SetKnob(engine::Vec2 offset) {
    engine::Node* knob = content.Get();
    if (!knob) return;
    engine::Vec3 p = knob->localPosition();
    knob->SetLocalPosition({offset.x, offset.y, p.z});
}

void ZelJoy::OnPointerEvent(engine::PointerEventType type, engine::PointerEventData& data) {
    engine::ScrollRect::OnPointerEvent(type, data);
    if (!content) return;
    if (type == engine::PointerEventType::EndDrag) {
        StopMovement();
        SetKnob({0, 0});
        return;
    }
    if (type != engine::PointerEventType::Drag) return;
    engine::Vec2 off = KnobOffset();
    float len = Length(off);
    if (len > _mRadius && len > 0) {
        // Scaling both axes alike keeps the direction: with radius 80, an offset of (96, 128) has
        // length 160 and becomes (48, 64).
        off = off * (_mRadius / len);
        SetKnob(off);
    }
    if (onDrag) onDrag(Direction());
}

void ZelJoy::DumpState(engine::DumpWriter& out) const {
    engine::Vec2 off = KnobOffset();
    out.Field("x", off.x);
    out.Field("y", off.y);
}
