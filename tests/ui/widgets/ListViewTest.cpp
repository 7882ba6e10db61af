// List view binding, pooling and selection, on a small card grid built from an inline template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "support/LogCapture.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/ZelGrid.h"

using engine::Node;

namespace {

// Binds records to ListViews built from inline JSON templates and checks which entry shows which
// record, in what order, and how many entries had to be created. A test hands records to SetData;
// the view displays each one through OnDisplay, and CardItem notes the index it received so that
// the test can read it back. Entries no longer needed stay alive in the view's pools, so entry
// pointers taken before a rebind can be compared with those after it. The fixture builds the card
// grid anew for each test; the last two tests set up their own scenes.
struct Card {
    int index = 0;
};

// Counts its initialisations and remembers the last card index displayed. Both overrides call the
// base first; in OnDisplay that matters because GetData is read right after it, without looking at
// d. When the record is not a shared Card, as with the plain ints of the scroll test, GetData
// gives null and shownIndex keeps its value.
class CardItem : public ListItem {
public:
    int inits = 0;
    int shownIndex = -1;
    void DoInit(ListView* v) override {
        ListItem::DoInit(v);
        ++inits;
    }
    void OnDisplay(const std::any& d) override {
        ListItem::OnDisplay(d);
        if (auto card = GetData<std::shared_ptr<Card>>()) shownIndex = card->index;
    }
};

// Runs during static initialisation, so the type name is known before a test parses a template
// that uses it. Inheriting from ListItem lets the template set beSelected, which CardItem does not
// declare itself.
const bool kCardRegistered =
    engine::RegisterComponent<CardItem>("ListViewTestCardItem", [](auto& t) { t.Inherit("ListItem"); });

const char* kGrid = R"({ "name": "cards", "components": [ { "type": "ListView" } ],
  "rect": { "size": [800, 600] },
  "children": [
    { "name": "grid", "rect": { "size": [400, 300] },
      "components": [ { "type": "GridLayoutGroup", "cellSize": [100, 80], "spacing": [10, 10] },
                      { "type": "ZelGrid", "columnLimit": 3 } ],
      "children": [
        { "name": "card", "rect": { "size": [100, 80] },
          "components": [ { "type": "Image" }, { "type": "ListViewTestCardItem", "beSelected": "sel" } ],
          "children": [ { "name": "sel" } ] } ] } ] })";

class ListViewTest : public ::testing::Test {
protected:
    // The parse is checked with a fatal assertion, since Instantiate dereferences the tree; when
    // it fails, gtest skips the test body and view is never used while null.
    void SetUp() override {
        engine::Time::Reset(true);
        std::string error;
        tree = engine::Templates::Parse(kGrid, "cards", &error);
        ASSERT_TRUE(tree) << error;
        root = engine::Templates::Instantiate(*tree, nullptr);
        view = root->GetComponent<ListView>();
    }
    // Makes new records on each call, so two lists of the same length hold equal indexes but
    // different pointers.
    std::vector<std::shared_ptr<Card>> Cards(int n) {
        std::vector<std::shared_ptr<Card>> out;
        for (int i = 0; i < n; ++i) out.push_back(std::make_shared<Card>(Card{i}));
        return out;
    }
    // Copies the raw entry pointers in bound order. The copy outlives the next SetData, which
    // changes items, and comparing two copies tests the identity of the entries, not their
    // contents.
    std::vector<ListItem*> Bound() const {
        std::vector<ListItem*> out;
        for (auto& r : view->items) out.push_back(r.Get());
        return out;
    }

    engine::Scene scene;
    std::unique_ptr<Node> tree;
    Node* root = nullptr;
    ListView* view = nullptr;
};

TEST_F(ListViewTest, CreationFindsItsPartsAndHidesTheTemplate) {
    ASSERT_NE(view, nullptr);
    Node* grid = root->Find("grid");
    EXPECT_EQ(view->grid.Get(), grid->GetComponent<engine::GridLayoutGroup>());
    EXPECT_EQ(view->zelGrid.Get(), grid->GetComponent<ZelGrid>());
    ASSERT_TRUE(view->itemSources);
    // The template entry is switched off so that it does not show up as a card of its own beside
    // the bound ones.
    EXPECT_FALSE(view->itemSources->node()->activeSelf());
    EXPECT_EQ(view->itemParent.Get(), grid);
    EXPECT_FALSE(view->sv);
}

