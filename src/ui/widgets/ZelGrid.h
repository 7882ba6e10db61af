#pragma once
// ZelGrid: sizes a list's layout node to exactly the cells bound to it, after every re-binding, so that a
// scroll view scrolls over the bound cells and no further. It sits on or under the ListView's node.
//
// A grid layout takes `columnLimit` cells per line; a horizontal layout grows in width and a vertical
// one in height, one cell (a child's share of the layout's minimum size, plus spacing) per entry.
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class LayoutGroup;
}

class ZelGrid : public engine::Component {
public:
    int32_t columnLimit = 1;
    float cellWidth = 0;   // cell extent along x, recomputed by every Refresh
    float cellHeight = 0;  // cell extent along y, recomputed by every Refresh

    void Refresh(engine::LayoutGroup* lg, int count);
};
