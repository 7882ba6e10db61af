/*
 * Resizes a node to the minimum or preferred size that its layout group reports. Enabling and
 * disabling maintain a shared list of raw pointers, which Enabled exposes for walking. Fit works
 * on a copy of the rect and writes back only sizeDelta, and only on a real change.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

std::vector<ContentSizeFitter*>& EnabledList() {
    static std::vector<ContentSizeFitter*> list;
    return list;
}

const bool kRegistered = RegisterComponent<ContentSizeFitter>("ContentSizeFitter", [](auto& t) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    t.Field("verticalFit", &ContentSizeFitter::verticalFit);
});

}  // namespace

const std::vector<ContentSizeFitter*>& ContentSizeFitter::Enabled() {
    return EnabledList();
}
void ContentSizeFitter::OnEnable() {
    EnabledList().push_back(this);
}
void ContentSizeFitter::OnDisable() {
    std::erase(EnabledList(), this);
}

bool ContentSizeFitter::Fit() {
    Node* n = node();
    LayoutGroup* group = n ? n->GetComponent<LayoutGroup>() : nullptr;
    if (!group || !n->HasRect()) return false;
    // Read first: taking the rect to write marks the node as changed.
    RectTransform r = *n->rectOrNull();
    Node* parent = n->parent();
    // Without a parent rect the area is zero, so the anchors stretch nothing and sizeDelta becomes
    // the whole wanted size.
    Rect area = parent && parent->HasRect() ? parent->ContentRect() : Rect{0, 0, 0, 0};
    Vec2 parentSize{area.w, area.h};
    bool changed = false;
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        float want = mode == FitMode::MinSize ? group->MinSize(axis) : group->PreferredSize(axis);
        // The size is kept with the present anchors: whatever the anchors stretch is taken off sizeDelta.
        float stretch = axis == 0 ? (r.anchorMax.x - r.anchorMin.x) * parentSize.x
                                  : (r.anchorMax.y - r.anchorMin.y) * parentSize.y;
        float& delta = axis == 0 ? r.sizeDelta.x : r.sizeDelta.y;
        // For a parent 400 wide, anchors from 0 to 1 and 300 wanted, stretch is 400 and sizeDelta
        // becomes -100.
        float next = want - stretch;
        // The tolerance keeps float rounding from marking the node as changed again on a later
        // pass.
        if (std::fabs(delta - next) > 1e-3f) {
            delta = next;
            changed = true;
        }
    }
    if (changed) n->rect().sizeDelta = r.sizeDelta;
    return changed;
}

}  // namespace engine
