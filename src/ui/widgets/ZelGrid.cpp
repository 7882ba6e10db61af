#include "ui/widgets/ZelGrid.h"

#include <algorithm>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

using engine::GridLayoutGroup;

namespace {
const bool kRegistered = engine::RegisterComponent<ZelGrid>(
    "ZelGrid", [](auto& t) { t.Field("columnLimit", &ZelGrid::columnLimit); });

// One cell of a row or column layout along `axis`: the layout's minimum size is the whole line of its
// children (padding and gaps included), so it is shared out among the children that take part.
float CellExtent(const engine::LayoutGroup& lg, int axis, float spacing) {
    std::vector<engine::Node*> children;
    lg.LayoutChildren(children);
    const float padding = static_cast<float>(axis == 0 ? lg.padding.horizontal() : lg.padding.vertical());
    const float k = static_cast<float>(children.size());
    if (k < 1) return lg.MinSize(axis) - padding;
    return (lg.MinSize(axis) - padding - spacing * (k - 1)) / k;
}

}  // namespace

void ZelGrid::Refresh(engine::LayoutGroup* lg, int count) {
    if (!lg || !lg->node()) return;
    cellWidth = lg->minWidth();
    cellHeight = lg->minHeight();
    engine::Vec2& size = lg->node()->rect().sizeDelta;
    float width = size.x, height = size.y;
    const float n = static_cast<float>(count);
    if (auto* h = dynamic_cast<engine::HorizontalLayoutGroup*>(lg)) {
        cellWidth = CellExtent(*h, 0, h->spacing) + h->spacing;
        width = cellWidth * n - h->spacing + static_cast<float>(h->padding.horizontal());
    } else if (auto* v = dynamic_cast<engine::VerticalLayoutGroup*>(lg)) {
        // A column grows by cell heights (the width has nothing to say about it).
        cellHeight = CellExtent(*v, 1, v->spacing) + v->spacing;
        height = cellHeight * n - v->spacing + static_cast<float>(v->padding.vertical());
    } else if (auto* g = dynamic_cast<GridLayoutGroup*>(lg)) {
        cellWidth = g->cellSize.x + g->spacing.x;
        cellHeight = g->cellSize.y + g->spacing.y;
        const int lines = columnLimit > 0 ? std::max(0, count - 1) / columnLimit + 1 : 1;
        const float perLine = static_cast<float>(std::max(columnLimit, 0));
        if (g->startAxis == GridLayoutGroup::Axis::Horizontal) {
            width = cellWidth * perLine;
            height = cellHeight * static_cast<float>(lines);
        } else {
            // Filling columns first: each line is a column of columnLimit cells.
            width = cellWidth * static_cast<float>(lines);
            height = cellHeight * perLine;
        }
    }
    size = {width, height};
}
