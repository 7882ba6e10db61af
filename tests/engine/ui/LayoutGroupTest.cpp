/*
 * Checks where row, column and grid layout groups put their children, what minimum sizes they
 * report and when they lay out again. A test describes a group in JSON, has it built with equal
 * children under a canvas, and runs a frame, since the children are placed as part of a frame. The
 * resulting bounds are compared with numbers worked out by hand for the group's 1000 x 600 area.
 * Tests that go through a table remove each case's nodes before building the next.
 */
#include "UiTestHelpers.h"
#include "UiTestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;
using namespace uitest;

namespace {

class LayoutGroupTest : public UiTest {
protected:
    // A 1000 x 600 group at the canvas's top left with `count` children of 100 x 50.
    Node* Build(const std::string& group, int count) {
        // Separators go only between children, so one child gives no stray comma and a count of 0
        // leaves the child list empty.
        std::string kids;
        for (int i = 0; i < count; ++i) {
            if (i) kids += ",";
            kids += Box("c" + std::to_string(i), 0, 0, 100, 50);
        }
        Node* n = LoadCanvas(Box("g", 0, 0, 1000, 600, group, kids))->Find("g");
        // The children are all written at (0, 0); without this frame the caller would read them
        // before the group had placed them.
        Frame();
        return n;
    }
    // Top-left corners of the children in design coordinates.
    std::vector<Vec2> Corners(Node* g) {
        std::vector<Vec2> out;
        for (size_t i = 0; i < g->ChildCount(); ++i) {
            Rect r = ui().DesignBounds(*g->GetChild(i));
            out.push_back({r.x, r.y});
        }
        return out;
    }
};

TEST_F(LayoutGroupTest, HorizontalAndVerticalPlaceChildrenWithSpacingPaddingAndAlignment) {
    struct Case {
        const char* group;
        std::vector<Vec2> corners;
    };
    // Padding is read as left, right, top, bottom: [5, 0, 7, 0] starts the row at (5, 7), and the
    // next child follows at 5 + 100 + 10 = 115. With LowerRight the row of 300 starts at 1000 -
    // 300 = 700 and sits at 600 - 50 = 550.
    const Case cases[] = {
        {R"({ "type": "HorizontalLayoutGroup", "spacing": 10, "padding": [5, 0, 7, 0] })",
         {{5, 7}, {115, 7}, {225, 7}}},
        // Row of 320 centred in 1000, each child centred in the 600 high line.
        {R"({ "type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter" })",
         {{340, 275}, {450, 275}, {560, 275}}},
        {R"({ "type": "HorizontalLayoutGroup", "childAlignment": "LowerRight" })",
         {{700, 550}, {800, 550}, {900, 550}}},
        {R"({ "type": "VerticalLayoutGroup", "spacing": 20, "padding": 10 })",
         {{10, 10}, {10, 80}, {10, 150}}},
        {R"({ "type": "VerticalLayoutGroup", "childAlignment": "UpperRight" })",
         {{900, 0}, {900, 50}, {900, 100}}},
        // Spread over the line instead of packed: 1000 shared by three slots of 333.3.
        {R"({ "type": "HorizontalLayoutGroup", "childForceExpandWidth": true })",
         {{0, 0}, {1000.0f / 3, 0}, {2000.0f / 3, 0}}},
    };
    for (const Case& c : cases) {
        Node* g = Build(c.group, 3);
        std::vector<Vec2> got = Corners(g);
        // Stops here on a mismatch, because the loop below indexes the expected corners by the
        // child's number.
        ASSERT_EQ(got.size(), c.corners.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.corners[i].x, 0.01f) << c.group << " child " << i;
            EXPECT_NEAR(got[i].y, c.corners[i].y, 0.01f) << c.group << " child " << i;
        }
        // Destroying the parent takes the group and its children with it, and a frame runs before
        // the next case loads nodes of the same names.
        Node::Destroy(g->parent());
        Frame();
    }
}

TEST_F(LayoutGroupTest, ControlledChildrenFillTheLine) {
    Node* g = Build(R"({ "type": "HorizontalLayoutGroup", "spacing": 10, "padding": [10, 10, 20, 20],
                         "childControlWidth": true, "childControlHeight": true, "childForceExpandWidth": true })",
                    4);
    for (size_t i = 0; i < 4; ++i) {
        Rect r = ui().DesignBounds(*g->GetChild(i));
        // Padding leaves 1000 - 10 - 10 = 980, three gaps take 30, and each of the four children
        // gets 950 / 4 = 237.5 in place of its own 100.
        EXPECT_NEAR(r.w, (980 - 30) / 4.0f, 0.01f);
        EXPECT_NEAR(r.h, 560, 0.01f);
        EXPECT_NEAR(r.y, 20, 0.01f);
    }
}

TEST_F(LayoutGroupTest, MinimumSizesCountOnlyActiveChildren) {
    Node* g = Build(R"({ "type": "HorizontalLayoutGroup", "spacing": 10, "padding": [1, 2, 3, 4] })", 3);
    auto* h = g->GetComponent<HorizontalLayoutGroup>();
    // Left and right padding give 1 + 2 = 3, and three children have two gaps of 10. Across the
    // row the heights do not add up: padding of 3 + 4 and a single 50.
    EXPECT_FLOAT_EQ(h->minWidth(), 3 + 300 + 20);
    EXPECT_FLOAT_EQ(h->minHeight(), 7 + 50);
    g->GetChild(1)->SetActive(false);
    // The hidden child takes one gap away with it, and the new minimum is expected at once, with
    // no frame in between.
    EXPECT_FLOAT_EQ(h->minWidth(), 3 + 200 + 10);
}

