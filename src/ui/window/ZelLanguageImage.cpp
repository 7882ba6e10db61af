/*
 * Registers the image component and swaps its picture through Agree, both on creation and on a
 * language broadcast.
 */
#include "ui/window/ZelLanguageImage.h"

#include "core/EventBroader.h"
#include "data/AssetsManager.h"
#include "data/LanguageManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ZelLanguageImage>("ZelLanguageImage", [](auto& t) {
    t.Field("key", &ZelLanguageImage::key);
    t.Field("img", &ZelLanguageImage::img);
});
}  // namespace

void ZelLanguageImage::Awake() {
    Agree();
    EventBroader::inst().AddEvent(LanguageManager::OnLanguageChangeKey,
                                  EventListener(this, &ZelLanguageImage::OnLanguageChange));
}

void ZelLanguageImage::OnDestroy() {
    EventBroader::inst().RemoveEvent(LanguageManager::OnLanguageChangeKey,
                                     EventListener(this, &ZelLanguageImage::OnLanguageChange));
}

void ZelLanguageImage::Agree() {
    if (!img && node()) img = node()->GetComponent<engine::Image>();
    // If GetSpriteName is set after this ran, the picture changes at the next broadcast, not
    // before.
    if (!img || !GetSpriteName) return;
    const engine::SpriteRenderer* sr = AssetsManager::inst().Load<engine::SpriteRenderer>(GetSpriteName(key));
    if (!sr || sr->sprite.empty()) return;
    img->SetSprite(sr->sprite);
    // The size is taken when both sides are positive; a template size of 200 by 0 changes the
    // picture but leaves the rect as it was.
    if (img->node() && sr->size.x > 0 && sr->size.y > 0) img->node()->rect().sizeDelta = sr->size;
}

void ZelLanguageImage::OnLanguageChange(const EventListener::Param&) {
    Agree();
}
