/*
 * Keeps a chosen index into a list of option texts and builds the open list on demand. Show puts a
 * blocker under the root canvas, shows the template in place and fills it with copies of the item.
 * A tap on a copy goes through Choose to SetValue and then Hide; a tap on the blocker goes
 * straight to Hide. Hide undoes the copies, the blocker, the added height and list_, which doubles
 * as the open flag, so Show and Hide must change together.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/DumpWriter.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFields.h"

namespace engine {

const bool Dropdown::registered_ = RegisterComponent<Dropdown>("Dropdown", [](auto& t) {
    SelectableFields(t);
    t.Field("options", &Dropdown::options);
    t.Field("captionText", &Dropdown::captionText);
    t.Field("listTemplate", &Dropdown::listTemplate);
    t.Field("item", &Dropdown::item);
    t.Field("itemText", &Dropdown::itemText);
    t.Field("value", &Dropdown::value_);
});

namespace {

// The open list and its blocker draw above the rest of the UI.
constexpr int kListSortOrder = 30000;

// Catches taps outside the open list and closes it.
class DropdownBlocker final : public Component, public PointerHandler {
public:
    Ref<Dropdown> owner;
    // Taking Down as well makes the blocker itself the pressed object; otherwise Down could climb
    // to an ancestor that takes it, and the release would not match the Click handler.
    bool HandlesPointerEvent(PointerEventType type) const override {
        return type == PointerEventType::Click || type == PointerEventType::Down;
    }
    void OnPointerEvent(PointerEventType type, PointerEventData&) override {
        if (type == PointerEventType::Click)
            if (Dropdown* d = owner.Get()) d->Hide();
    }
};

// The path of `target` below `top` ("Label" or "Background/Label"); empty when it is `top` itself.
bool RelativePath(const Node* top, const Node* target, std::string& out) {
    out.clear();
    for (const Node* n = target; n; n = n->parent()) {
        if (n == top) return true;
        out = out.empty() ? n->name() : n->name() + "/" + out;
    }
    return false;
}

}  // namespace

void Dropdown::Start() {
    if (Node* t = listTemplate.Get(); t && !IsExpanded()) t->SetActive(false);
    value_ = options.empty() ? 0 : std::clamp(value_, 0, int(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (!caption) return;
    bool valid = value_ >= 0 && value_ < int(options.size());
    caption->SetText(valid ? options[value_] : std::string());
}

void Dropdown::Set(int v, bool sendCallback) {
    // With three options, 7 becomes 2 and -1 becomes 0.
    int next = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
    if (next == value_) {
        // The caption is rewritten even for the same index, since the text at that index may have
        // changed.
        RefreshShownValue();
        return;
    }
    value_ = next;
    RefreshShownValue();
    // Sent last, so a listener reads the new value and finds the caption already updated.
    if (sendCallback) OnValueChanged.Invoke(value_);
}

bool Dropdown::IsExpanded() const {
    return static_cast<bool>(list_);
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable()) return;
    Node* tmpl = listTemplate.Get();
    Node* proto = item.Get();
    // The item must lie strictly inside the template: its copies are placed beside it and have to
    // show and hide with the template.
    if (!tmpl || !proto || !proto->IsChildOf(tmpl) || proto == tmpl) {
        Log::Error("Dropdown \"" + node()->GetPath() + "\": no list template with an item inside it");
        return;
    }
    std::string textPath;
    bool hasText = itemText && RelativePath(proto, itemText->node(), textPath);

    // Taps outside the list close it.
    if (Canvas* root = Canvas::RootCanvasOf(node())) {
        Node* b = root->node()->CreateChild("Blocker");
        RectTransform& r = b->rect();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
        Canvas* c = b->AddComponent<Canvas>();
        c->overrideSorting = true;
        // One below the list, so a tap on an option hits the list first and only taps outside it
        // reach the blocker.
        c->sortOrder = kListSortOrder - 1;
        // Hit tests report graphics, so the blocker carries a fully transparent image.
        b->AddComponent<Image>()->color = {0, 0, 0, 0};
        b->AddComponent<DropdownBlocker>()->owner = this;
        blocker_ = b;
    }

    Canvas* listCanvas = tmpl->GetComponent<Canvas>();
    if (!listCanvas) listCanvas = tmpl->AddComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortOrder = kListSortOrder;

    proto->SetActive(false);
    float step = proto->HasRect() ? proto->RectSize().y : 0;
    Vec3 at = proto->localPosition();
    for (size_t i = 0; i < options.size(); ++i) {
        Node* copy = Templates::Instantiate(*proto, proto->parent());
        if (!copy) continue;
        copy->SetName("Item " + std::to_string(i) + ": " + options[i]);
        // With a step of 40 and the item at y -20, the first three copies sit at -20, -60 and
        // -100.
        copy->SetLocalPosition({at.x, at.y - step * float(i), at.z});
        copy->SetActive(true);
        if (hasText)
            if (Node* label = copy->Find(textPath))
                if (Text* t = label->GetComponent<Text>()) t->SetText(options[i]);
        if (Toggle* t = copy->GetComponent<Toggle>()) {
            t->SetIsOnWithoutNotify(int(i) == value_);
            Ref<Dropdown> self(this);
            int index = int(i);
            // The toggle's new state is ignored: a tap that switches off the option already chosen
            // still chooses it and closes the list.
            t->OnValueChanged.Add([self, index](bool) {
                if (Dropdown* d = self.Get()) d->Choose(index);
            });
        }
        items_.emplace_back(copy);
    }
    // The template is laid out for one item; it grows by the others.
    grown_ = tmpl->HasRect() && items_.size() > 1 ? step * float(items_.size() - 1) : 0;
    if (grown_ != 0) tmpl->rect().sizeDelta.y += grown_;
    tmpl->SetActive(true);
    tmpl->SetAsLastSibling();
    list_ = tmpl;
}

// A closed dropdown comes through here too, from OnDisable: the refs are then empty and grown_ is
// 0, so nothing changes.
void Dropdown::Hide() {
    Node* tmpl = list_.Get();
    for (auto& i : items_)
        if (Node* n = i.Get()) {
            n->SetActive(false);
            Node::Destroy(n);
        }
    // Subtracting what was added, rather than restoring a saved size, keeps other size changes
    // made while the list was open.
    if (tmpl && grown_ != 0) tmpl->rect().sizeDelta.y -= grown_;
    grown_ = 0;
    items_.clear();
    if (tmpl) tmpl->SetActive(false);
    list_.Reset();
    if (Node* b = blocker_.Get()) {
        b->SetActive(false);
        Node::Destroy(b);
    }
    blocker_.Reset();
}

void Dropdown::Choose(int index) {
    SetValue(index);
    Hide();
}

bool Dropdown::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::HandlesPointerEvent(type);
}

void Dropdown::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    if (type == PointerEventType::Click) {
        if (IsInteractable()) Show();
        return;
    }
    Selectable::OnPointerEvent(type, data);
}

void Dropdown::DumpState(DumpWriter& out) const {
    out.Field("value", value_);
    out.Field("isExpanded", IsExpanded());
}

}  // namespace engine
