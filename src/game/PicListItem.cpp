/*
 * Draws one card and animates its turn. OnDisplay brings a reused card back to face down and loads
 * the picture of its record. SetBeSelecte runs the turn in two halves on one tween: the first
 * squeezes the card to zero width, its finish event switches the face and, after kFlipGap,
 * playDelay widens it again. A shake started by ShowAniError ends in SetBeSelecte(false), so the
 * card closes itself.
 */
#include "game/PicListItem.h"

#include "data/AssetsManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "ui/window/UtilsUI.h"

namespace {
const bool kRegistered = engine::RegisterComponent<PicListItem>("PicListItem", [](auto& t) {
    t.Inherit("ListItem");
    t.Field("tw", &PicListItem::tw);
    t.Field("tw2", &PicListItem::tw2);
    t.Field("BeselectedTexture", &PicListItem::BeselectedTexture);
    t.Field("forward", &PicListItem::forward);
    t.Field("eAni", &PicListItem::eAni);
});

// any_cast matches exact types, so the text is accepted as std::string or const char* and the
// number as int; a null pointer or an empty param counts as no match.
bool IsMinusOne(const std::any& param) {
    if (!param.has_value()) return false;
    if (const auto* s = std::any_cast<std::string>(&param)) return *s == "-1";
    if (const auto* c = std::any_cast<const char*>(&param)) return *c && std::string(*c) == "-1";
    if (const auto* i = std::any_cast<int>(&param)) return *i == -1;
    return false;
}

}  // namespace

engine::TweenScale* PicListItem::cps() {
    if (!cps_) cps_ = tw;
    return cps_.Get();
}

void PicListItem::OnDisplay(const std::any& _data) {
    // A card may be dealt again in mid-flip or mid-shake. The pending call, the shake and the
    // finish event all have to go, or the old animation would turn the newly dealt card.
    CancelInvoke();
    if (eAni) {
        eAni->Stop();
        engine::Ref<PicListItem> self(this);
        eAni->OnEnd = [self] {
            if (self) self->SetBeSelecte(false);
        };
    }
    isOpen = false;
    UtilsUI::SetTweenFinishNull(cps());
    if (engine::TweenScale* flip = cps()) {
        UtilsUI::UnDisableTween(flip);
        // A flip stopped halfway would leave the card at zero width.
        if (flip->node()) flip->node()->SetLocalScale({1, 1, 1});
    }
    SetActive(forward.Get(), false);
    ListItem::OnDisplay(_data);
    showSelf();
    // The pointer form of any_cast gives null for another type instead of throwing, so such data
    // leaves pd empty.
    auto* record = std::any_cast<std::shared_ptr<PicData>>(&_data);
    pd = record ? *record : nullptr;
    if (pd) SetBeselecteTexture(*pd);
}

void PicListItem::SetBeselecteTexture(const PicData& data) {
    if (!BeselectedTexture) return;
    SetActive(BeselectedTexture.Get(), true);
    const std::string picPath = data.path + "/" + std::to_string(data.index);
    // A missing picture leaves the face empty (the loader says so once a path); the board stays playable.
    std::shared_ptr<const Sprite> sp = AssetsManager::inst().Load<Sprite>(picPath);
    if (sp)
        SetSprite(BeselectedTexture.Get(), sp);
    else
        BeselectedTexture->SetSprite("");  // a reused card must not keep the picture of its last deal
    const float s = data.path == "shape" ? 0.8f : 1.0f;
    BeselectedTexture->node()->SetLocalScale({s, s, s});
}

void PicListItem::SetBeSelecte(bool flag, const std::any& param) {
    isOpen = flag;
    if (!node()->activeSelf()) return;
    if (IsMinusOne(param)) {
        SetActive(forward.Get(), false);
        return;
    }
    engine::TweenScale* flip = cps();
    if (!flip) {
        SetActive(forward.Get(), flag);  // no flip tween in the template: just turn
        return;
    }
    CancelInvoke("playDelay");
    flip->from = {1, 1, 1};
    flip->to = {0, 1, 1};
    flip->duration = kHalfFlip;
    if (flip->node()) flip->node()->SetLocalScale({1, 1, 1});
    flip->ResetToBeginning();
    // The old side stays in view during the squeeze; the finish event switches it at zero width.
    SetActive(forward.Get(), !flag);
    engine::Ref<PicListItem> self(this);
    UtilsUI::SetTweenFinishEvent(flip, [self, flag] {
        if (!self) return;
        self->SetActive(self->forward.Get(), flag);
        self->Invoke("playDelay", kFlipGap, [self] {
            if (self) self->playDelay();
        });
    });
    UtilsUI::DisableTween(flip);
    flip->PlayForward();
}

void PicListItem::playDelay() {
    engine::TweenScale* flip = cps();
    if (!flip) return;
    // The squeeze's callback must go first: left in place, it would fire at the end of this half
    // too and schedule playDelay again, without end.
    UtilsUI::SetTweenFinishNull(flip);
    flip->from = {0, 1, 1};
    flip->to = {1, 1, 1};
    flip->ResetToBeginning();
    UtilsUI::DisableTween(flip);
    flip->PlayForward();
}

void PicListItem::ShowAniError() {
    if (eAni) eAni->Play();
}

void PicListItem::showSelf() {
    SetActive(node(), true);
}

void PicListItem::SetSpSame(engine::Image* sp, engine::Image* tar) {
    if (sp && tar) sp->SetSprite(tar->sprite);
}

void PicListItem::DumpState(engine::DumpWriter& out) const {
    out.Field("isOpen", isOpen);
    // 0 stands for a card without a record, as dealt picture numbers start at 1.
    out.Field("index", pd ? pd->index : 0);
    out.Field("path", pd ? pd->path : std::string());
}
