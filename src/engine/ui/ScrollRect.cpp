/*
 * Moves a content node within a viewport by drags, wheel steps, glide and spring, or to a
 * normalized position set from code. Pointer input and LateUpdate work out a wanted position,
 * correct it with CalculateOffset where the movement type calls for it, and write it through
 * SetContentPosition. While a drag lasts, LateUpdate turns the content's movement into velocity_,
 * which drives the glide after release. ReportIfMoved compares the result with lastReported_ and
 * tells OnValueChanged. Edges are measured in the viewport's local units, positions in the
 * content's parent's units.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "engine/time/Time.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<ScrollRect>("ScrollRect", [](auto& t) {
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("movementType", &ScrollRect::movementType);
    t.Field("elasticity", &ScrollRect::elasticity);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
});

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A critically damped spring towards `target` (the well-known game-programming form): moves `current`
// and its `velocity` on by `dt`, arriving in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // An elasticity of 0 would divide by zero below; the floor makes it a spring that arrives
    // almost at once.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates e^-x without calling exp: for x = 1 it gives 1 / 2.715 = 0.368. It stays
    // between 0 and 1 for any positive step, so a long frame does not make the spring blow up.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / std::max(dt, 1e-6f);
    }
    return out;
}

}  // namespace

void ScrollRect::Awake() {
    Node* vp = Viewport();
    if (vp && !vp->GetComponent<RectMask2D>()) vp->AddComponent<RectMask2D>();
}

// The starting place counts as already reported, so listeners hear only of later moves.
void ScrollRect::Start() {
    lastReported_ = ContentPosition();
    prevPosition_ = lastReported_;
}

// Pointer events reach only enabled handlers, so an EndDrag can be missed while disabled. A
// dragging_ left set would hold back both glide and spring in LateUpdate.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

Node* ScrollRect::Viewport() const {
    return viewport ? viewport.Get() : node();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Node* vp = Viewport();
    if (!vp || !vp->HasRect()) return {};
    Rect r = vp->LocalRect();
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

// Brings the content's rect into the viewport's local space, so that it compares directly with
// ViewBounds even if the content is scaled or sits deeper in the tree.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    Node* c = content.Get();
    Node* vp = Viewport();
    if (!c || !vp || !c->HasRect()) return {};
    Affine2D m = vp->LocalToWorld().Inverse() * c->LocalToWorld();
    Rect r = Renderer::PixelBounds(c->LocalRect(), m);
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

// Tests the content as if already moved by delta, so callers can correct a position before writing
// it. With a view of 0..400 and content at -900..100, the high edge falls short and the offset is
// +300. Disabled axes and Unrestricted movement give 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    b.min = b.min + delta;
    b.max = b.max + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float vmin = Get(view.min, axis), vmax = Get(view.max, axis);
        float cmin = Get(b.min, axis), cmax = Get(b.max, axis);
        // Content smaller than the view keeps its place relative to the view as laid out: the bounds are
        // grown around the content's pivot to the view's size.
        if (cmax - cmin < vmax - vmin) {
            // The pivot decides which edge small content rests on. With a view of 0..400, content
            // at 100..200 and pivot 1, grow is 300 and the bounds become -200..200, so the offset
            // is +200 and the content's high edge lands on 400.
            float pivot = content->rectOrNull()->pivot.x;
            if (axis == 1) pivot = content->rectOrNull()->pivot.y;
            float grow = (vmax - vmin) - (cmax - cmin);
            cmin -= grow * pivot;
            cmax += grow * (1 - pivot);
        }
        if (cmin > vmin)
            At(offset, axis) = vmin - cmin;
        else if (cmax < vmax)
            At(offset, axis) = vmax - cmax;
    }
    return offset;
}

Vec2 ScrollRect::ContentPosition() const {
    Node* c = content.Get();
    return c ? Vec2{c->localPosition().x, c->localPosition().y} : Vec2{};
}

// Axes that are switched off keep their present value, whatever the caller asks, and z is kept as
// well. An unchanged position is not written to the node.
void ScrollRect::SetContentPosition(Vec2 p) {
    Node* c = content.Get();
    if (!c) return;
    Vec3 cur = c->localPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p.x == cur.x && p.y == cur.y) return;
    c->SetLocalPosition({p.x, p.y, cur.z});
}

// Damps a pull past the edge so that it grows ever more slowly and stays below the view's size. In
// a view of 400, a pull of 100 shows as (1 - 1 / 1.1375) * 400, about 48. The sign of the pull is
// kept.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = over < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * sign;
}

bool ScrollRect::LocalCursor(const PointerEventData& data, Vec2& out) const {
    Node* vp = Viewport();
    return vp && UiSystem::Get().ScreenToLocal(*vp, data.position, out);
}

bool ScrollRect::HandlesPointerEvent(PointerEventType type) const {
    switch (type) {
        case PointerEventType::InitializePotentialDrag:
        case PointerEventType::BeginDrag:
        case PointerEventType::Drag:
        case PointerEventType::EndDrag:
        case PointerEventType::Scroll:
            return true;
        default:
            return false;
    }
}

void ScrollRect::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    if (!content) return;
    switch (type) {
        case PointerEventType::InitializePotentialDrag:
            // Stops a glide before the drag starts, so old speed does not mix with the new
            // movement.
            velocity_ = {0, 0};
            break;
        case PointerEventType::BeginDrag: {
            // From where the finger went down, so that the content stays under it.
            PointerEventData press = data;
            press.position = data.pressPosition;
            // Without a local point for the press there is nothing to measure from; dragging_
            // stays unset and the Drag events that follow are ignored.
            if (!LocalCursor(press, pointerStart_)) return;
            contentStart_ = ContentPosition();
            prevPosition_ = contentStart_;
            dragging_ = true;
            break;
        }
        case PointerEventType::Drag: {
            Vec2 cursor;
            if (!dragging_ || !LocalCursor(data, cursor)) return;
            // The content's local units are the viewport's when it is a child of it (the usual case).
            Vec2 pos = contentStart_ + (cursor - pointerStart_);
            // The offset is taken for the wanted position, not the present one. Adding it puts the
            // content exactly at the edge; Elastic then gives back the damped part of the pull,
            // while Clamped stays there.
            Vec2 offset = CalculateOffset(pos - ContentPosition());
            pos = pos + offset;
            if (movementType == MovementType::Elastic) {
                Bounds view = ViewBounds();
                for (int axis = 0; axis < 2; ++axis)
                    if (Get(offset, axis) != 0)
                        At(pos, axis) -= RubberDelta(Get(offset, axis), Get(view.size(), axis));
            }
            SetContentPosition(pos);
            ReportIfMoved();
            break;
        }
        case PointerEventType::EndDrag:
            dragging_ = false;
            break;
        case PointerEventType::Scroll: {
            Vec2 d = data.scrollDelta;
            // One wheel step moves 20 units; a vertical-only view takes a sideways wheel as vertical.
            if (vertical && !horizontal && std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
            // The same the other way round: a horizontal-only view takes an upright wheel as
            // sideways.
            if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
            Vec2 pos = ContentPosition();
            // Wheel away from the user shows what is above; wheel right shows what is to the right.
            pos.x -= d.x * scrollSensitivity * 20;
            pos.y -= d.y * scrollSensitivity * 20;
            // Elastic is left uncorrected here: a wheel step may carry the content past the edge,
            // and LateUpdate springs it back.
            if (movementType == MovementType::Clamped) pos = pos + CalculateOffset(pos - ContentPosition());
            SetContentPosition(pos);
            ReportIfMoved();
            break;
        }
        default:
            break;
    }
}

// Runs the spring and the glide while no drag is held, and measures the speed while one is. A
// frame without elapsed time is skipped, since the speed is a division by dt.
void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    Vec2 offset = CalculateOffset({0, 0});
    Vec2 pos = ContentPosition();
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            // Past an edge the spring takes over that axis and starts from the glide's own
            // velocity, so a flick into the edge runs on a little before it turns back. The other
            // axis may still glide.
            if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
                float target = Get(pos, axis) + Get(offset, axis);
                At(pos, axis) = SmoothDamp(Get(pos, axis), target, v, elasticity, dt);
                // The spring only nears its end: settle on it once within a twentieth of a unit.
                if (std::fabs(Get(pos, axis) - target) < 0.05f) {
                    At(pos, axis) = target;
                    v = 0;
                }
            } else if (inertia) {
                // The power makes the slowing independent of the frame rate: at a rate of 0.135, a
                // speed of 1000 units per second is down to 135 after one second, however many
                // frames that took. Below 1 unit per second the glide ends.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(pos, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Stop where the edge is reached.
            Vec2 clamp = CalculateOffset(pos - ContentPosition());
            pos = pos + clamp;
            if (clamp.x != 0) velocity_.x = 0;
            if (clamp.y != 0) velocity_.y = 0;
        }
        SetContentPosition(pos);
    }
    if (dragging_ && inertia) {
        Vec2 now = ContentPosition();
        Vec2 fresh = (now - prevPosition_) * (1.0f / dt);
        // Blends in the newest speed by a share of ten times dt, so one jerky frame does not set
        // the whole glide: at 60 frames per second the share is about a sixth, and from 0.1
        // seconds on it is 1.
        float t = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (fresh - velocity_) * t;
    }
    // Taken after all movement of this frame, so the next speed covers exactly one frame.
    prevPosition_ = ContentPosition();
    ReportIfMoved();
}

// Gives how much of the hidden length lies below or left of the view. For a view of 0..400 and
// content of 1000 starting at -300, room is 600 and the result 0.5. An elastic pull can take it
// outside 0..1. Content that fits has no room to divide by and reads 0 or 1.
Vec2 ScrollRect::normalizedPosition() const {
    Bounds view = ViewBounds(), c = ContentBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float room = Get(c.size(), axis) - Get(view.size(), axis);
        At(out, axis) = room <= 0 ? (Get(view.min, axis) > Get(c.min, axis) ? 1.0f : 0.0f)
                                  : (Get(view.min, axis) - Get(c.min, axis)) / room;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPositionOn(0, x); }

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPositionOn(1, y); }

// Puts the content's low edge (left or bottom) where the value says along one axis, even if that axis is
// not scrollable by drag.
void ScrollRect::SetNormalizedPositionOn(int axis, float value) {
    Bounds view = ViewBounds(), c = ContentBounds();
    float room = Get(c.size(), axis) - Get(view.size(), axis);
    // A value of 1 with a view starting at 0 and room 600 wants the low edge at -600, which brings
    // the high edge flush with the view's.
    float want = Get(view.min, axis) - value * room;
    Vec2 pos = ContentPosition();
    At(pos, axis) += want - Get(c.min, axis);
    bool& free = axis == 0 ? horizontal : vertical;
    bool was = free;
    // SetContentPosition pins a disabled axis, so the flag is lifted for this one write and
    // restored before listeners run.
    free = true;
    SetContentPosition(pos);
    free = was;
    ReportIfMoved();
}

void ScrollRect::Rebuild() {
    if (Node* c = content.Get()) UiSystem::Get().LayoutSubtree(*c);
    if (movementType == MovementType::Clamped || !dragging_) {
        Vec2 offset = CalculateOffset({0, 0});
        if (movementType == MovementType::Clamped) SetContentPosition(ContentPosition() + offset);
    }
    // The jump made by the layout must not be read as drag speed in the next LateUpdate.
    prevPosition_ = ContentPosition();
}

void ScrollRect::ReportIfMoved() {
    Vec2 now = ContentPosition();
    if (now == lastReported_) return;
    // Stored before the call: a listener that moves the content comes back in here, and the
    // comparison ends the recursion once the position no longer changes.
    lastReported_ = now;
    OnValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::DumpState(DumpWriter& out) const {
    Vec2 p = normalizedPosition();
    out.Field("x", p.x);
    out.Field("y", p.y);
}

}  // namespace engine