TEST_F(LayoutGroupTest, GridFillsCellsByConstraintAxisAndCorner) {
    struct Case {
        const char* group;
        int count;
        std::vector<Vec2> corners;
    };
    // A cell's step is its size plus the gap, here 110 across and 90 down, so the fifth child in
    // two columns opens a third row at 2 * 90 = 180. With a vertical start axis the second child
    // goes below the first instead. From the lower right corner, filling starts at (1000 - 100,
    // 600 - 80) = (900, 520) and runs left, then up.
    const Case cases[] = {
        {R"({ "type": "GridLayoutGroup", "cellSize": [100, 80], "spacing": [10, 10],
              "constraint": "FixedColumnCount", "constraintCount": 2 })",
         5,
         {{0, 0}, {110, 0}, {0, 90}, {110, 90}, {0, 180}}},
        {R"({ "type": "GridLayoutGroup", "cellSize": [100, 80], "spacing": [10, 10], "startAxis": "Vertical",
              "constraint": "FixedRowCount", "constraintCount": 2 })",
         3,
         {{0, 0}, {0, 90}, {110, 0}}},
        {R"({ "type": "GridLayoutGroup", "cellSize": [100, 80], "startCorner": "LowerRight",
              "constraint": "FixedColumnCount", "constraintCount": 2, "childAlignment": "LowerRight" })",
         3,
         {{900, 520}, {800, 520}, {900, 440}}},
        // Flexible: as many columns as fit in 1000 (three of 300 with 40 between: 980), the block centred.
        {R"({ "type": "GridLayoutGroup", "cellSize": [300, 100], "spacing": [40, 0], "childAlignment": "UpperCenter" })",
         4,
         {{10, 0}, {350, 0}, {690, 0}, {10, 100}}},
    };
    for (const Case& c : cases) {
        // The count must equal the number of corners listed for the case, since the loop reads one
        // expected corner for each child.
        Node* g = Build(c.group, c.count);
        std::vector<Vec2> got = Corners(g);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.corners[i].x, 0.01f) << c.group << " child " << i;
            EXPECT_NEAR(got[i].y, c.corners[i].y, 0.01f) << c.group << " child " << i;
        }
        // Children take the cell's size.
        EXPECT_EQ(g->GetChild(0)->rect().sizeDelta, (g->GetComponent<GridLayoutGroup>()->cellSize));
        Node::Destroy(g->parent());
        Frame();
    }
}

TEST_F(LayoutGroupTest, GridMinimumSizes) {
    Node* g = Build(R"({ "type": "GridLayoutGroup", "cellSize": [100, 80], "spacing": [10, 10],
                         "constraint": "FixedColumnCount", "constraintCount": 4 })",
                    9);
    auto* grid = g->GetComponent<GridLayoutGroup>();
    // Nine children in four columns need three rows. A line of n cells measures n * (cell + gap) -
    // gap, as no gap follows the last: 430 wide and 260 high.
    EXPECT_FLOAT_EQ(grid->minWidth(), 4 * 110 - 10);
    EXPECT_FLOAT_EQ(grid->minHeight(), 3 * 90 - 10);
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    // With two rows fixed, nine children need five columns: 540 by 170. No frame has run since the
    // constraint was written, so the minimums must follow the current fields.
    EXPECT_FLOAT_EQ(grid->minWidth(), 5 * 110 - 10);
    EXPECT_FLOAT_EQ(grid->minHeight(), 2 * 90 - 10);
}

TEST_F(LayoutGroupTest, RelaysOutOnlyWhenSomethingItDependsOnChanged) {
    Node* g = Build(R"({ "type": "VerticalLayoutGroup", "spacing": 10 })", 3);
    Node* c1 = g->GetChild(1);
    // A tween nudging a laid-out child is not undone every frame.
    c1->SetLocalPosition(c1->localPosition() + Vec3{30, 0, 0});
    Frames(3);
    EXPECT_NEAR(ui().DesignBounds(*c1).x, 30, 0.01f);
    // A change of what the layout depends on places the children again.
    g->GetChild(0)->SetActive(false);
    Frame();
    // c1 is now the first active child, so it moves to the top, and the nudge of 30 is lost
    // because the new layout places it on both axes.
    EXPECT_NEAR(ui().DesignBounds(*c1).x, 0, 0.01f);
    EXPECT_NEAR(ui().DesignBounds(*c1).y, 0, 0.01f);
    g->GetChild(2)->rect().sizeDelta = {100, 70};
    // Sizes are written straight into the rect, and the next frame must still notice. The last
    // child lands at 20 + 10 = 30; with c1 at its old height of 50 it would be at 60.
    c1->rect().sizeDelta = {100, 20};
    Frame();
    EXPECT_NEAR(ui().DesignBounds(*g->GetChild(2)).y, 30, 0.01f);
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsTheNodeWithItsChildren) {
    Node* g = Build(R"({ "type": "VerticalLayoutGroup", "spacing": 10, "padding": [0, 0, 5, 5] },
                       { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" })",
                    4);
    // The fitter replaces the height of 600 given in the JSON: padding 5 + 5, four children of 50
    // and three gaps of 10 make 240.
    EXPECT_NEAR(ui().DesignBounds(*g).h, 10 + 4 * 50 + 30, 0.01f);
    Templates::Instantiate(*g->GetChild(0), g);
    Frame();
    EXPECT_NEAR(ui().DesignBounds(*g).h, 10 + 5 * 50 + 40, 0.01f);
    // The copy is child 4, below the top padding and four steps of 50 + 10, at 245. One frame has
    // to settle both its place and the group's new height.
    EXPECT_NEAR(ui().DesignBounds(*g->GetChild(4)).y, 5 + 4 * 60, 0.01f);
}

}  // namespace
