#pragma once
// Slider: a value between `minValue` and `maxValue` shown by a fill rect and a handle. The fill rect's
// anchors follow the value (from the start edge to the value) and the handle's anchors sit at the value, so
// both stretch with the slider. Dragging or pressing on it sets the value from the pointer's place along
// the slider's direction, while it is interactable (a countdown bar is a slider that is not).
// `OnValueChanged` is told of every change of value; SetValueWithoutNotify changes it silently.
#include "engine/ui/CallbackList.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<Node> fillRect;
    Ref<Node> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    CallbackList<float> OnValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as a fraction from minValue (0) to maxValue (1).
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    // Places the fill and the handle for the present value.
    void UpdateVisuals();

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
    void DumpState(DumpWriter& out) const override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool sendCallback);
    float ClampValue(float v) const;
    void SetFromPointer(const PointerEventData& data);

    float value_ = 0;
    static const bool registered_;
};

template <>
struct EnumNames<Slider::Direction> {
    static constexpr std::pair<std::string_view, Slider::Direction> kNames[] = {
        {"LeftToRight", Slider::Direction::LeftToRight},
        {"RightToLeft", Slider::Direction::RightToLeft},
        {"BottomToTop", Slider::Direction::BottomToTop},
        {"TopToBottom", Slider::Direction::TopToBottom},
    };
};
template <>
struct FieldTraits<Slider::Direction> : EnumFieldTraits<Slider::Direction> {};

}  // namespace engine
