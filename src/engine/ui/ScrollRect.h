#pragma once
// ScrollRect: a scroll view. Dragging moves `content` inside `viewport` (the ScrollRect's own node when
// unset) along the enabled axes; the viewport clips the content (a RectMask2D is added to it when it has
// none). After a drag the content glides on with `inertia`, slowing by `decelerationRate` per second;
// `movementType` says what happens at the edges: Unrestricted lets it go, Elastic lets it be pulled past
// an edge and springs it back over about `elasticity` seconds, Clamped never lets it past.
//
// `normalizedPosition` is (0, 0) at the bottom left of the content and (1, 1) at the top right (a view
// scrolled to the top reads vertical 1). Movement runs in LateUpdate on the engine clock, so it steps
// deterministically under the virtual clock. Buttons inside the content still take taps; a drag that
// starts on them scrolls the view.
#include "engine/scene/Component.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<Node> content;
    Ref<Node> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;  // design units per wheel step, times 20
    CallbackList<Vec2> OnValueChanged;

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool IsDragging() const { return dragging_; }

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    // Lays out the content now (its layout groups and size fitters) and clamps it to the edges.
    void Rebuild();

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
    void DumpState(DumpWriter& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void SetNormalizedPositionOn(int axis, float value);
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    Node* Viewport() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move so that it covers the view again, after moving it by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 p);
    bool LocalCursor(const PointerEventData& data, Vec2& out) const;
    static float RubberDelta(float overStretching, float viewSize);
    void ReportIfMoved();

    bool dragging_ = false;
    Vec2 velocity_;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 prevPosition_;
    Vec2 lastReported_;
};

template <>
struct EnumNames<ScrollRect::MovementType> {
    static constexpr std::pair<std::string_view, ScrollRect::MovementType> kNames[] = {
        {"Unrestricted", ScrollRect::MovementType::Unrestricted},
        {"Elastic", ScrollRect::MovementType::Elastic},
        {"Clamped", ScrollRect::MovementType::Clamped},
    };
};
template <>
struct FieldTraits<ScrollRect::MovementType> : EnumFieldTraits<ScrollRect::MovementType> {};

}  // namespace engine
