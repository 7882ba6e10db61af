/*
 * Sizes and places children in a grid of equal cells. MinSize and PreferredSize report the room
 * the grid asks for; Arrange then gets the column and row counts from CellCounts, trims them to
 * the children present, aligns that block and puts each child in its cell. In Flexible mode the
 * counts come from the group's current size, so the height asked for depends on the width already
 * set.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/UiFields.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<GridLayoutGroup>("GridLayoutGroup", [](auto& t) {
    LayoutGroupFields(t);
    t.Field("cellSize", &GridLayoutGroup::cellSize);
    t.Field("spacing", &GridLayoutGroup::spacing);
    t.Field("startCorner", &GridLayoutGroup::startCorner);
    t.Field("startAxis", &GridLayoutGroup::startAxis);
    t.Field("constraint", &GridLayoutGroup::constraint);
    t.Field("constraintCount", &GridLayoutGroup::constraintCount);
});

// Rounds up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows; no children give 0.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}

// How many cells of `cell` with `gap` between them fit into `avail`.
int Fit(float avail, float cell, float gap) {
    // Cells that do not advance would divide by zero or less, so any number of them fits.
    if (cell + gap <= 0) return INT_MAX;
    // n cells have only n - 1 gaps, so one gap is added to the room: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The small 0.001 keeps float error from losing the last cell,
    // and one cell is returned even when none fits.
    return std::max(1, int(std::floor((avail + gap + 0.001f) / (cell + gap))));
}

}  // namespace

void GridLayoutGroup::CellCounts(int count, int& columns, int& rows) const {
    int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        rows = std::max(1, CeilDiv(count, columns));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = std::max(1, CeilDiv(count, rows));
    } else {
        // Here the counts are what the padded area can hold; `count` plays no part, and Arrange
        // trims the result.
        Vec2 own = OwnSize();
        columns = Fit(own.x - float(padding.horizontal()), cellSize.x, spacing.x);
        rows = Fit(own.y - float(padding.vertical()), cellSize.y, spacing.y);
    }
}

float GridLayoutGroup::MinSize(int axis) const {
    std::vector<Node*> children;
    LayoutChildren(children);
    int n = int(children.size());
    int fixed = std::max(1, constraintCount);
    if (axis == 0) {
        int cols = constraint == Constraint::FixedColumnCount ? fixed
                   : constraint == Constraint::FixedRowCount  ? CeilDiv(n, fixed)
                                                              : 1;
        // Without columns the formula below would take a gap off the padding.
        if (cols <= 0) return float(padding.horizontal());
        return float(padding.horizontal()) + (cellSize.x + spacing.x) * float(cols) - spacing.x;
    }
    // For Flexible, the column count is capped at the number of children, since Fit may return
    // INT_MAX and CeilDiv's a + b - 1 would then overflow.
    int rows;
    if (constraint == Constraint::FixedColumnCount)
        rows = CeilDiv(n, fixed);
    else if (constraint == Constraint::FixedRowCount)
        rows = fixed;
    else
        rows = CeilDiv(n, std::min(Fit(OwnSize().x - float(padding.horizontal()), cellSize.x, spacing.x),
                                   std::max(n, 1)));
    if (rows <= 0) return float(padding.vertical());
    return float(padding.vertical()) + (cellSize.y + spacing.y) * float(rows) - spacing.y;
}

float GridLayoutGroup::PreferredSize(int axis) const {
    if (axis != 0 || constraint != Constraint::Flexible) return MinSize(axis);
    std::vector<Node*> children;
    LayoutChildren(children);
    // A flexible grid prefers to be about square: 7 children have a root of 2.65, so 3 columns.
    int cols = std::max(1, int(std::ceil(std::sqrt(float(children.size())))));
    return float(padding.horizontal()) + (cellSize.x + spacing.x) * float(cols) - spacing.x;
}

size_t GridLayoutGroup::SettingsHash() const {
    size_t h = LayoutGroup::SettingsHash();
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<float>{}(cellSize.x));
    mix(std::hash<float>{}(cellSize.y));
    mix(std::hash<float>{}(spacing.x));
    mix(std::hash<float>{}(spacing.y));
    // The three enums take separate bits: the corner 0 and 1, the axis 2, the constraint from 3
    // up.
    mix(size_t(startCorner) | size_t(startAxis) << 2 | size_t(constraint) << 3);
    mix(size_t(constraintCount));
    return h;
}

void GridLayoutGroup::Arrange(const std::vector<Node*>& children) {
    int n = int(children.size());
    if (n == 0) return;
    int countX = 1, countY = 1;
    CellCounts(n, countX, countY);
    // Splits the corner into right (1) and bottom (1) flags: LowerRight = 3 gives 1 and 1,
    // LowerLeft = 2 gives 0 and 1.
    int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        // perMain is how many children go into one line before the next begins. Five children in 3
        // fixed columns give perMain 3, actualX 3 and actualY 2.
        perMain = std::min(countX, n);
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, CeilDiv(n, perMain));
    } else {
        perMain = std::min(countY, n);
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, CeilDiv(n, perMain));
    }
    float requiredX = float(actualX) * cellSize.x + float(actualX - 1) * spacing.x;
    float requiredY = float(actualY) * cellSize.y + float(actualY - 1) * spacing.y;
    float startX = StartOffset(0, requiredX), startY = StartOffset(1, requiredY);
    for (int i = 0; i < n; ++i) {
        int px = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int py = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        // Counting from the right or bottom mirrors the index within the used block: with 3
        // columns, 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        PlaceAlongAxis(children[i], 0, startX + (cellSize.x + spacing.x) * float(px), cellSize.x, true);
        PlaceAlongAxis(children[i], 1, startY + (cellSize.y + spacing.y) * float(py), cellSize.y, true);
    }
}

}  // namespace engine
