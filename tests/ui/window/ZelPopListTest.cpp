// ZelPopList: fills the node's drop-down.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "ui/window/ZelPopList.h"

namespace {

// Fills a drop-down through ZelPopList and checks the options, the chosen value and the two texts,
// then tries an empty list and a node that has no drop-down.
TEST(ZelPopListTest, FillsOptionsAndChoosesTheStart) {
    engine::Time::Reset(true);
    engine::Scene scene;
    engine::Node* n = scene.CreateNode("lang");
    auto* dd = n->AddComponent<engine::Dropdown>();
    auto* caption = scene.CreateNode("caption", n)->AddComponent<engine::Text>();
    auto* itemText = scene.CreateNode("itemText", n)->AddComponent<engine::Text>();
    dd->captionText = caption;
    dd->itemText = itemText;
    auto* pop = n->AddComponent<ZelPopList>();

    // The caption follows the start index, so 2 gives the third entry, while the item text takes
    // the first entry whatever the start is.
    pop->SetDatas({"English", "日本語", "Русский"}, 2);
    EXPECT_EQ(pop->dropDown.Get(), dd);
    EXPECT_EQ(dd->options, (std::vector<std::string>{"English", "日本語", "Русский"}));
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(caption->text, "Русский");
    EXPECT_EQ(itemText->text, "English");

    // Start index 1 lies outside the empty list; the old options and caption are cleared all the
    // same.
    pop->SetDatas({}, 1);
    EXPECT_TRUE(dd->options.empty());
    EXPECT_EQ(caption->text, "");

    auto* lonely = scene.CreateNode("none")->AddComponent<ZelPopList>();
    lonely->SetDatas({"a"}, 0);  // no drop-down on its node: nothing to fill
    EXPECT_FALSE(lonely->dropDown);
}

}  // namespace
