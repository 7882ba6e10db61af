#pragma once
// Dropdown: a list of text options of which one is chosen. `captionText` shows the chosen option. A tap
// opens the list: the `listTemplate` node (kept hidden until then, laid out for one option) is shown with
// one copy of its `item` child per option, stacked downwards; the copy's label at the same path as
// `itemText` below the item shows the option. The open list draws above everything (an override-sorting
// canvas) over a full-screen blocker; a tap on an option chooses it and closes the list, a tap elsewhere
// closes it. `OnValueChanged` is told of every change of value.
//
// In templates: "listTemplate" is the hidden list node, "item" the option prototype inside it (a node with
// a Toggle), "itemText" the label inside the prototype; "captionText" the label on the closed dropdown.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    Ref<Node> listTemplate;
    Ref<Node> item;
    Ref<Text> itemText;
    CallbackList<int> OnValueChanged;

    int value() const { return value_; }
    // Chooses option `v` (clamped to the options), reporting a change.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    // Shows the chosen option's text on the caption (and nothing when there are no options).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const;

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
    void DumpState(DumpWriter& out) const override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Set(int v, bool sendCallback);
    void Choose(int index);

    int value_ = 0;
    Ref<Node> list_;     // the shown list (listTemplate while open)
    Ref<Node> blocker_;  // the full-screen catcher of taps outside the list
    std::vector<Ref<Node>> items_;
    float grown_ = 0;  // how much the open list was made taller
    static const bool registered_;
};

}  // namespace engine
