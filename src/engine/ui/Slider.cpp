/*
 * Holds a value within a range and shows it by moving the anchors of a fill and a handle. Set is
 * the common path for code and pointer: it clamps, drops unchanged values, updates the visuals and
 * then tells listeners if asked. A pointer position becomes a fraction of the track first, then a
 * value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/DumpWriter.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// A static member rather than a file-local constant, because the registration needs access to the
// private value_.
const bool Slider::registered_ = RegisterComponent<Slider>("Slider", [](auto& t) {
    SelectableFields(t);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("direction", &Slider::direction);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("value", &Slider::value_);
});

namespace {

bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
int AxisOf(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
float& Along(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

float Slider::ClampValue(float v) const {
    // The limits may be given in either order; std::clamp requires the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool sendCallback) {
    float nv = ClampValue(v);
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    if (sendCallback) OnValueChanged.Invoke(value_);
}

// Also works with swapped limits: minValue 10, maxValue 0 and value 7.5 give 0.25. Equal limits
// return 0 instead of dividing by zero.
float Slider::normalizedValue() const {
    if (std::fabs(maxValue - minValue) < 1e-6f) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Fields are registered directly on value_ and bypass Set, so the value is clamped here,
    // without telling listeners.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = AxisOf(direction);
    bool rev = Reversed(direction);
    float n = normalizedValue();
    if (Node* fill = fillRect.Get()) {
        RectTransform& r = fill->rect();
        // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, with the handle at the
        // fill's moving end.
        Along(r.anchorMin, axis) = rev ? 1 - n : 0;
        Along(r.anchorMax, axis) = rev ? 1 : n;
    }
    if (Node* handle = handleRect.Get()) {
        RectTransform& r = handle->rect();
        Along(r.anchorMin, axis) = rev ? 1 - n : n;
        Along(r.anchorMax, axis) = rev ? 1 - n : n;
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    // The track is the parent of the fill (the fill area) or of the handle (the handle's slide area).
    Node* track = nullptr;
    if (Node* f = fillRect.Get()) track = f->parent();
    if (!track)
        if (Node* h = handleRect.Get()) track = h->parent();
    if (!track) track = node();
    Vec2 local;
    if (!track->HasRect() || !UiSystem::Get().ScreenToLocal(*track, data.position, local)) return;
    Rect r = track->LocalRect();
    int axis = AxisOf(direction);
    float size = axis == 0 ? r.w : r.h;
    if (size <= 0) return;
    // The rect need not start at 0, so its origin is subtracted: on a track from -100 with width
    // 200, a local x of 50 gives 0.75, or 0.25 when reversed.
    float n = axis == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(Reversed(direction) ? 1 - n : n);
}

bool Slider::HandlesPointerEvent(PointerEventType type) const {
    // Taking Drag keeps it from walking up to a scroll view around the slider.
    return type == PointerEventType::Drag || type == PointerEventType::InitializePotentialDrag ||
           Selectable::HandlesPointerEvent(type);
}

void Slider::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    // Runs before the interactable check so that hover and release are tracked even while the
    // slider ignores input.
    Selectable::OnPointerEvent(type, data);
    if (!IsInteractable()) return;
    switch (type) {
        case PointerEventType::Down:
        case PointerEventType::Drag:
            SetFromPointer(data);
            break;
        case PointerEventType::InitializePotentialDrag:
            // The handle should follow the smallest movement at once.
            data.useDragThreshold = false;
            break;
        default:
            break;
    }
}

void Slider::DumpState(DumpWriter& out) const {
    out.Field("value", value_);
}

}  // namespace engine
