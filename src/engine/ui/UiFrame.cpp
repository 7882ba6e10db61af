#include "engine/ui/UiFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HashMix.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

// What a component is to the walk: the walk runs every frame over every component of the UI.
UiKind KindOf(const Component* c) {
    return UiKind(c->kindTag());
}

}  // namespace

Affine2D UiFrame::CanvasToPixels(const Canvas& canvas) {
    float s = canvas.scaleFactor();
    Vec2 size = canvas.designSize();
    Vec2 pivot =
        canvas.node() && canvas.node()->HasRect() ? canvas.node()->rectOrNull()->pivot : Vec2{0.5f, 0.5f};
    float left = -pivot.x * size.x, top = -pivot.y * size.y + size.y;
    return Affine2D{s, 0, 0, -s, -left * s, top * s};
}

namespace {

// A node's size given the size its parent lays children out in (its content rect's; `parentHasRect`
// false: the node's own size delta is its size).
Vec2 ChildSize(const RectTransform* r, Vec2 area, bool parentHasRect) {
    if (!r) return {0, 0};
    if (!parentHasRect) return r->sizeDelta;
    return {r->sizeDelta.x + (r->anchorMax.x - r->anchorMin.x) * area.x,
            r->sizeDelta.y + (r->anchorMax.y - r->anchorMin.y) * area.y};
}

// A node's local-to-parent matrix, anchored in `area` (its parent's content rect; none: not anchored).
Affine2D ChildToParent(const Node& node, const Rect* area) {
    Vec3 lp = node.localPosition();
    float x = lp.x, y = lp.y;
    if (const RectTransform* r = node.rectOrNull(); r && area) {
        float refX = r->anchorMin.x + (r->anchorMax.x - r->anchorMin.x) * r->pivot.x;
        float refY = r->anchorMin.y + (r->anchorMax.y - r->anchorMin.y) * r->pivot.y;
        x += area->x + refX * area->w;
        y += area->y + refY * area->h;
    }
    Affine2D m = Affine2D::Translate(x, y);
    Vec3 e = node.localEulerAngles(), s = node.localScale();
    if (e.z != 0) m = m * Affine2D::Rotate(e.z);
    if (s.x != 1 || s.y != 1) m = m * Affine2D::Scale(s.x, s.y);
    return m;
}

}  // namespace

Vec2 UiFrame::RectSize(const Node& node, Vec2 parentSize, bool parentHasRect) {
    const RectTransform* pr = node.parent() ? node.parent()->rectOrNull() : nullptr;
    if (parentHasRect && pr) {
        Rect area = pr->ContentRect(parentSize);
        parentSize = {area.w, area.h};
    }
    return ChildSize(node.rectOrNull(), parentSize, parentHasRect);
}

Affine2D UiFrame::LocalToParent(const Node& node, Vec2 parentSize, bool parentHasRect) {
    const RectTransform* pr = node.parent() ? node.parent()->rectOrNull() : nullptr;
    if (!parentHasRect || !pr) return ChildToParent(node, nullptr);
    Rect area = pr->ContentRect(parentSize);
    return ChildToParent(node, &area);
}

void UiFrame::Build(Scene& scene) {
    heldKnown_ = false;
    layers_.clear();
    order_.clear();
    items_.clear();
    clips_.clear();
    sequence_ = 0;
    std::vector<Pending>& nested = nested_;
    nested.clear();
    for (Canvas* c : Canvas::Enabled()) {
        Node* n = c->node();
        if (!n || n->scene() != &scene || !n->activeInHierarchy() || !c->IsRootCanvas()) continue;
        Layer layer{c, c->sortOrder, sequence_++, items_.size(), 0};
        layers_.push_back(layer);
        size_t index = layers_.size() - 1;
        Walk(*n, CanvasToPixels(*c), c->designSize(), -1, nested);
        layers_[index].end = items_.size();
    }
    // Override-sorting canvases found on the way are layers of their own (and may hold more of them).
    for (size_t i = 0; i < nested.size(); ++i) {
        Pending p = nested[i];
        layers_.push_back(Layer{p.canvas, p.canvas->sortOrder, p.sequence, items_.size(), 0});
        size_t index = layers_.size() - 1;
        Walk(*p.canvas->node(), p.toPixels, p.size, -2, nested);
        layers_[index].end = items_.size();
    }
    order_.resize(layers_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Sequences are unique, so this order is total.
    std::sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
        const Layer& x = layers_[a];
        const Layer& y = layers_[b];
        return x.sortOrder != y.sortOrder ? x.sortOrder < y.sortOrder : x.sequence < y.sequence;
    });
}

