#pragma once
// LayoutGroup: the base of the layout groups that place the active children of their node (Horizontal,
// Vertical, Grid). Children are anchored to the group's top left and placed by their rect; their scale
// is left alone (a pop-in tween scales a card without moving its neighbours). Inactive children, and
// children without a rect, take no place.
//
// UiSystem lays out every active group once per frame after the scene's tick, and only when something it
// depends on changed (its size, its settings, the set, order or size of its children), so a tween that
// moves a laid-out child is not fought every frame; SetDirty forces the next pass, LayoutNow runs it at
// once. Min and preferred sizes are computed from the present children when asked.
#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Sizes the group asks for along an axis (0 x, 1 y), in its local units, padding included.
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const { return MinSize(axis); }
    float minWidth() const { return MinSize(0); }
    float minHeight() const { return MinSize(1); }
    float preferredWidth() const { return PreferredSize(0); }
    float preferredHeight() const { return PreferredSize(1); }

    void SetDirty() { signature_ = 0; }
    // Places the children now.
    void LayoutNow();
    // Places the children when something they depend on changed since the last time; true if it did.
    bool LayoutIfChanged();

    // The children that take part, in sibling order.
    void LayoutChildren(std::vector<Node*>& out) const;

    // Every enabled layout group (UiSystem's layout pass).
    static const std::vector<LayoutGroup*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void Arrange(const std::vector<Node*>& children) = 0;
    virtual size_t SettingsHash() const;
    // Size of the group's rect.
    Vec2 OwnSize() const;
    // Where a block of `required` units (padding excluded) starts along `axis` inside the padding.
    float StartOffset(int axis, float required) const;
    // Puts a child's top left corner at (x, y) below and right of the group's top left, with size `size`
    // along `axis` (the size is written only when `setSize`).
    static void PlaceAlongAxis(Node* child, int axis, float pos, float size, bool setSize);
    static Vec2 ChildSize(const Node* child);

private:
    size_t Signature() const;
    size_t signature_ = 0;
};

}  // namespace engine

namespace engine {
template <>
struct FieldTraits<RectOffset> {
    // [left, right, top, bottom], or one number for all four.
    // Paddings beyond any screen are refused: they would overflow the layout's integer sums.
    static bool Read(const Value& v, RectOffset& m, FieldReadContext&) {
        auto fits = [](const Value& x) {
            return x.IsInteger() && x.AsInt() >= -100000 && x.AsInt() <= 100000;
        };
        if (v.IsNumber()) {
            if (!fits(v)) return false;
            int n = static_cast<int>(v.AsInt());
            m = {n, n, n, n};
            return true;
        }
        if (!v.IsArray() || v.Size() != 4) return false;
        for (size_t i = 0; i < 4; ++i)
            if (!fits(v[i])) return false;
        m = {int(v[0].AsInt()), int(v[1].AsInt()), int(v[2].AsInt()), int(v[3].AsInt())};
        return true;
    }
    static void Copy(const RectOffset& s, RectOffset& d, const CloneContext&) { d = s; }
};
}  // namespace engine
