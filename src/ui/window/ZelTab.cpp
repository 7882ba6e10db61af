/*
 * Turns a list of titles into pooled toggle buttons and keeps one selection among them. A refresh
 * gives the old buttons back, builds one per title, arranges the grid and then selects the
 * default. A selection comes from code or from a button's toggle; both ways move the markers
 * before they store curSelected, because the marker to put back is found through it.
 */
#include "ui/window/ZelTab.h"

#include <vector>

#include "data/NodePoolManager.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/window/UtilsNode.h"
#include "ui/window/ZelTabElement.h"

using engine::GridLayoutGroup;
using engine::Node;

namespace {
const bool kRegistered = engine::RegisterComponent<ZelTab>("ZelTab", [](auto& t) {
    t.Field("commonBg", &ZelTab::commonBg);
    t.Field("commonForward", &ZelTab::commonForward);
    t.Field("defaultIndex", &ZelTab::defaultIndex);
    t.Field("dir", &ZelTab::dir);
    t.Field("elementWidth", &ZelTab::elementWidth);
    t.Field("elementHeight", &ZelTab::elementHeight);
    t.Field("space", &ZelTab::space);
    t.Field("elementSrc", &ZelTab::elementSrc);
    t.Field("titles", &ZelTab::titles);
    t.Field("group", &ZelTab::group);
    t.Field("glg", &ZelTab::glg);
});
}  // namespace

void ZelTab::SetDataAndFresh(const std::vector<std::string>& _titles) {
    titles = _titles;
    Fresh();
}

void ZelTab::Fresh() {
    UtilsNode::SetActive(elementSrc.Get(), false);
    if (!group) group = UtilsNode::MayComponent<engine::ToggleGroup>(node());
    if (!isSetPosOrigin) {
        isSetPosOrigin = true;
        ZelTabElement* src = elementSrc ? elementSrc->GetComponent<ZelTabElement>() : nullptr;
        if (src && src->offsetObject) posOrigin = src->offsetObject->localPosition();
    }
    // Claimed before PoolKey is called, since the key is made from it. With the counter at 0 the
    // first bar gets "Tab0" and the next "Tab1".
    if (tabindex == -1) tabindex = curTabIndex++;
    const std::string key = PoolKey();
    for (const engine::Ref<ZelTabElement>& tg : tgs)
        if (tg) NodePoolManager::inst()->ReturnNodePool(tg->node(), key);
    tgs.clear();
    for (size_t ind = 0; ind < titles.size(); ++ind) BuildElement(titles[ind], static_cast<int>(ind), key);
    ArrangeGrid();
    // Comes last because the selection looks its button up in `tgs`. With no titles, or a default
    // past the end, nothing is selected or reported.
    SetIndexSelected(defaultIndex);
}

void ZelTab::BuildElement(const std::string& str, int ind, const std::string& key) {
    Node* go = NodePoolManager::inst()->GetNodeFromPool(elementSrc.Get(), key, node());
    if (!go) return;
    // Pooled buttons come back in the order they were given back; keep the row in title order.
    if (go->parent() == node()) go->SetAsLastSibling();
    ZelTabElement* nt = UtilsNode::MayComponent<ZelTabElement>(go);
    nt->index = ind;
    // A reused button may still show the marker of its last selection.
    if (nt->offsetObject) nt->offsetObject->SetLocalPosition(posOrigin);
    // The hook runs before the button is filled, so `useColor` and the colours it sets take effect
    // below, while a title it writes is replaced.
    if (OnSetElement) OnSetElement(nt->index, nt);
    const std::string title = GetTitleTxt ? GetTitleTxt(str) : str;
    if (nt->txt) nt->txt->SetText(title);
    if (nt->txt2) nt->txt2->SetText(title);
    if (nt->bg) {
        nt->bg->SetSprite(commonBg);
        if (nt->useColor) nt->bg->SetColor(nt->color);
    }
    if (nt->forward) {
        nt->forward->SetSprite(commonForward);
        if (nt->useColor) nt->forward->SetColor(nt->colorForward);
    }
    if (nt->icon && SetIconLogic) SetIconLogic(nt->index, nt->icon.Get());
    if (nt->icon2 && SetIconLogic) SetIconLogic(nt->index, nt->icon2.Get());
    if (engine::Toggle* toggle = nt->toggle.Get()) {
        // A reused button would otherwise keep its earlier listener as well, perhaps with another
        // index.
        toggle->OnValueChanged.RemoveAll();
        toggle->SetIsOn(false);
        toggle->SetGroup(group.Get());
        // The listener checks this reference at each call, so it does nothing once the bar is
        // gone.
        engine::Ref<ZelTab> self(this);
        const int index = nt->index;
        toggle->OnValueChanged.Add([self, index](bool flag) {
            if (ZelTab* tab = self.Get()) tab->OnToggleChange(flag, index);
        });
    } else {
        engine::Log::Error("toggle == null");
    }
    tgs.emplace_back(nt);
}

void ZelTab::ArrangeGrid() {
    std::vector<engine::LayoutGroup*> layouts;
    node()->GetComponents(layouts);
    for (engine::LayoutGroup* lg : layouts)
        if (!dynamic_cast<GridLayoutGroup*>(lg)) Node::Destroy(lg);
    if (!glg) glg = UtilsNode::MayComponent<GridLayoutGroup>(node());
    GridLayoutGroup* g = glg.Get();
    g->cellSize = {static_cast<float>(elementWidth), static_cast<float>(elementHeight)};
    g->spacing = {static_cast<float>(space), static_cast<float>(space)};
    if (dir == DirType::Horizontal) {
        g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
        g->startAxis = GridLayoutGroup::Axis::Horizontal;
    } else {
        g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        g->startAxis = GridLayoutGroup::Axis::Vertical;
    }
    g->constraintCount = 1;
    g->SetDirty();
}

// Null also covers a stale curSelected: after tab 4 was chosen, a refresh with three titles leaves
// curSelected at 4, and MoveMarker must skip it.
ZelTabElement* ZelTab::Element(int index) const {
    if (index < 0 || index >= static_cast<int>(tgs.size())) return nullptr;
    return tgs[index].Get();
}

void ZelTab::SetIndexSelected(int index) {
    ZelTabElement* nt = Element(index);
    if (!nt) return;
    setIndex(index);
    if (engine::Toggle* toggle = nt->toggle.Get()) {
        toggle->SetIsOn(true);
        curSelected = index;
        // Reports the tab even if its toggle was already on, when no value change would do so.
        if (OnTabChange) OnTabChange(index);
    }
}

void ZelTab::OnToggleChange(bool flag, int index) {
    // The button switching off is ignored; the one switching on moves both markers.
    if (!flag) return;
    setIndex(index);
    curSelected = index;
    if (OnTabChange) OnTabChange(index);
}

void ZelTab::setIndex(int index) {
    // The old marker goes back first. If `index` equals curSelected, the second call then leaves
    // that button marked as selected.
    MoveMarker(curSelected, false);
    MoveMarker(index, true);
}

void ZelTab::MoveMarker(int index, bool selected) {
    ZelTabElement* nt = Element(index);
    if (!nt || !nt->offsetObject) return;
    nt->offsetObject->SetLocalPosition(selected ? posOrigin + nt->selectedPosOffset : posOrigin);
}
