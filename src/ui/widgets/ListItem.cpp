/*
 * Connects an entry to its ListView. DoInit attaches the button handler and the display and init
 * callbacks; OnDisplay stores the record and passes it on through OnDisplayEvent. A tap goes back
 * to ListView::ClickItem, which finds the entry's index and updates the selection.
 */
#include "ui/widgets/ListItem.h"

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "ui/widgets/ListView.h"
#include "ui/window/UtilsNode.h"
#include "ui/window/UtilsUI.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ListItem>("ListItem", [](auto& t) {
    t.Field("beSelected", &ListItem::beSelected);
    t.Field("clickObj", &ListItem::clickObj);
});
}  // namespace

void ListItem::DoInit(ListView* _view) {
    view = _view;
    UtilsNode::SetActive(beSelected.Get(), false);
    if (!clickObj) clickObj = UtilsNode::MayComponent<engine::Button>(node());
    if (engine::Button* button = clickObj.Get()) {
        engine::Ref<ListItem> self(this);
        // Each DoInit adds a handler, so a second call on the same entry would make one tap run
        // ClickItem twice.
        button->OnClick.Add([self] {
            ListItem* item = self.Get();
            if (item && item->view) item->view->ClickItem(item);
        });
    } else {
        engine::Log::Error("错误：缺少clickObj");
    }
    OnDisplayEvent = [](ListItem* item, const std::any& record) {
        // The view's handler is looked up at every display, so one set after the entry was made
        // still takes effect.
        ListView* v = item ? item->view.Get() : nullptr;
        if (v && v->OnDisplayItemEvent) v->OnDisplayItemEvent(item, record);
    };
    // Copied once, so unlike the display handler, the view's OnInitItemEvent must be set before
    // the entry is created.
    OnInitEvent = view ? view->OnInitItemEvent : nullptr;
    if (OnInitEvent) OnInitEvent(this);
}

void ListItem::OnDisplay(const std::any& _data) {
    data = _data;
    if (OnDisplayEvent) OnDisplayEvent(this, data);
}

void ListItem::SetBeSelected(bool flag, const std::any& /*param*/) {
    UtilsNode::SetActive(beSelected.Get(), flag);
}

void ListItem::AddCustomObj(std::string_view key, std::any obj) {
    if (key.empty()) return;
    // A second object under the same key replaces the first.
    customObjs.insert_or_assign(std::string(key), std::move(obj));
}

void ListItem::RemoveCustomObj(std::string_view key) {
    // The map's std::less<> comparator lets find take the string_view without building a string.
    if (auto it = customObjs.find(key); it != customObjs.end()) customObjs.erase(it);
}

void ListItem::SetText(engine::Text* lab, std::string_view txt) {
    UtilsUI::SetText(lab, txt);
}

void ListItem::SetTexture(engine::RawImage* img, const engine::TexturePtr& tex) {
    UtilsUI::SetTexture(img, tex);
}

void ListItem::SetSprite(engine::Image* img, const std::shared_ptr<const Sprite>& sp) {
    UtilsUI::SetSprite(img, sp);
}

void ListItem::SetActive(engine::Node* go, bool isActive) {
    UtilsNode::SetActive(go, isActive);
}

void ListItem::SetActive(engine::Component* com, bool isActive) {
    UtilsNode::SetActive(com, isActive);
}
