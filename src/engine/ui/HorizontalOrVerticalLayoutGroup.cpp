/*
 * Lays children out in one line, with mainAxis_ choosing the direction: axis 0 is x, axis 1 is y.
 * The horizontal and vertical groups share this code and the same registered fields. MinSize adds
 * up sizes along the line and takes the largest across it; Arrange settles the sizes along the
 * line first, then places each child on both axes.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/UiFields.h"

namespace engine {
namespace {

template <class T>
void LineFields(ComponentTypeBuilder<T>& t) {
    LayoutGroupFields(t);
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    t.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    t.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    t.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    t.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

const bool kHorizontal =
    RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup", [](auto& t) { LineFields(t); });
const bool kVertical =
    RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup", [](auto& t) { LineFields(t); });

float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const {
    std::vector<Node*> children;
    LayoutChildren(children);
    float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    float total = 0;
    for (Node* c : children) {
        // Children 50, 80 and 30 wide with spacing 10 need 160 + 20 = 180 in a horizontal group,
        // but 80 in a vertical one, plus padding.
        float s = Get(ChildSize(c), axis);
        total = axis == mainAxis_ ? total + s : std::max(total, s);
    }
    if (axis == mainAxis_ && children.size() > 1) total += spacing * float(children.size() - 1);
    return pad + total;
}

size_t HorizontalOrVerticalLayoutGroup::SettingsHash() const {
    size_t h = LayoutGroup::SettingsHash();
    // Each setting read by the layout belongs in this hash; the four flags below take a bit each,
    // so their combinations stay distinct.
    h ^= std::hash<float>{}(spacing) + 0x9e3779b97f4a7c15ull + (h << 6);
    return h ^ (size_t(childControlWidth) << 1 | size_t(childControlHeight) << 2 |
                size_t(childForceExpandWidth) << 3 | size_t(childForceExpandHeight) << 4);
}

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<Node*>& children) {
    const int a = mainAxis_, b = 1 - a;
    const bool controlMain = a == 0 ? childControlWidth : childControlHeight;
    const bool expandMain = a == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool controlCross = b == 0 ? childControlWidth : childControlHeight;
    Vec2 own = OwnSize();
    float availMain = Get(own, a) - float(a == 0 ? padding.horizontal() : padding.vertical());
    float availCross = Get(own, b) - float(b == 0 ? padding.horizontal() : padding.vertical());
    const size_t n = children.size();
    // Must come before the sums below: n is unsigned, so n - 1 would wrap to a huge number, and n
    // is also a divisor.
    if (n == 0) return;

    std::vector<float> sizes(n);
    for (size_t i = 0; i < n; ++i) sizes[i] = Get(ChildSize(children[i]), a);
    // Controlled and expanded children share the room equally, whatever their own sizes: 320 with
    // spacing 10 and three children gives 300 / 3 = 100 each. Too little room gives 0, not a
    // negative size.
    if (controlMain && expandMain) {
        float each = std::max(0.0f, (availMain - spacing * float(n - 1)) / float(n));
        std::fill(sizes.begin(), sizes.end(), each);
    }
    float total = spacing * float(n - 1);
    for (float s : sizes) total += s;

    float extra = 0;
    float pos;
    // Expanding without control leaves the sizes alone and widens the slots: 400 available against
    // a total of 310 gives three children 30 extra each. Otherwise the line is aligned as one
    // block.
    if (expandMain && !controlMain && availMain > total) {
        extra = (availMain - total) / float(n);
        pos = float(a == 0 ? padding.left : padding.top);
    } else {
        pos = StartOffset(a, total);
    }
    float alignMain = a == 0 ? AnchorColumn(childAlignment) : AnchorRow(childAlignment);
    for (size_t i = 0; i < n; ++i) {
        Node* c = children[i];
        float slot = sizes[i] + extra;
        // alignMain sets how much of the slot's spare room goes before the child: at 0.5, 15 of
        // 30. Without extra it has no effect.
        PlaceAlongAxis(c, a, pos + (slot - sizes[i]) * alignMain, sizes[i], controlMain);
        pos += slot + spacing;
        // Across the line, a controlled child fills the padded room from its near edge; any other
        // keeps its size and is aligned by itself.
        float cross = controlCross ? std::max(0.0f, availCross) : Get(ChildSize(c), b);
        float crossPos = controlCross ? float(b == 0 ? padding.left : padding.top) : StartOffset(b, cross);
        PlaceAlongAxis(c, b, crossPos, cross, controlCross);
    }
}

}  // namespace engine
