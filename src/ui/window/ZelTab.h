#pragma once
// ZelTab: a tab bar. It builds one tab button per title from a template button (elementSrc, kept hidden),
// lays them out in one row or one column, makes their toggles mutually exclusive, moves the selected
// button's marker, and reports the selected index through OnTabChange. The picture book uses it for its
// categories.
//
// Tab buttons are pooled (NodePoolManager) under a key of this bar's own, "Tab" followed by `tabindex`,
// which the bar takes from the shared counter at its first Fresh; refreshing again reuses its buttons.
// Selecting a tab whose toggle was off reports it twice (once from the toggle, once from the selection);
// owners treat OnTabChange as "show this tab", which is safe to repeat.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace engine {
class GridLayoutGroup;
class Image;
class ToggleGroup;
}  // namespace engine

class ZelTabElement;

class ZelTab : public engine::Component {
public:
    enum class DirType : int32_t { Horizontal = 0, Vertical = 1 };

    // Maps each title before it is shown (a localisation hook); unset shows titles as they are.
    static inline std::function<std::string(const std::string&)> GetTitleTxt;
    // Gives each tab bar its own pool key.
    static inline int32_t curTabIndex = 0;

    std::function<void(int, ZelTabElement*)> OnSetElement;
    std::function<void(int, engine::Image*)> SetIconLogic;
    std::function<void(int)> OnTabChange;
    int32_t tabindex = -1;
    std::string commonBg;       // sprite of every button's background
    std::string commonForward;  // sprite of every button's foreground
    int32_t defaultIndex = 0;
    DirType dir = DirType::Horizontal;
    int32_t elementWidth = 100;
    int32_t elementHeight = 50;
    int32_t space = 10;
    engine::Ref<engine::Node> elementSrc;
    std::vector<std::string> titles;
    engine::Ref<engine::ToggleGroup> group;
    std::vector<engine::Ref<ZelTabElement>> tgs;
    engine::Ref<engine::GridLayoutGroup> glg;
    bool isSetPosOrigin = false;
    engine::Vec3 posOrigin;

    int CurSelected() const { return curSelected; }
    // "Tab" + tabindex.
    std::string PoolKey() const { return "Tab" + std::to_string(tabindex); }

    void SetDataAndFresh(const std::vector<std::string>& _titles);
    // Rebuilds every tab button from `titles` and selects defaultIndex.
    void Fresh();
    // Selects the tab `index`; an index without a tab button changes nothing.
    void SetIndexSelected(int index);

protected:
    int curSelected = 0;

private:
    void BuildElement(const std::string& str, int ind, const std::string& key);
    void setIndex(int index);
    void OnToggleChange(bool flag, int index);
    ZelTabElement* Element(int index) const;
    void MoveMarker(int index, bool selected);
    void ArrangeGrid();
};
