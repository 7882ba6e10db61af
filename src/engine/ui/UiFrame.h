#pragma once
// UiFrame: one walk of the UI, kept by UiSystem: every graphic to draw, in drawing order, with the matrix
// that maps its node's rect to screen pixels and the clip in force. Drawing goes through it front to back,
// hit testing back to front, and its fingerprint tells whether the screen would change. It holds raw
// pointers, so it is rebuilt before each use in a frame (nodes are freed only at the end of a frame).
//
// A build keeps what it found under each node (its items, clips and the walk below it) and takes it
// over in the next build for a subtree that has not changed since (Node::MarkChanged) and is placed
// exactly as before: only the subtrees that moved or changed are walked again. A subtree that holds a
// layer of its own (an override-sorting canvas) is always walked. When nothing in the scene has changed
// since the last build (its root carries no newer mark) and the canvases map and order as before, the
// build keeps the frame it has.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Canvas;
class Graphic;
struct UiDrawContext;
class Node;
class Scene;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    Node* node = nullptr;
    Affine2D toPixels;
    Rect local;     // the node's rect, y up
    int clip = -1;  // index into Clips(), or -1
    float pixelsPerUnit = 1;
};

class UiFrame {
public:
    struct Layer {
        Canvas* canvas = nullptr;
        int sortOrder = 0;
        int sequence = 0;
        size_t begin = 0, end = 0;  // items of this layer
    };

    // Walks the root canvases of `scene` (their screen mapping already set).
    void Build(Scene& scene);
    // Off: every build walks the whole tree (what the kept subtrees are checked against).
    void SetReuse(bool on) {
        reuse_ = on;
        entries_.clear();
        builtFor_ = nullptr;
    }
    // For every item, the index of the same item in the build before when it was taken over unchanged
    // from there (same graphic, placement and clip), else -1.
    const std::vector<int>& Previous() const { return previous_; }

    // Items layer by layer in drawing order.
    const std::vector<Layer>& Layers() const { return layers_; }
    const std::vector<UiDrawItem>& Items() const { return items_; }
    const std::vector<Rect>& Clips() const { return clips_; }
    // A hash of everything that decides how the frame looks. What holds while the frame is drawn (every
    // item's graphic, placement, colour, content and clip) is hashed once a build, when first asked, so the
    // frame's graphics must not change between its build and its drawing (nothing runs in between); whether
    // a graphic wants another frame is asked each time, since drawing may change that.
    size_t Fingerprint() const;
    // The same for one item of this frame.
    size_t Signature(const UiDrawItem& item) const;
    // What the item's graphic draws over, in pixels (Graphic::DrawnBounds): the answer of the build before
    // when the item is the same there (taken over with the same signature and drawn with the same tools).
    Rect DrawnBounds(size_t item, const UiDrawContext& ctx) const;
    // The tools graphics draw with changed (another renderer): no answer of a build before is taken.
    void ForgetBounds() {
        prevBoundsKnown_.clear();
        boundsKnown_.clear();
    }

    // Calls fn(item, layerRank) for every raycast-target item under a pixel, topmost first.
    template <class Fn>
    void ForEachHit(Vec2 pixel, Fn&& fn) const {
        int rank = 0;
        for (auto layer = order_.rbegin(); layer != order_.rend(); ++layer, ++rank) {
            const Layer& l = layers_[*layer];
            for (size_t i = l.end; i > l.begin; --i) {
                const UiDrawItem& item = items_[i - 1];
                if (Hits(item, pixel) && !fn(item, rank)) return;
            }
        }
    }
    // Layers in drawing order (indices into Layers()).
    const std::vector<size_t>& Order() const { return order_; }

    // The matrix of a canvas's design space (local y up) to pixels.
    static Affine2D CanvasToPixels(const Canvas& canvas);
    // A node's local-to-parent matrix, given its parent's size (the same arithmetic as Node::LocalToParent,
    // without walking up for the parent's size again).
    static Affine2D LocalToParent(const Node& node, Vec2 parentSize, bool parentHasRect);
    static Vec2 RectSize(const Node& node, Vec2 parentSize, bool parentHasRect);

private:
    struct Pending {
        Canvas* canvas;
        Affine2D toPixels;
        Vec2 size;
        bool hasRect;
        int sequence;
    };
    // What a build found under one node, in walk order (a node before the nodes below it).
    struct Entry {
        const Node* node;
        uint32_t count;  // entries of the subtree, its own included
        uint32_t itemBegin, itemEnd, clipBegin, clipEnd;
        int clip;  // the clip in force above the node
        Affine2D toPixels;
        Vec2 size;
        bool layerTop;
        bool reusable;  // holds no layer of its own
    };
    // `prev`: the node's entry in the build before, or -1.
    void Walk(Node& node, const Affine2D& toPixels, Vec2 size, int clip, std::vector<Pending>& nested,
              int prev);
    // Nothing that decides the frame has changed since the last build of `scene`: the build keeps it.
    bool SameAsLastBuild(Scene& scene) const;
    // What was asked of the items of this build is kept as the answers of the build before.
    void KeepAsBuildBefore();
    bool Reusable(const Entry& e, const Node& node, const Affine2D& m, Vec2 size, int clip,
                  bool layerTop) const;
    void TakeOver(int prev, int clip);
    int FindChildEntry(int parent, const Node* child, uint32_t& cursor) const;
    int FindTopEntry(const Node* node, bool layerTop) const;
    bool Hits(const UiDrawItem& item, Vec2 pixel) const;
    // The part of an item's signature that holds while the frame is drawn; `visible`: its colour shows.
    size_t Held(size_t item, bool& visible) const;

    std::vector<Layer> layers_;
    std::vector<size_t> order_;
    std::vector<UiDrawItem> items_;
    std::vector<Rect> clips_;
    std::vector<Pending> nested_;  // kept to spare an allocation a build
    std::vector<int> previous_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> tops_;  // entries of the top of each layer
    // The build before, kept for taking over.
    std::vector<UiDrawItem> prevItems_;
    std::vector<Rect> prevClips_;
    std::vector<Entry> prevEntries_;
    std::vector<uint32_t> prevTops_;
    uint64_t watch_ = 0;  // the change epoch of the build before
    const Scene* builtFor_ = nullptr;
    size_t rootLayers_ = 0;  // layers_ begins with one for each root canvas
    bool reuse_ = true;
    // Held() of every item, by item index, once asked in this build.
    mutable std::vector<size_t> held_;
    mutable std::vector<char> visible_;
    mutable bool heldKnown_ = false;
    mutable std::vector<Rect> bounds_;
    mutable std::vector<char> boundsKnown_;
    mutable std::vector<size_t> placed_;   // the part of Held() that says where it lies
    mutable std::vector<size_t> content_;  // the graphic's ContentHash()
    mutable std::vector<Color> colors_;    // its EffectiveColor()
    std::vector<size_t> prevHeld_;         // empty: not asked in the build before
    std::vector<size_t> prevPlaced_, prevContent_;
    std::vector<Color> prevColors_;
    std::vector<Rect> prevBounds_;
    std::vector<char> prevBoundsKnown_;
    int sequence_ = 0;
};

}  // namespace engine
