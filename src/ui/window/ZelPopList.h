#pragma once
// ZelPopList: fills the drop-down list on its node with texts.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Dropdown;
}

class ZelPopList : public engine::Component {
public:
    engine::Ref<engine::Dropdown> dropDown;  // found on the node at first use
    bool isInit = false;

    // One option per text, in order; a non-empty list also chooses `startIndex`.
    void SetDatas(const std::vector<std::string>& list, int startIndex);
};
