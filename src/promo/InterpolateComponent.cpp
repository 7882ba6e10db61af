/*
 * Cycles a tile through a list of apps, with curIndex as the state that the label, the frames and
 * the tap share. Awake wires the click, the animation's completion callback and the language
 * event; Start settles the index and the first label. From then on each completed sequence runs
 * PlayNext, which moves the index, sets the new frame path and restarts the animation, so playback
 * drives itself. ShowName indexes the list without a check, so its callers test the range first.
 */
#include "promo/InterpolateComponent.h"

#include "core/EventBroader.h"
#include "data/LanguageManager.h"
#include "engine/device/UrlOpener.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "promo/InterpolateList.h"
#include "ui/widgets/ZelSpriteAnimationResources.h"
#include "ui/window/UtilsUI.h"
#include "ui/window/ZelButton.h"

namespace {
const bool kRegistered = engine::RegisterComponent<InterpolateComponent>("InterpolateComponent", [](auto& t) {
    t.Field("btn", &InterpolateComponent::btn);
    t.Field("ani", &InterpolateComponent::ani);
    t.Field("txt", &InterpolateComponent::txt);
});

}  // namespace

void InterpolateComponent::Awake() {
    // The callbacks hold a Ref and test it on each call, so one that outlives the tile does
    // nothing.
    engine::Ref<InterpolateComponent> self(this);
    if (ZelButton* b = btn.Get()) {
        b->OnClick = [self](engine::Node*) {
            if (InterpolateComponent* c = self.Get()) c->Clicked();
        };
    }
    if (ZelSpriteAnimationResources* a = ani.Get()) {
        a->OnPlayCompeleted = [self] {
            if (InterpolateComponent* c = self.Get()) c->PlayNext();
        };
    }
    EventBroader::inst().AddEvent(LanguageManager::OnLanguageChangeKey,
                                  EventListener(this, &InterpolateComponent::OnLanguageChange));
}

void InterpolateComponent::OnDestroy() {
    // Must name the same object and method as the listener added in Awake, or the two would not
    // match.
    EventBroader::inst().RemoveEvent(LanguageManager::OnLanguageChangeKey,
                                     EventListener(this, &InterpolateComponent::OnLanguageChange));
}

void InterpolateComponent::OnLanguageChange(const EventListener::Param&) {
    const auto& list = InterpolateList::inst().list;
    if (curIndex >= 0 && curIndex < static_cast<int32_t>(list.size())) ShowName();
}

void InterpolateComponent::Start() {
    const auto& list = InterpolateList::inst().list;
    if (list.empty()) {
        ShowNothing();
        return;
    }
    // curIndex is public and may hold anything by now: with three apps, 3 or -1 becomes 0 and 2
    // stays.
    if (curIndex < 0 || curIndex >= static_cast<int32_t>(list.size())) curIndex = 0;
    // The template's own first sequence stands for the app at curIndex when it plays that app's frames
    // (or none given): the label names it from the start instead of staying blank for a whole sequence.
    ZelSpriteAnimationResources* a = ani.Get();
    std::string frames = FramesOf(list[curIndex]);
    if (a && a->resources_path.empty()) a->resources_path = frames;
    if (!a || a->resources_path == frames) ShowName();
}

void InterpolateComponent::Clicked() {
    const auto& list = InterpolateList::inst().list;
    if (curIndex < 0 || curIndex >= static_cast<int32_t>(list.size())) return;
    engine::UrlOpener::Open(list[curIndex].web_and);
}

void InterpolateComponent::PlayNext() {
    const auto& list = InterpolateList::inst().list;
    if (list.empty()) {
        ShowNothing();
        return;
    }
    ++curIndex;
    // With three apps the index runs 0, 1, 2, 0; a single app goes 0, 1, 0 and replays itself.
    if (curIndex >= static_cast<int32_t>(list.size()) || curIndex < 0) curIndex = 0;
    ZelSpriteAnimationResources* a = ani.Get();
    // Set before ResetAndPlay below, so the restart uses the new app's frames.
    if (a) a->resources_path = FramesOf(list[curIndex]);
    ShowName();
    if (a) a->ResetAndPlay();
}

void InterpolateComponent::ShowName() {
    UtilsUI::SetText(txt.Get(),
                     NameFor(InterpolateList::inst().list[curIndex], LanguageManager::inst().languageType()));
}

void InterpolateComponent::ShowNothing() {
    UtilsUI::SetText(txt.Get(), "");
    if (ZelSpriteAnimationResources* a = ani.Get()) {
        a->IsPlayOnStart = false;
        a->isPlaying = false;
        // The widget's own sprite reference wins; without one, the Image found through the widget
        // is hidden.
        if (engine::Image* img = a->sprite.Get() ? a->sprite.Get() : a->GetComponent<engine::Image>())
            img->SetEnabled(false);
    }
}

// Returns a reference into app, so the record must outlive its use.
const std::string& InterpolateComponent::NameFor(const Interpolate& app, LanguageType languageType) {
    if (languageType == LanguageType::HANT) return app.hant;
    if (languageType == LanguageType::CN) return app.cn;
    return app.en;
}

std::string InterpolateComponent::FramesOf(const Interpolate& app) {
    return "Sprite/" + std::to_string(app.id) + "/0";
}

void InterpolateComponent::DumpState(engine::DumpWriter& out) const {
    out.Field("curIndex", curIndex);
    const auto& list = InterpolateList::inst().list;
    out.Field("id", curIndex >= 0 && curIndex < static_cast<int32_t>(list.size()) ? list[curIndex].id : 0);
}