TEST_F(ListViewTest, RebindingTheSameLengthReusesEntriesInOrderAndCreatesNoNodes) {
    view->SetData(Cards(6));
    const std::vector<ListItem*> first = Bound();
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(view->createdCount(), 6);
    for (int i = 0; i < 6; ++i) {
        auto* card = view->GetItem<CardItem>(i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->shownIndex, i);
        EXPECT_TRUE(card->node()->activeSelf());
        EXPECT_EQ(card->inits, 1);
    }

    // Read after the first bind, so the nodes made for the first six entries are not counted
    // against the second.
    const uint64_t nodesBefore = scene.nodesCreated;
    view->SetData(Cards(6));
    EXPECT_EQ(Bound(), first);
    EXPECT_EQ(scene.nodesCreated, nodesBefore);
    EXPECT_EQ(view->createdCount(), 6);
    EXPECT_EQ(view->GetItem<CardItem>(5)->inits, 1);  // reused entries are not initialised again
}

TEST_F(ListViewTest, ShorterThenLongerListsTakeThePoolFirstInFirstOut) {
    view->SetData(Cards(6));
    const std::vector<ListItem*> e = Bound();
    // All six entries go back to the pool in order, and three are taken from its front: e0 to e2
    // are bound again and e3 to e5 stay behind, hidden.
    view->SetData(Cards(3));
    EXPECT_EQ(Bound(), (std::vector<ListItem*>{e[0], e[1], e[2]}));
    for (int i = 3; i < 6; ++i) EXPECT_FALSE(e[i]->node()->activeSelf());
    ASSERT_EQ(view->pools.size(), 3u);

    // Now the pool holds e3, e4, e5 and the bound e0, e1, e2 queue up behind them. Taking six from
    // the front gives e3, e4, e5, e0, e1, e2 with nothing left to create.
    view->SetData(Cards(6));
    EXPECT_EQ(Bound(), (std::vector<ListItem*>{e[3], e[4], e[5], e[0], e[1], e[2]}));
    EXPECT_EQ(view->createdCount(), 6);
    EXPECT_TRUE(view->pools.empty());
    // Drawing (sibling) order follows the bound order, so the grid shows record i in cell i.
    for (int i = 1; i < 6; ++i)
        EXPECT_LT(view->GetListItem(i - 1)->node()->GetSiblingIndex(),
                  view->GetListItem(i)->node()->GetSiblingIndex());
    // This entry is e3, which showed record 3 after the first bind, so a reused entry must be
    // displayed again with its new record.
    EXPECT_EQ(view->GetItem<CardItem>(0)->shownIndex, 0);
}

TEST_F(ListViewTest, AnEmptyListHidesEverything) {
    view->SetData(Cards(4));
    // Taken before the empty bind, because items no longer leads to these entries afterwards.
    const std::vector<ListItem*> e = Bound();
    view->SetData(std::vector<std::shared_ptr<Card>>{});
    EXPECT_TRUE(view->items.empty());
    for (ListItem* item : e) EXPECT_FALSE(item->node()->activeSelf());
}

TEST_F(ListViewTest, ClickSelectsBeforeTellingTheOwner) {
    view->SetData(Cards(4));
    // Both start at -2, a value that is neither a valid index nor the -1 used for none, so a
    // callback that never ran cannot pass for a result.
    int reported = -2, selectedWhenTold = -2;
    view->OnClickEvent = [&](int index) {
        reported = index;
        // Read inside the callback, as a check after Press could not tell whether the selection
        // came before or after the event.
        selectedWhenTold = view->curIndex;
    };
    ListItem* third = view->GetListItem(2);
    ASSERT_TRUE(third->clickObj);  // added by DoInit: the template has no button
    third->clickObj->Press();
    EXPECT_EQ(reported, 2);
    EXPECT_EQ(selectedWhenTold, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view->GetListItem(i)->beSelected->activeSelf(), i == 2) << i;

    view->SetSelected(7);  // no such entry: every mark cleared
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(view->GetListItem(i)->beSelected->activeSelf());
}

TEST_F(ListViewTest, LookupsOutsideTheBoundEntriesGiveNone) {
    view->SetData(Cards(3));
    EXPECT_EQ(view->GetItem<CardItem>(-1), nullptr);
    EXPECT_EQ(view->GetItem<CardItem>(3), nullptr);
    EXPECT_EQ(view->GetListItem(3), nullptr);
    EXPECT_EQ(view->GetItemIndex(nullptr), -1);
    EXPECT_EQ(view->GetItemIndex(view->itemSources.Get()), -1);
    EXPECT_EQ(view->GetItemIndex(view->GetListItem(1)), 1);
    view->SetData(Cards(1));
    // Of the three entries the first is bound again, so the pool's front is the one that had index
    // 1 a moment ago.
    EXPECT_EQ(view->GetItemIndex(view->pools.front().Get()), -1);  // pooled, not bound
}

