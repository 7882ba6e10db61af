/*
 * Refills a drop-down with new texts, looking the component up on its node at the first call only.
 */
#include "ui/window/ZelPopList.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ZelPopList>("ZelPopList");
}

void ZelPopList::SetDatas(const std::vector<std::string>& list, int startIndex) {
    if (!isInit) {
        isInit = true;
        dropDown = GetComponent<engine::Dropdown>();
    }
    engine::Dropdown* dd = dropDown.Get();
    if (!dd) return;
    dd->ClearOptions();
    dd->AddOptions(list);
    // list.front() below needs a text, so an empty list stops here with the options cleared.
    if (list.empty()) return;
    dd->SetValue(startIndex);
    if (dd->itemText) dd->itemText->SetText(list.front());
}
