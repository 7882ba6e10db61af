#pragma once
// ListView: binds a list of records to entries cloned from one item template (itemSources) and keeps the
// entries it does not need in a pool, so re-dealing a card grid or switching a book tab creates no nodes
// once the longest list has been shown. Entry i of `items` shows record i and reports index i when
// tapped; `curIndex` is the selected entry (-1 for none).
//
// The view owns its entries: it creates them, never destroys them, and they live as long as its node.
// An entry is either bound (in `items`, shown) or free (in `pools`, hidden, first in first out).
// On creation the view finds, on its node or below (hidden nodes too), whatever the template left unset:
// the scroll view, the layout group, the size fitter (ZelGrid) and the item template, which it hides.
#include <any>
#include <functional>
#include <vector>

#include "data/UtilsObjectTransform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/ListItem.h"

namespace engine {
class LayoutGroup;
class ScrollRect;
}  // namespace engine

class ZelGrid;

class ListView : public engine::Component {
public:
    std::function<void(int)> OnClickEvent;
    std::function<void(ListItem*)> OnInitItemEvent;
    std::function<void(ListItem*, const std::any&)> OnDisplayItemEvent;
    engine::Ref<engine::ScrollRect> sv;
    engine::Ref<engine::LayoutGroup> grid;
    engine::Ref<ZelGrid> zelGrid;
    engine::Ref<ListItem> itemSources;
    engine::Ref<engine::Node> itemParent;
    std::vector<engine::Ref<ListItem>> items;
    std::vector<engine::Ref<ListItem>> pools;
    int curIndex = -1;

    // Re-binds the view: every entry back to the pool, then one entry per record in order, laid out once.
    template <class T>
    void SetData(const std::vector<T>& list) {
        ReturnPools();
        for (const T& record : list) {
            ListItem* item = GetNewItem();
            AddItem(item, false);
            if (item) item->OnDisplay(UtilsObjectTransform::Box(record));
        }
        Fresh();
    }

    void SetSelected(int index);
    int GetItemIndex(const ListItem* item) const;
    ListItem* GetListItem(int index) const;
    template <class T>
    T* GetItem(int index) const {
        return dynamic_cast<T*>(GetListItem(index));
    }
    int Count() const { return static_cast<int>(items.size()); }

    // Lays the view out again: the scroll view's content, then the size fitter.
    void Fresh();

    void AddItem(ListItem* item, bool needFresh);
    void RemoveItem(ListItem* item, bool needFresh);
    void ReturnPools();
    void ReturnPool(ListItem* item);
    // A free entry, or a new clone of the item template (initialised once); none without a template.
    ListItem* GetNewItem();
    // Called by an entry when its button is clicked: select it, then tell the owner.
    void ClickItem(ListItem* item);

    // Entries cloned so far (tests and measurements).
    int createdCount() const { return created_; }

protected:
    void Awake() override;

private:
    int created_ = 0;
};