size_t UiFrame::Held(const UiDrawItem& it, bool& visible) const {
    const Affine2D& m = it.toPixels;
    Color c = it.graphic->EffectiveColor();
    size_t h = HashMix(0x51ed270b27f9a3c1ull, std::hash<const void*>{}(it.graphic));
    size_t placed = 0;
    if (it.graphic->SnappedPlacement(m, it.local, placed)) {
        h = HashMix(h, placed);
    } else {
        h = HashMix(HashMix(HashMix(h, HashPair(m.a, m.b)), HashPair(m.c, m.d)), HashPair(m.tx, m.ty));
        h = HashMixRect(h, it.local);
    }
    h = HashMix(HashMix(h, HashPair(c.r, c.g)), HashPair(c.b, c.a));
    // What an invisible graphic would show does not matter (and it is not drawn to settle it).
    visible = c.a > 0;
    if (visible) h = HashMix(h, it.graphic->ContentHash());
    if (it.clip >= 0) h = HashMixRect(h, clips_[it.clip]);
    return h;
}

size_t UiFrame::Signature(const UiDrawItem& it) const {
    if (!heldKnown_) {
        held_.resize(items_.size());
        visible_.resize(items_.size());
        for (size_t i = 0; i < items_.size(); ++i) {
            bool visible = false;
            held_[i] = Held(items_[i], visible);
            visible_[i] = visible;
        }
        heldKnown_ = true;
    }
    const size_t i = size_t(&it - items_.data());
    // Drawn at a stepped size while moving: it changes every frame until it has drawn sharp.
    if (visible_[i] && it.graphic->WantsAnotherFrame()) return HashMix(held_[i], size_t(Time::frameCount()));
    return held_[i];
}

size_t UiFrame::Fingerprint() const {
    size_t h = 0x51ed270b27f9a3c1ull;
    for (size_t li : order_) {
        const Layer& l = layers_[li];
        h = HashMix(h, std::hash<const void*>{}(l.canvas));
        for (size_t i = l.begin; i < l.end; ++i) h = HashMix(h, Signature(items_[i]));
    }
    return h;
}

void UiFrame::Walk(Node& node, const Affine2D& m, Vec2 size, int clip, std::vector<Pending>& nested) {
    // clip -2 marks the top of an override-sorting layer: it is drawn here, not deferred again.
    bool layerTop = clip == -2;
    if (layerTop) clip = -1;
    const auto& comps = node.components();
    if (!layerTop && node.parent()) {
        for (const auto& owned : comps) {
            Component* comp = owned.get();
            if (comp->IsDestroyPending() || KindOf(comp) != UiKind::Canvas) continue;
            auto* c = static_cast<Canvas*>(comp);
            if (c->enabled() && c->overrideSorting) {
                // The whole subtree belongs to a layer of its own, drawn in its sort order.
                nested.push_back(Pending{c, m, size, node.HasRect(), sequence_++});
                return;
            }
            break;  // the node's first canvas decides
        }
    }
    int childClip = clip;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* comp = comps[i].get();
        if (!comp->enabled() || comp->IsDestroyPending()) continue;
        UiKind kind = KindOf(comp);
        if (kind == UiKind::Graphic) {
            auto* g = static_cast<Graphic*>(comp);
            UiDrawItem item;
            item.graphic = g;
            item.node = &node;
            item.toPixels = m;
            const RectTransform* r = node.rectOrNull();
            item.local = r ? Rect{-r->pivot.x * size.x, -r->pivot.y * size.y, size.x, size.y} : Rect{};
            item.clip = clip;
            item.pixelsPerUnit = std::hypot(m.c, m.d);
            items_.push_back(item);
        } else if (kind == UiKind::Mask && node.HasRect()) {
            const RectTransform* r = node.rectOrNull();
            Rect local{-r->pivot.x * size.x, -r->pivot.y * size.y, size.x, size.y};
            Rect px = Renderer::PixelBounds(local, m);
            if (clip >= 0) px = Renderer::Intersect(clips_[clip], px);
            clips_.push_back(px);
            childClip = int(clips_.size()) - 1;
        }
    }
    // What the children are laid out in, found once for all of them.
    const RectTransform* r = node.rectOrNull();
    const Rect area = r ? r->ContentRect(size) : Rect{};
    const Vec2 areaSize = r ? Vec2{area.w, area.h} : size;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.GetChild(i);
        if (!child->activeSelf() || child->IsDestroyPending()) continue;
        Walk(*child, m * ChildToParent(*child, r ? &area : nullptr),
             ChildSize(child->rectOrNull(), areaSize, r), childClip, nested);
    }
}

bool UiFrame::Hits(const UiDrawItem& item, Vec2 pixel) const {
    if (!item.graphic->raycastTarget) return false;
    if (item.clip >= 0 && !clips_[item.clip].Contains(pixel)) return false;
    const Affine2D& m = item.toPixels;
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return false;  // squeezed to nothing
    return item.graphic->HitTest(m.Inverse().Apply(pixel), item.local);
}

}  // namespace engine
