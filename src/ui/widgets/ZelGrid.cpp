#include "ui/widgets/ZelGrid.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

using engine::GridLayoutGroup;

namespace {
const bool kRegistered = engine::RegisterComponent<ZelGrid>(
    "ZelGrid", [](auto& t) { t.Field("columnLimit", &ZelGrid::columnLimit); });
}  // namespace

void ZelGrid::Refresh(engine::LayoutGroup* lg, int count) {
    if (!lg || !lg->node()) return;
    cellWidth = lg->minWidth();
    cellHeight = lg->minHeight();
    engine::Vec2& size = lg->node()->rect().sizeDelta;
    float width = size.x, height = size.y;
    const float n = static_cast<float>(count);
    if (auto* h = dynamic_cast<engine::HorizontalLayoutGroup*>(lg)) {
        cellWidth += h->spacing;
        width = cellWidth * n - h->spacing;
    } else if (auto* v = dynamic_cast<engine::VerticalLayoutGroup*>(lg)) {
        // A column grows by cell heights (the width has nothing to say about it).
        cellHeight += v->spacing;
        height = cellHeight * n - v->spacing;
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
