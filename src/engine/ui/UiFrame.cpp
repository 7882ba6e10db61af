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

void UiFrame::KeepAsBuildBefore() {
    if (heldKnown_) {
        prevHeld_.swap(held_);
        prevPlaced_.swap(placed_);
        prevContent_.swap(content_);
        prevColors_.swap(colors_);
    } else {
        prevHeld_.clear();
        prevPlaced_.clear();
        prevContent_.clear();
        prevColors_.clear();
    }
    heldKnown_ = false;
    prevBounds_.swap(bounds_);
    prevBoundsKnown_.swap(boundsKnown_);
    boundsKnown_.clear();
}

bool UiFrame::SameAsLastBuild(Scene& scene) const {
    // Any change in the scene marks its root: nothing marked, nothing placed differently, unless a root
    // canvas maps its design space anew (a scale of its own, with the same design size) or a layer's
    // order changed.
    if (!reuse_ || builtFor_ != &scene || scene.Root()->ChangeStamp() > watch_) return false;
    size_t k = 0;
    for (Canvas* c : Canvas::Enabled()) {
        Node* n = c->node();
        if (!n || n->scene() != &scene || !n->activeInHierarchy() || !c->IsRootCanvas()) continue;
        if (k >= rootLayers_ || layers_[k].canvas != c || layers_[k].sortOrder != c->sortOrder) return false;
        const Entry& top = entries_[tops_[k]];
        if (!SameBits(top.toPixels, CanvasToPixels(*c)) || !SameBits(top.size, c->designSize())) return false;
        ++k;
    }
    if (k != rootLayers_) return false;
    // The layers of their own found on the way hold as long as their canvases still ask for one.
    for (; k < layers_.size(); ++k) {
        const Canvas* c = layers_[k].canvas;
        if (!c->enabled() || !c->overrideSorting || layers_[k].sortOrder != c->sortOrder) return false;
    }
    return true;
}

void UiFrame::Build(Scene& scene) {
    if (SameAsLastBuild(scene)) {
        // Every item is the one of the build before: what was worked out for them is taken as it is.
        KeepAsBuildBefore();
        previous_.resize(items_.size());
        for (size_t i = 0; i < previous_.size(); ++i) previous_[i] = int(i);
        return;
    }
    KeepAsBuildBefore();
    // What this build finds becomes the build before of the next one.
    prevItems_.swap(items_);
    prevClips_.swap(clips_);
    prevEntries_.swap(entries_);
    prevTops_.swap(tops_);
    const uint64_t watch = Node::BeginChangeWatch();
    if (!reuse_) {
        prevEntries_.clear();
        prevTops_.clear();
    }
    layers_.clear();
    order_.clear();
    items_.clear();
    clips_.clear();
    entries_.clear();
    tops_.clear();
    previous_.clear();
    sequence_ = 0;
    std::vector<Pending>& nested = nested_;
    nested.clear();
    for (Canvas* c : Canvas::Enabled()) {
        Node* n = c->node();
        if (!n || n->scene() != &scene || !n->activeInHierarchy() || !c->IsRootCanvas()) continue;
        Layer layer{c, c->sortOrder, sequence_++, items_.size(), 0};
        layers_.push_back(layer);
        size_t index = layers_.size() - 1;
        tops_.push_back(uint32_t(entries_.size()));
        Walk(*n, CanvasToPixels(*c), c->designSize(), -1, nested, FindTopEntry(n, false));
        layers_[index].end = items_.size();
    }
    rootLayers_ = layers_.size();
    // Override-sorting canvases found on the way are layers of their own (and may hold more of them).
    for (size_t i = 0; i < nested.size(); ++i) {
        Pending p = nested[i];
        layers_.push_back(Layer{p.canvas, p.canvas->sortOrder, p.sequence, items_.size(), 0});
        size_t index = layers_.size() - 1;
        tops_.push_back(uint32_t(entries_.size()));
        Walk(*p.canvas->node(), p.toPixels, p.size, -2, nested, FindTopEntry(p.canvas->node(), true));
        layers_[index].end = items_.size();
    }
    watch_ = watch;
    builtFor_ = &scene;
    order_.resize(layers_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Sequences are unique, so this order is total.
    std::sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
        const Layer& x = layers_[a];
        const Layer& y = layers_[b];
        return x.sortOrder != y.sortOrder ? x.sortOrder < y.sortOrder : x.sequence < y.sequence;
    });
}

int UiFrame::FindTopEntry(const Node* node, bool layerTop) const {
    for (uint32_t t : prevTops_)
        if (prevEntries_[t].node == node && prevEntries_[t].layerTop == layerTop) return int(t);
    return -1;
}

