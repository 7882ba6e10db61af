#pragma once
// ZelLanguageComponent: keeps a label showing the text of `key` in the current language. It fills the
// label when created and again on every "OnLanguageChange" broadcast, for as long as it exists; `txt`
// defaults to the label on its own node.
//
//   { "type": "Text", "fontSize": 60 }, { "type": "ZelLanguageComponent", "key": "是" }
#include <string>

#include "core/EventListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

class ZelLanguageComponent : public engine::Component {
public:
    std::string key;
    engine::Ref<engine::Text> txt;

    // Shows the key's text now (also after `key` was changed by code).
    void Refresh() { Agree(); }

protected:
    virtual void Agree();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLanguageChange(const EventListener::Param&);
};
