// The size fitter's arithmetic for each kind of layout group.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "ui/widgets/ZelGrid.h"

using engine::GridLayoutGroup;
using engine::Vec2;

namespace {

// Calls ZelGrid::Refresh directly with a layout group and a cell count, then reads the node's
// sizeDelta, so no frame has to be stepped. In a grid the column limit fixes one side and the
// number of lines the other; nine cells at four a line need three lines, so 3 * 90 = 270 high.
// Rows and columns instead grow along their own axis and keep the size across it.
struct GridCase {
    GridLayoutGroup::Axis axis;
    int columnLimit;
    int count;
    Vec2 size;
};

TEST(ZelGridTest, GridLayoutSizeFollowsLinesOfCells) {
    const GridCase cases[] = {
        {GridLayoutGroup::Axis::Horizontal, 4, 9, {440, 270}},
        {GridLayoutGroup::Axis::Horizontal, 4, 1, {440, 90}},
        {GridLayoutGroup::Axis::Horizontal, 4, 0, {440, 90}},
        {GridLayoutGroup::Axis::Horizontal, 4, 8, {440, 180}},
        {GridLayoutGroup::Axis::Horizontal, 0, 9, {0, 90}},
        // Columns first: lines run across, each line a column of columnLimit cells.
        {GridLayoutGroup::Axis::Vertical, 4, 9, {330, 360}},
    };
    for (const GridCase& c : cases) {
        engine::Scene scene;
        engine::Node* n = scene.CreateNode("grid");
        // A start size that no case expects, so a Refresh that wrote nothing would fail.
        n->rect().sizeDelta = {1, 1};
        auto* g = n->AddComponent<GridLayoutGroup>();
        g->cellSize = {100, 80};
        g->spacing = {10, 10};
        g->startAxis = c.axis;
        auto* fit = n->AddComponent<ZelGrid>();
        fit->columnLimit = c.columnLimit;
        fit->Refresh(g, c.count);
        EXPECT_EQ(n->rect().sizeDelta, c.size) << "limit " << c.columnLimit << " count " << c.count;
        // A cell counts with its spacing, 100 + 10 and 80 + 10, and the last cell of a line keeps
        // its gap: four columns give 440, not 430.
        EXPECT_EQ(fit->cellWidth, 110);
        EXPECT_EQ(fit->cellHeight, 90);
    }
}

TEST(ZelGridTest, RowAndColumnLayoutsGrowAlongTheirAxis) {
    engine::Scene scene;
    engine::Node* row = scene.CreateNode("row");
    row->rect().sizeDelta = {5, 60};
    auto* h = row->AddComponent<engine::HorizontalLayoutGroup>();
    h->spacing = 10;
    engine::Node* cell = row->CreateChild("cell");
    cell->rect().sizeDelta = {100, 60};
    auto* fit = row->AddComponent<ZelGrid>();
    fit->Refresh(h, 3);
    // (100 + 10) * 3 - 10: unlike the grid, a row drops the gap after its last cell. The height of
    // 60 is left alone.
    EXPECT_EQ(row->rect().sizeDelta, (Vec2{320, 60}));

    engine::Node* column = scene.CreateNode("column");
    column->rect().sizeDelta = {70, 5};
    auto* v = column->AddComponent<engine::VerticalLayoutGroup>();
    v->spacing = 4;
    column->CreateChild("cell")->rect().sizeDelta = {70, 40};
    auto* fitColumn = column->AddComponent<ZelGrid>();
    fitColumn->Refresh(v, 5);
    EXPECT_EQ(column->rect().sizeDelta, (Vec2{70, 216}));  // (40 + 4) * 5 - 4

    // With every bound entry laid out, the layout's minimum is the whole row, not one cell.
    row->CreateChild("cell2")->rect().sizeDelta = {100, 60};
    row->CreateChild("cell3")->rect().sizeDelta = {100, 60};
    h->padding = {5, 5, 0, 0};
    fit->Refresh(h, 3);
    // 5 + 100 + 10 + 100 + 10 + 100 + 5: padding now counts, and the three real cells are not
    // multiplied by the count again.
    EXPECT_EQ(row->rect().sizeDelta, (Vec2{330, 60}));
    EXPECT_EQ(fit->cellWidth, 110);

    fit->Refresh(nullptr, 3);  // no layout: nothing changes
    EXPECT_EQ(row->rect().sizeDelta, (Vec2{330, 60}));
}

}  // namespace