int UiFrame::FindChildEntry(int parent, const Node* child, uint32_t& cursor) const {
    const uint32_t end = uint32_t(parent) + prevEntries_[parent].count;
    // Children mostly come in the order they came last time.
    if (cursor < end && prevEntries_[cursor].node == child) {
        int found = int(cursor);
        cursor += prevEntries_[cursor].count;
        return found;
    }
    for (uint32_t j = uint32_t(parent) + 1; j < end; j += prevEntries_[j].count) {
        if (prevEntries_[j].node != child) continue;
        cursor = j + prevEntries_[j].count;
        return int(j);
    }
    return -1;
}

bool UiFrame::Reusable(const Entry& e, const Node& node, const Affine2D& m, Vec2 size, int clip,
                       bool layerTop) const {
    if (e.node != &node || !e.reusable || node.ChangeStamp() > watch_ || e.layerTop != layerTop) return false;
    if (!SameBits(e.toPixels, m) || !SameBits(e.size, size) || (e.clip >= 0) != (clip >= 0)) return false;
    return clip < 0 || SameBits(prevClips_[e.clip], clips_[clip]);
}

void UiFrame::TakeOver(int prev, int clip) {
    const Entry& top = prevEntries_[prev];
    const size_t itemsAt = items_.size(), entriesAt = entries_.size();
    const uint32_t itemShift = uint32_t(itemsAt) - top.itemBegin;
    const uint32_t clipShift = uint32_t(clips_.size()) - top.clipBegin;
    const int clipBegin = int(top.clipBegin);
    // Copied whole, then the clip indices moved: a clip from above the subtree is the one in force above
    // it now; its own clips move with it.
    auto moved = [&](int c) { return c < 0 ? c : c < clipBegin ? clip : int(uint32_t(c) + clipShift); };
    items_.insert(items_.end(), prevItems_.begin() + top.itemBegin, prevItems_.begin() + top.itemEnd);
    previous_.resize(items_.size());
    for (size_t i = itemsAt; i < items_.size(); ++i) {
        previous_[i] = int(i - itemShift);
        if (items_[i].clip >= 0) items_[i].clip = moved(items_[i].clip);
    }
    clips_.insert(clips_.end(), prevClips_.begin() + top.clipBegin, prevClips_.begin() + top.clipEnd);
    entries_.insert(entries_.end(), prevEntries_.begin() + prev, prevEntries_.begin() + prev + top.count);
    for (size_t j = entriesAt; j < entries_.size(); ++j) {
        Entry& e = entries_[j];
        e.itemBegin += itemShift;
        e.itemEnd += itemShift;
        e.clipBegin += clipShift;
        e.clipEnd += clipShift;
        if (e.clip >= 0) e.clip = moved(e.clip);
    }
}

size_t UiFrame::Held(size_t i, bool& visible) const {
    const UiDrawItem& it = items_[i];
    const Affine2D& m = it.toPixels;
    Color c = it.graphic->EffectiveColor();
    const size_t content = it.graphic->ContentHash();
    content_[i] = content;
    colors_[i] = c;
    // Where it lies is hashed again only when it moved or what it shows changed (the snapped placement
    // of a shape depends on that).
    const int p = previous_[i];
    size_t h;
    if (p >= 0 && size_t(p) < prevContent_.size() && prevContent_[p] == content) {
        placed_[i] = prevPlaced_[p];
        // Placed and clipped as before (an item taken over is), showing the same in the same colour: the
        // whole of it is the one of the build before.
        if (SameBits(prevColors_[p], c)) {
            visible = c.a > 0;
            return prevHeld_[p];
        }
        h = prevPlaced_[p];
    } else {
        h = HashMix(0x51ed270b27f9a3c1ull, std::hash<const void*>{}(it.graphic));
        size_t placed = 0;
        if (it.graphic->SnappedPlacement(m, it.local, placed)) {
            h = HashMix(h, placed);
        } else {
            h = HashMix(HashMix(HashMix(h, HashPair(m.a, m.b)), HashPair(m.c, m.d)), HashPair(m.tx, m.ty));
            h = HashMixRect(h, it.local);
        }
    }
    placed_[i] = h;
    h = HashMix(HashMix(h, HashPair(c.r, c.g)), HashPair(c.b, c.a));
    // What an invisible graphic would show does not matter.
    visible = c.a > 0;
    if (visible) h = HashMix(h, content);
    if (it.clip >= 0) h = HashMixRect(h, clips_[it.clip]);
    return h;
}

size_t UiFrame::Signature(const UiDrawItem& it) const {
    if (!heldKnown_) {
        held_.resize(items_.size());
        visible_.resize(items_.size());
        placed_.resize(items_.size());
        content_.resize(items_.size());
        colors_.resize(items_.size());
        for (size_t i = 0; i < items_.size(); ++i) {
            bool visible = false;
            held_[i] = Held(i, visible);
            visible_[i] = visible;
        }
        heldKnown_ = true;
    }
    const size_t i = size_t(&it - items_.data());
    // Drawn at a stepped size while moving: it changes every frame until it has drawn sharp.
    if (visible_[i] && it.graphic->WantsAnotherFrame()) return HashMix(held_[i], size_t(Time::frameCount()));
    return held_[i];
}

