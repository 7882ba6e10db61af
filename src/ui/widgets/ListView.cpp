/*
 * Keeps the entries in use in items and the spare, hidden ones in pools. GetNewItem takes a spare
 * or clones the template, but does not list the entry: the caller passes it to AddItem, which
 * appends and shows it. RemoveItem and ReturnPools move entries back to the spares. An entry's
 * position in items is the index that selection and clicks work with.
 */
#include "ui/widgets/ListView.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "ui/widgets/ZelGrid.h"
#include "ui/window/UtilsNode.h"

using engine::Node;

namespace {
const bool kRegistered = engine::RegisterComponent<ListView>("ListView", [](auto& t) {
    t.Field("sv", &ListView::sv);
    t.Field("grid", &ListView::grid);
    t.Field("zelGrid", &ListView::zelGrid);
    t.Field("itemSources", &ListView::itemSources);
});

// A reference set in the template is kept; otherwise the search takes in hidden nodes too.
template <class T>
void FindIfUnset(engine::Ref<T>& field, const Node* node) {
    if (!field && node) field = node->GetComponentInChildren<T>(true);
}

bool Contains(const std::vector<engine::Ref<ListItem>>& list, const ListItem* item) {
    return std::any_of(list.begin(), list.end(),
                       [item](const engine::Ref<ListItem>& r) { return r.Get() == item; });
}

}  // namespace

void ListView::Awake() {
    FindIfUnset(sv, node());
    FindIfUnset(grid, node());
    FindIfUnset(zelGrid, node());
    FindIfUnset(itemSources, node());
    UtilsNode::SetActive(itemSources.Get(), false);
    // Clones go under the grid's node, or beside the template when there is no grid.
    if (grid)
        itemParent = grid->node();
    else if (itemSources)
        itemParent = itemSources->node()->parent();
}

// An index outside the list, such as -1, matches no entry and so clears every mark, though
// curIndex still takes it.
void ListView::SetSelected(int index) {
    curIndex = index;
    for (size_t i = 0; i < items.size(); ++i)
        if (ListItem* item = items[i].Get()) item->SetBeSelected(static_cast<int>(i) == curIndex, {});
}

int ListView::GetItemIndex(const ListItem* item) const {
    if (!item) return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Get() == item) return static_cast<int>(i);
    return -1;
}

ListItem* ListView::GetListItem(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items[index].Get();
}

void ListView::Fresh() {
    if (sv) sv->Rebuild();
    if (zelGrid) zelGrid->Refresh(grid.Get(), Count());
}

void ListView::AddItem(ListItem* item, bool needFresh) {
    if (item) {
        items.emplace_back(item);
        Node* n = item->node();
        n->SetActive(true);
        // A reused entry still sits at its old place among the children; moving it last keeps
        // sibling order in step with items.
        if (itemParent && n->parent() == itemParent.Get()) n->SetAsLastSibling();
    }
    if (needFresh) Fresh();
}

void ListView::RemoveItem(ListItem* item, bool needFresh) {
    ReturnPool(item);
    if (needFresh) Fresh();
}

void ListView::ReturnPools() {
    for (const engine::Ref<ListItem>& ref : items) {
        ListItem* item = ref.Get();
        // An entry pooled twice could be handed out twice by GetNewItem.
        if (!item || Contains(pools, item)) continue;
        pools.emplace_back(item);
        item->node()->SetActive(false);
    }
    items.clear();
}

void ListView::ReturnPool(ListItem* item) {
    if (!item) return;
    if (!Contains(pools, item)) pools.emplace_back(item);
    // Later entries move down: after removing entry 1, the former entry 2 has index 1. curIndex is
    // not adjusted.
    std::erase_if(items, [item](const engine::Ref<ListItem>& r) { return r.Get() == item; });
    item->node()->SetActive(false);
}

ListItem* ListView::GetNewItem() {
    if (!itemSources) {
        engine::Log::Error("ListView on \"" + (node() ? node()->GetPath() : std::string("?")) +
                           "\": no item template");
        return nullptr;
    }
    // Spares are reused oldest first and without another DoInit, which would add a second click
    // handler.
    while (!pools.empty()) {
        ListItem* pooled = pools.front().Get();
        pools.erase(pools.begin());
        if (pooled) return pooled;  // an entry destroyed from outside is skipped
    }
    Node* copy = UtilsNode::Clone(itemSources->node(), true);
    ListItem* item = copy ? copy->GetComponent<ListItem>() : nullptr;
    if (!item) return nullptr;
    ++created_;
    UtilsNode::SetParent(copy, itemParent.Get(), true, false);
    item->DoInit(this);
    return item;
}

// The selection changes before OnClickEvent runs, so the handler sees the new curIndex. An entry
// that is not in items gives -1, which clears the marks and is still reported.
void ListView::ClickItem(ListItem* item) {
    const int index = GetItemIndex(item);
    SetSelected(index);
    if (OnClickEvent) OnClickEvent(index);
}
