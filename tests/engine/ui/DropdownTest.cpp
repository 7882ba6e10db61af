/*
 * Drives a three-option drop-down through simulated taps and direct calls, checking its caption,
 * its open state and the values it reports. Each test first calls Build, which loads a canvas,
 * runs a frame and subscribes to value changes. Taps then go through the UI at design coordinates,
 * and the recorded changes show which actions notified listeners and which stayed silent.
 */
#include "UiTestHelpers.h"
#include "UiTestScene.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

class DropdownTest : public UiTest {
protected:
    // A 300 x 60 drop-down at (100, 100); its list opens below it, 60 units an option.
    Dropdown* Build() {
        std::string item = Box("item", 0, 0, 300, 60, R"({ "type": "Image" }, { "type": "Toggle" })",
                               Box("text", 0, 0, 300, 60, R"({ "type": "Text" })"));
        std::string list =
            R"({ "name": "template", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1],
                                 "size": [0, 60] }, "components": [ { "type": "Image" } ], "children": [ )" +
            item + " ] }";
        // The paths in the options are relative to the drop-down's own node. "later" starts at y
        // 160, the drop-down's bottom edge, so it overlaps the opened list but leaves taps at
        // (200, 130) to the drop-down.
        LoadCanvas(Box("dd", 100, 100, 300, 60,
                       R"({ "type": "Image" }, { "type": "Dropdown", "options": ["Apple", "Banana", "Cherry"],
                            "captionText": "label", "listTemplate": "template", "item": "template/item",
                            "itemText": "template/item/text" })",
                       Box("label", 0, 0, 300, 60, R"({ "type": "Text" })") + "," + list) +
                   "," + Box("later", 0, 160, 1920, 900, R"({ "type": "Image", "color": [0, 0, 0, 0.2] })"));
        Frame();
        auto* d = Find("ui/dd")->GetComponent<Dropdown>();
        d->OnValueChanged.Add([this](int v) { changes.push_back(v); });
        return d;
    }
    std::string Caption() { return Find("ui/dd/label")->GetComponent<Text>()->text; }
    // Every notified value in order, so comparing the whole vector also catches extra or repeated
    // notifications.
    std::vector<int> changes;
};

TEST_F(DropdownTest, OpensOverEverythingAndAChosenOptionClosesIt) {
    Dropdown* d = Build();
    EXPECT_EQ(Caption(), "Apple");
    EXPECT_FALSE(Find("ui/dd/template")->activeSelf()) << "the list template stays hidden until opened";
    Tap({200, 130});  // "later", drawn after the drop-down, would cover a list drawn in node order
    Frame();
    ASSERT_TRUE(d->IsExpanded());
    // Copies are named by zero-based index and option text.
    Node* second = Find("ui/dd/template/Item 1: Banana");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Find("text")->GetComponent<Text>()->text, "Banana");
    // The list starts at 100 + 60 = 160, and one 60-unit row above this option puts it at 220.
    Rect r = ui().DesignBounds(*second);
    EXPECT_NEAR(r.y, 220, 0.01f) << "options stack downwards below the drop-down";
    Tap({r.x + 10, r.y + 10});
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(Caption(), "Banana");
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_FALSE(d->IsExpanded());
    Frame();
    EXPECT_EQ(Find("ui/dd/template/Item 1: Banana"), nullptr) << "the option copies are gone";
}

TEST_F(DropdownTest, ATapOutsideClosesTheListWithoutChoosing) {
    Dropdown* d = Build();
    Tap({200, 130});  // on the drop-down itself
    ASSERT_TRUE(d->IsExpanded());
    // Inside "later" but clear of the list, which spans x 100 to 400 and y 160 to 340.
    Tap({1500, 900});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 0);
    EXPECT_TRUE(changes.empty());

    // Hiding the drop-down while its list is open closes the list with it.
    Tap({200, 130});
    ASSERT_TRUE(d->IsExpanded());
    Find("ui/dd")->SetActive(false);
    Frames(2);
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(Find("ui/Blocker"), nullptr);
    Find("ui/dd")->SetActive(true);
    Frame();
    // Showing the drop-down again must not bring the list back.
    EXPECT_FALSE(Find("ui/dd/template")->activeSelf());
}

TEST_F(DropdownTest, OptionsAndValueFromCode) {
    Dropdown* d = Build();
    d->ClearOptions();
    EXPECT_EQ(Caption(), "");
    d->AddOptions({"x", "y"});
    d->SetValue(5);  // clamped to the options
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(Caption(), "y");
    d->SetValueWithoutNotify(0);
    EXPECT_EQ(Caption(), "x");
    // Only SetValue(5) notified, and with the clamped 1; clearing, adding and the silent setter
    // left no entry.
    EXPECT_EQ(changes, (std::vector<int>{1}));
}

}  // namespace
