/*
 * Binds one pooled grid entry to a catalogue row and draws it as found or locked. OnDisplay first
 * clears what the previous row left behind, then passes the new row to SetBeselecteTexture, which
 * asks LllBookMgr for ownership and picture and turns on one of the two faces. Pop only answers a
 * tap and leaves the binding alone.
 */
#include "book/LllBookPicListItem.h"

#include "book/LllBookMgr.h"
#include "data/LanguageManager.h"
#include "data/SoundClassify.h"
#include "data/SoundManager.h"
#include "data/UtilsObjectTransform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "ui/window/UtilsUI.h"

namespace {
const bool kRegistered = engine::RegisterComponent<LllBookPicListItem>("LllBookPicListItem", [](auto& t) {
    t.Inherit("ListItem");
    t.Field("BeselectedTexture", &LllBookPicListItem::BeselectedTexture);
    t.Field("forward", &LllBookPicListItem::forward);
    t.Field("txt", &LllBookPicListItem::txt);
    t.Field("isNeedUnlock", &LllBookPicListItem::isNeedUnlock);
    t.Field("lockFace", &LllBookPicListItem::lockFace);
    t.Field("silhouette", &LllBookPicListItem::silhouette);
    t.Field("tw", &LllBookPicListItem::tw);
});

void ShowPicture(engine::Image* img, const std::shared_ptr<const Sprite>& sp, float scale) {
    if (!img) return;
    img->SetSprite(sp ? sp->path : std::string());  // a missing picture leaves the face empty
    img->node()->SetLocalScale({scale, scale, scale});
}

}  // namespace

void LllBookPicListItem::OnDisplay(const std::any& _data) {
    CancelInvoke();
    if (tw) {  // a pop cut short by the rebinding must not leave the entry small
        UtilsUI::UnDisableTween(tw.Get());
        tw->node()->SetLocalScale({1, 1, 1});
    }
    // Both faces go off first because SetBeselecteTexture only turns one on; data without a row
    // therefore leaves both hidden and pd empty.
    SetActive(forward.Get(), false);
    SetActive(lockFace.Get(), false);
    shown_ = false;
    ListItem::OnDisplay(_data);
    SetActive(node(), true);
    const LllBook* row = UtilsObjectTransform::TransformObj<LllBook>(_data);
    pd = row ? std::optional<LllBook>(*row) : std::nullopt;
    if (pd) SetBeselecteTexture(*pd);
}

void LllBookPicListItem::SetBeselecteTexture(const LllBook& row) {
    const LllBookMgr& mgr = LllBookMgr::inst();
    // Written for each row, since a pooled entry that last held type 3 would otherwise keep its
    // 0.8.
    const float scale = row.type == 3 ? 0.8f : 1.0f;
    if (BeselectedTexture) BeselectedTexture->node()->SetLocalScale({scale, scale, scale});
    // With isNeedUnlock off, ownership is not asked and the row gets its open face.
    if (isNeedUnlock && !mgr.Owned(row)) {
        SetText(txt.Get(), kLockedText);
        SetActive(lockFace.Get(), true);
        ShowPicture(silhouette.Get(), mgr.GetImg(row.type, row.tid), scale);
        return;
    }
    shown_ = true;
    SetActive(forward.Get(), true);
    SetActive(BeselectedTexture.Get(), true);
    SetText(txt.Get(), LanguageManager::inst().GetTxt(row.name_key));
    ShowPicture(BeselectedTexture.Get(), mgr.GetImg(row.type, row.tid), scale);
}

void LllBookPicListItem::Pop() {
    UtilsUI::PlayTween(tw.Get(), false);
    if (SoundManager* sm = SoundManager::inst()) sm->PlaySe(SoundClassify::SeType::Click1);
}

void LllBookPicListItem::DumpState(engine::DumpWriter& out) const {
    out.Field("id", pd ? pd->id : 0);
    out.Field("type", pd ? pd->type : 0);
    out.Field("tid", pd ? pd->tid : 0);
    // Asked of the manager at dump time, so it can be true while an entry bound before the unlock
    // still shows its locked face.
    out.Field("unlocked", pd && LllBookMgr::inst().Owned(*pd));
    out.Field("isNeedUnlock", isNeedUnlock);
}
