// The menu, a 4 x 5 board and the level-pass window on the window shapes a player meets: nothing cut off
// or overlapped, the layout following every resize, and where the keyboard focus starts.
#include <vector>

#include "engine/ui/Text.h"
#include "game/GameWindowFixture.h"
#include "ui/widgets/ZelClickComponent.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::UiSystem;
using engine::Vec2;

struct Shape {
    const char* what;
    Vec2 screen;
};
const Shape kShapes[] = {{"16:9", {1280, 720}},        {"4:3", {1024, 768}},
                         {"wide phone", {2340, 1080}}, {"tall phone", {1080, 2340}},
                         {"small 4:3", {800, 600}},    {"square", {900, 900}}};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f &&
           b.y < a.y + a.h - 0.5f;
}
bool Inside(const Rect& r, Vec2 design) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= design.x + 0.5f && r.y + r.h <= design.y + 0.5f;
}

class WindowShapesTest : public GameWindowFixture {
protected:
    // What a player sees and taps on the top window: its buttons and cards, and the countdown's label.
    std::vector<Rect> Targets(Node* window) {
        std::vector<Rect> out;
        std::vector<ZelClickComponent*> clicks;
        window->GetComponentsInChildren(clicks);
        for (auto* c : clicks) out.push_back(UiSystem::Get().DesignBounds(*c->node()));
        std::vector<PicListItem*> cards;
        window->GetComponentsInChildren(cards);
        for (auto* c : cards) out.push_back(UiSystem::Get().DesignBounds(*c->node()));
        std::vector<engine::Text*> labels;
        window->GetComponentsInChildren(labels);
        for (auto* t : labels) out.push_back(UiSystem::Get().DesignBounds(*t->node()));
        return out;
    }
    void ExpectAllShown(Node* window, const char* what, size_t atLeast) {
        Vec2 design = UiSystem::Get().DesignSize();
        std::vector<Rect> targets = Targets(window);
        EXPECT_GE(targets.size(), atLeast) << what;
        for (size_t i = 0; i < targets.size(); ++i) {
            const Rect& r = targets[i];
            EXPECT_TRUE(Inside(r, design)) << what << ": [" << r.x << ", " << r.y << ", " << r.w << ", "
                                           << r.h << "] outside " << design.x << " x " << design.y;
            for (size_t j = i + 1; j < targets.size(); ++j)
                EXPECT_FALSE(Overlap(r, targets[j]))
                    << what << ": targets " << i << " and " << j << " overlap";
        }
    }
};

TEST_F(WindowShapesTest, NothingIsCutOffOrOverlappedOnAnyWindowShape) {
    for (const Shape& s : kShapes) {
        screen = s.screen;
        Run(1.5);  // the category buttons pop in
        EXPECT_EQ(UIManager::inst().ScreenWidth, static_cast<int32_t>(UiSystem::Get().DesignSize().x))
            << s.what;
        EXPECT_EQ(UIManager::inst().ScreenHeight, static_cast<int32_t>(UiSystem::Get().DesignSize().y))
            << s.what;
        ExpectAllShown(menu->node(), s.what, 8);  // four categories, four header buttons

        Game()->SetDataAndShow(2, "animal");  // 4 x 5
        Run(1.0);
        ASSERT_EQ(CardCount(), 20);
        ExpectAllShown(Game()->node(), s.what, 20 + 2 + 1);  // cards, sound and home, the time left

        PassWindow::inst()->SetDataAndShow(0.5f);
        Run(1.0);
        Node* pass = PassWindow::inst()->node();
        ExpectAllShown(pass, s.what, 2);
        // The two buttons sit inside the panel's inner frame line (ui/panel.svg: 512 x 384, the line's
        // outer edge from 31.5 to 480.5 across and to 340.5 down; below it the panel's rim and shadow).
        Rect panel = UiSystem::Get().DesignBounds(*pass->Find("tw/panel"));
        Rect inner{panel.x + panel.w * 31.5f / 512, panel.y + panel.h * 31.5f / 384, panel.w * 449 / 512,
                   panel.h * 309 / 384};
        for (const char* b : {"tw/btnHome", "tw/btnNext"}) {
            Rect r = UiSystem::Get().DesignBounds(*pass->Find(b));
            EXPECT_TRUE(r.x > inner.x && r.y > inner.y && r.x + r.w < inner.x + inner.w &&
                        r.y + r.h < inner.y + inner.h)
                << s.what << ": " << b << " crosses the panel's inner frame";
        }
        PassWindow::inst()->Hide();
        Game()->Hide();
    }
}

TEST_F(WindowShapesTest, ABackgroundFillsATallWindowWhileTheLayoutKeepsItsShapeCentred) {
    screen = {1080, 2340};
    Run(1.0);
    Vec2 design = UiSystem::Get().DesignSize();
    EXPECT_FLOAT_EQ(design.x, 1440);
    EXPECT_NEAR(design.y, 3120, 0.5f);
    Rect back = UiSystem::Get().DesignBounds(*menu->node());
    EXPECT_NEAR(back.h, design.y, 0.5f);  // the window and its background picture: the whole screen
    // The title keeps its place in the 4:3 band, which sits in the middle: 1020 to 2100.
    Rect title = UiSystem::Get().DesignBounds(*menu->node()->Find("title"));
    EXPECT_NEAR(title.y, 1020 + 50, 0.5f);
}

TEST_F(WindowShapesTest, KeyboardFocusStartsOnTheFirstCategoryCardAndNext) {
    auto arrow = [this] {
        engine::Input::PushKey(engine::KeyCode::Right, true);
        Frame();
        engine::Input::PushKey(engine::KeyCode::Right, false);
        Frame();
    };
    Run(1.5);
    arrow();
    ASSERT_TRUE(UiSystem::Get().Focused());
    EXPECT_EQ(UiSystem::Get().Focused(), menu->node()->Find("games/btnAnimal/btnAnimal"));

    Game()->SetDataAndShow(2, "animal");
    Run(1.0);
    arrow();
    EXPECT_EQ(UiSystem::Get().Focused(), Card(0)->node());

    PassWindow::inst()->SetDataAndShow(1.0f);
    Run(3.0);  // the stars pop in before the buttons take taps
    arrow();
    EXPECT_EQ(UiSystem::Get().Focused(), PassWindow::inst()->node()->Find("tw/btnNext"));
}

}  // namespace