TEST_F(ListViewTest, DisplayCallbackIsReadAtEachCallAndInitCallbackAtCreation) {
    std::vector<int> displayed;
    int inits = 0;
    // Set before the first bind, so it sees two creations there and one more when the list grows
    // to three.
    view->OnInitItemEvent = [&](ListItem*) { ++inits; };
    view->SetData(Cards(2));
    // Set after the first bind, which therefore leaves nothing in displayed. By the time it runs
    // the item already holds its new record, so GetData and d agree.
    view->OnDisplayItemEvent = [&](ListItem* item, const std::any& d) {
        EXPECT_EQ(item->GetData<std::shared_ptr<Card>>(), std::any_cast<std::shared_ptr<Card>>(d));
        displayed.push_back(std::any_cast<std::shared_ptr<Card>>(d)->index);
    };
    view->SetData(Cards(3));
    EXPECT_EQ(inits, 3);
    EXPECT_EQ(displayed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(view->GetListItem(0)->GetData<int>(), 0);  // another type reads as none
}

TEST_F(ListViewTest, CustomObjectsAreTypedPerKey) {
    view->SetData(Cards(1));
    ListItem* item = view->GetListItem(0);
    item->AddCustomObj("tween", 5);
    item->AddCustomObj("tween", 7);
    // An object under an empty key is not kept, and the second "tween" replaced the first, which
    // is why the size below is 1. Reading a key as another type, or after its removal, gives that
    // type's default value.
    item->AddCustomObj("", 1);
    EXPECT_EQ(item->GetCustomObj<int>("tween"), 7);
    EXPECT_EQ(item->GetCustomObj<std::string>("tween"), "");
    EXPECT_EQ(item->customObjs.size(), 1u);
    item->RemoveCustomObj("tween");
    item->RemoveCustomObj("absent");
    EXPECT_EQ(item->GetCustomObj<int>("tween"), 0);
}

TEST_F(ListViewTest, BindingResizesTheGridToTheBoundCells) {
    view->SetData(Cards(7));
    // Seven cards at 3 a line need 3 lines. The size counts a gap after each cell, the last
    // included: 3 x (100 + 10) = 330 wide and 3 x (80 + 10) = 270 high.
    EXPECT_EQ(root->Find("grid")->rect().sizeDelta, (engine::Vec2{330, 270}));  // 3 per line, 3 lines
}

// The content starts with no height, so the height checked below must come from binding. The
// ZelGrid here sets no column limit and sits beside a vertical layout.
const char* kScrolled = R"({ "name": "book", "components": [ { "type": "ListView" } ],
  "children": [
    { "name": "sv", "rect": { "size": [400, 300] },
      "components": [ { "type": "Image" }, { "type": "ScrollRect", "content": "content", "horizontal": false } ],
      "children": [
        { "name": "content", "rect": { "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [400, 0] },
          "components": [ { "type": "VerticalLayoutGroup", "spacing": 10 }, { "type": "ZelGrid" } ],
          "children": [
            { "name": "entry", "rect": { "size": [400, 100] },
              "components": [ { "type": "Image" }, { "type": "ListViewTestCardItem" } ] } ] } ] } ] })";

TEST(ListViewScrollTest, AListInAScrollViewSizesItsContentToTheEntries) {
    engine::Time::Reset(true);
    engine::Scene scene;
    std::string error;
    auto tree = engine::Templates::Parse(kScrolled, "book", &error);
    ASSERT_TRUE(tree) << error;
    Node* root = engine::Templates::Instantiate(*tree, nullptr);
    auto* view = root->GetComponent<ListView>();
    ASSERT_TRUE(view->sv);
    EXPECT_EQ(view->itemParent.Get(), root->Find("sv/content"));
    view->SetData(std::vector<int>{1, 2, 3, 4, 5});
    EXPECT_EQ(root->Find("sv/content")->rect().sizeDelta, (engine::Vec2{400, 540}));  // 5 x 110 - 10
    EXPECT_EQ(view->Count(), 5);
    // The records are 1 to 5, so index 4 holds 5; a view that handed out the index in place of the
    // record would give 4.
    EXPECT_EQ(view->GetListItem(4)->GetData<int>(), 5);
}

TEST(ListViewNoTemplateTest, ANonEmptyListWithoutTemplateBindsNothing) {
    engine::Scene scene;
    Node* n = scene.CreateNode("empty");
    auto* view = n->AddComponent<ListView>();
    // Must exist before SetData, whose error it is meant to catch. The count is checked as at
    // least one, because the direct GetNewItem call may report the same error again.
    testsupport::LogCapture log;
    view->SetData(std::vector<int>{1, 2});
    EXPECT_TRUE(view->items.empty());
    EXPECT_EQ(view->GetNewItem(), nullptr);
    EXPECT_GE(log.Count(engine::LogType::Error, "no item template"), 1);
}

}  // namespace
