#pragma once
// LllBookPicListItem: one entry of the picture book's grid. An unlocked picture shows its face (`forward`:
// the picture `BeselectedTexture` and its name in the current language in `txt`); a locked one, while
// `isNeedUnlock` is on, shows "???" and its locked face instead (`lockFace`: the same picture as a dark
// silhouette, `silhouette`, under a padlock), so a child sees there is something still to find.
// Every binding resets the faces and the picture's scale (shapes are drawn at 0.8). A tap pops the entry
// (`tw`, a scale tween on it) with the click sound.
#include <any>
#include <optional>

#include "book/LllBook.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ListItem.h"

class LllBookPicListItem : public ListItem {
public:
    static constexpr const char* kLockedText = "???";

    std::optional<LllBook> pd;
    engine::Ref<engine::Image> BeselectedTexture;
    engine::Ref<engine::Node> forward;
    engine::Ref<engine::Text> txt;
    bool isNeedUnlock = true;
    engine::Ref<engine::Node> lockFace;
    engine::Ref<engine::Image> silhouette;
    engine::Ref<engine::TweenScale> tw;

    void OnDisplay(const std::any& _data) override;
    // The answer to a tap: a little pop and the click sound.
    void Pop();
    // Whether the entry shows its picture (unlocked, or the book shows every picture).
    bool IsShown() const { return shown_; }

    void DumpState(engine::DumpWriter& out) const override;

private:
    void SetBeselecteTexture(const LllBook& row);

    bool shown_ = false;
};
