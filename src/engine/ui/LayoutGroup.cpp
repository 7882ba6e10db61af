/*
 * Re-places a group's children only when a hash of what the placement depends on differs from the
 * one stored after the last pass. LayoutIfChanged compares the two and calls LayoutNow, which
 * gathers the children, hands them to the subclass's Arrange and stores the new hash. StartOffset
 * and PlaceAlongAxis do the arithmetic for one axis at a time.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine {
namespace {

std::vector<LayoutGroup*>& EnabledList() {
    static std::vector<LayoutGroup*> list;
    return list;
}

size_t Mix(size_t h, size_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}
size_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}
size_t MixVec(size_t h, Vec2 v) {
    return Mix(Mix(h, Bits(v.x)), Bits(v.y));
}

float& Along(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

const std::vector<LayoutGroup*>& LayoutGroup::Enabled() {
    return EnabledList();
}

void LayoutGroup::OnEnable() {
    EnabledList().push_back(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    // The list holds raw pointers and does not own the groups.
    std::erase(EnabledList(), this);
}

void LayoutGroup::LayoutChildren(std::vector<Node*>& out) const {
    out.clear();
    const Node* n = node();
    if (!n) return;
    for (size_t i = 0; i < n->ChildCount(); ++i) {
        Node* c = n->GetChild(i);
        if (c->activeSelf() && c->HasRect() && !c->IsDestroyPending()) out.push_back(c);
    }
}

Vec2 LayoutGroup::OwnSize() const {
    return node() && node()->HasRect() ? node()->RectSize() : Vec2{0, 0};
}

Vec2 LayoutGroup::ChildSize(const Node* child) {
    return child->rectOrNull() ? child->rectOrNull()->sizeDelta : Vec2{};
}

float LayoutGroup::StartOffset(int axis, float required) const {
    Vec2 own = OwnSize();
    float avail = axis == 0 ? own.x : own.y;
    float padStart = float(axis == 0 ? padding.left : padding.top);
    float padTotal = float(axis == 0 ? padding.horizontal() : padding.vertical());
    float align = axis == 0 ? AnchorColumn(childAlignment) : AnchorRow(childAlignment);
    // Own width 100, padding 10 and 10, required 40, align 0.5: 10 + (100 - 20 - 40) * 0.5 = 30. A
    // block too large for the space makes the bracket negative, so unless align is 0 it starts
    // before the padding.
    return padStart + (avail - padTotal - required) * align;
}

void LayoutGroup::PlaceAlongAxis(Node* child, int axis, float pos, float size, bool setSize) {
    RectTransform& r = child->rect();
    // Anchored to the group's top left corner: x grows to the right, y (downwards here) to the bottom.
    Along(r.anchorMin, axis) = axis == 0 ? 0.0f : 1.0f;
    Along(r.anchorMax, axis) = axis == 0 ? 0.0f : 1.0f;
    if (setSize) Along(r.sizeDelta, axis) = size;
    // Read back after the write, so a child that keeps its size is placed by its own. On y, pos
    // 10, size 40 and pivot 0.5 give -30.
    float s = Along(r.sizeDelta, axis);
    Vec3 p = child->localPosition();
    if (axis == 0)
        p.x = pos + r.pivot.x * s;
    else
        p.y = -(pos + (1 - r.pivot.y) * s);
    child->SetLocalPosition(p);
}

size_t LayoutGroup::SettingsHash() const {
    size_t h = Mix(size_t(padding.left), size_t(padding.right));
    h = Mix(Mix(h, size_t(padding.top)), size_t(padding.bottom));
    return Mix(h, size_t(childAlignment));
}

size_t LayoutGroup::Signature() const {
    size_t h = MixVec(SettingsHash() | 1, OwnSize());
    const Node* n = node();
    if (!n) return h;
    for (size_t i = 0; i < n->ChildCount(); ++i) {
        const Node* c = n->GetChild(i);
        // The same filter as in LayoutChildren; the two must stay in step, or a change to a placed
        // child could go unnoticed. Position and scale are left out of the hash, so tweening them
        // triggers no new pass.
        if (!c->activeSelf() || !c->HasRect() || c->IsDestroyPending()) continue;
        const RectTransform* r = c->rectOrNull();
        h = Mix(h, std::hash<const void*>{}(c));
        h = MixVec(MixVec(MixVec(MixVec(h, r->sizeDelta), r->pivot), r->anchorMin), r->anchorMax);
    }
    return h ? h : 1;  // 0 means "dirty"
}

void LayoutGroup::LayoutNow() {
    std::vector<Node*> children;
    LayoutChildren(children);
    Arrange(children);
    // Taken after Arrange, which may write anchors and sizes that are hashed; an earlier value
    // would make the next check see a change.
    signature_ = Signature();
}

bool LayoutGroup::LayoutIfChanged() {
    if (Signature() == signature_) return false;
    LayoutNow();
    return true;
}

}  // namespace engine