Rect UiFrame::DrawnBounds(size_t i, const UiDrawContext& ctx) const {
    if (boundsKnown_.size() != items_.size()) {
        bounds_.resize(items_.size());
        boundsKnown_.assign(items_.size(), 0);
    }
    if (boundsKnown_[i]) return bounds_[i];
    const UiDrawItem& item = items_[i];
    const size_t signature = Signature(item);  // (makes held_ known)
    const int p = previous_[i];
    // A graphic that wants another frame draws differently in the next one however it lies.
    if (p >= 0 && size_t(p) < prevBoundsKnown_.size() && prevBoundsKnown_[p] &&
        size_t(p) < prevHeld_.size() && prevHeld_[p] == signature && signature == held_[i]) {
        bounds_[i] = prevBounds_[p];
    } else {
        bounds_[i] = item.graphic->DrawnBounds(ctx);
    }
    boundsKnown_[i] = 1;
    return bounds_[i];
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

void UiFrame::Walk(Node& node, const Affine2D& m, Vec2 size, int clip, std::vector<Pending>& nested,
                   int prev) {
    // clip -2 marks the top of an override-sorting layer: it is drawn here, not deferred again.
    bool layerTop = clip == -2;
    if (layerTop) clip = -1;
    if (prev >= 0 && Reusable(prevEntries_[prev], node, m, size, clip, layerTop)) {
        TakeOver(prev, clip);
        return;
    }
    if (prev >= 0 && prevEntries_[prev].node != &node) prev = -1;
    const uint32_t me = uint32_t(entries_.size());
    entries_.push_back(Entry{&node, 1, uint32_t(items_.size()), 0, uint32_t(clips_.size()), 0, clip, m, size,
                             layerTop, true});
    auto finish = [&] {
        Entry& e = entries_[me];
        e.count = uint32_t(entries_.size() - me);
        e.itemEnd = uint32_t(items_.size());
        e.clipEnd = uint32_t(clips_.size());
    };
    const auto& comps = node.components();
    if (!layerTop && node.parent()) {
        for (const auto& owned : comps) {
            Component* comp = owned.get();
            if (comp->IsDestroyPending() || KindOf(comp) != UiKind::Canvas) continue;
            auto* c = static_cast<Canvas*>(comp);
            if (c->enabled() && c->overrideSorting) {
                // The whole subtree belongs to a layer of its own, drawn in its sort order.
                nested.push_back(Pending{c, m, size, node.HasRect(), sequence_++});
                entries_[me].reusable = false;
                finish();
                return;
            }
            break;  // the node's first canvas decides
        }
    }
    // Its own items as the build before had them, to tell which are unchanged.
    uint32_t prevOwn = 0, prevOwnEnd = 0;
    if (prev >= 0) {
        const Entry& e = prevEntries_[prev];
        prevOwn = e.itemBegin;
        prevOwnEnd = e.count > 1 ? prevEntries_[prev + 1].itemBegin : e.itemEnd;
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
            int before = -1;
            if (prevOwn < prevOwnEnd) {
                const UiDrawItem& p = prevItems_[prevOwn++];
                const bool sameClip =
                    p.clip < 0 ? clip < 0 : clip >= 0 && SameBits(prevClips_[p.clip], clips_[clip]);
                if (p.graphic == g && sameClip && SameBits(p.toPixels, m) && SameBits(p.local, item.local) &&
                    SameBits(p.pixelsPerUnit, item.pixelsPerUnit))
                    before = int(prevOwn - 1);
            }
            items_.push_back(item);
            previous_.push_back(before);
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
    uint32_t cursor = uint32_t(prev) + 1;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.GetChild(i);
        if (!child->activeSelf() || child->IsDestroyPending()) continue;
        const uint32_t at = uint32_t(entries_.size());
        Walk(*child, m * ChildToParent(*child, r ? &area : nullptr),
             ChildSize(child->rectOrNull(), areaSize, r), childClip, nested,
             prev >= 0 ? FindChildEntry(prev, child, cursor) : -1);
        if (!entries_[at].reusable) entries_[me].reusable = false;
    }
    finish();
}

bool UiFrame::Hits(const UiDrawItem& item, Vec2 pixel) const {
    if (!item.graphic->raycastTarget) return false;
    if (item.clip >= 0 && !clips_[item.clip].Contains(pixel)) return false;
    const Affine2D& m = item.toPixels;
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return false;  // squeezed to nothing
    return item.graphic->HitTest(m.Inverse().Apply(pixel), item.local);
}

}  // namespace engine
