/*
 * Registers the label component and refills its text through Agree, both on creation and on a
 * language broadcast.
 */
#include "ui/window/ZelLanguageComponent.h"

#include "core/EventBroader.h"
#include "data/LanguageManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "ui/window/UtilsUI.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ZelLanguageComponent>("ZelLanguageComponent", [](auto& t) {
    t.Field("key", &ZelLanguageComponent::key);
    t.Field("txt", &ZelLanguageComponent::txt);
});
}  // namespace

void ZelLanguageComponent::Awake() {
    Agree();
    EventBroader::inst().AddEvent(LanguageManager::OnLanguageChangeKey,
                                  EventListener(this, &ZelLanguageComponent::OnLanguageChange));
}

void ZelLanguageComponent::OnDestroy() {
    // Names the same object and method as in Awake, so the listener added there is the one taken
    // off.
    EventBroader::inst().RemoveEvent(LanguageManager::OnLanguageChangeKey,
                                     EventListener(this, &ZelLanguageComponent::OnLanguageChange));
}

void ZelLanguageComponent::Agree() {
    // A label set beforehand is kept; one found here is remembered for later refreshes.
    if (!txt && node()) txt = node()->GetComponent<engine::Text>();
    UtilsUI::SetText(txt.Get(), LanguageManager::inst().GetTxt(key));
}

void ZelLanguageComponent::OnLanguageChange(const EventListener::Param&) {
    Agree();
}
