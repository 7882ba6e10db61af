#pragma once
// Selectable: the base of the interactive widgets (Button, Toggle, Slider, Dropdown). It tints its target
// graphic by state (normal, highlighted while the mouse is over it, pressed, disabled) without changing
// the graphic's own colour, and takes the pointer's enter, exit, down, up, select and deselect.
//
// `interactable` cleared: the widget shows its disabled tint and ignores the pointer (taps on it go nowhere,
// they are not passed to what lies below). `targetGraphic` defaults to the graphic on the widget's node.
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    bool tintByState = true;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    void SetInteractable(bool on) { interactable = on; }
    State CurrentState() const;
    bool IsPressed() const { return pressed_; }

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Pushes the state's tint to the target graphic.
    void ApplyState();

private:
    bool pressed_ = false;
    bool hovered_ = false;
    State shown_ = State::Normal;
    bool shownValid_ = false;
};

}  // namespace engine
