#pragma once
// PicListItem: one card of the memory board. It shows a PicData face down, turns with a squeeze when the
// game opens or closes it (0.2 s to zero width, the face switches, 0.02 s, 0.2 s back: 0.42 s), and shakes
// when it was part of a wrong pair, then turns itself face down. The game decides when; the card animates
// and keeps `isOpen`, which is set at the start of a flip so a turning card is never tapped twice.
//
// Template: `tw` scales the flipping node, `tw2` is the pop-in, `forward` the face with the picture
// `BeselectedTexture` below it, `eAni` the shake.
#include <any>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Image.h"
#include "game/ListItemErrorAni.h"
#include "game/PicData.h"
#include "ui/widgets/ListItem.h"

class PicListItem : public ListItem {
public:
    engine::Ref<engine::TweenScale> tw;
    engine::Ref<engine::TweenScale> tw2;
    std::shared_ptr<PicData> pd;
    engine::Ref<engine::Image> BeselectedTexture;
    engine::Ref<engine::Node> forward;
    bool isOpen = false;
    engine::Ref<ListItemErrorAni> eAni;

    static constexpr float kHalfFlip = 0.2f;
    static constexpr float kFlipGap = 0.02f;

    // The flip tween (tw), cached on first use.
    engine::TweenScale* cps();

    void OnDisplay(const std::any& _data) override;
    engine::Tweener* AppearTween() const override { return tw2.Get(); }
    // Opens (flag set) or closes the card with the flip. A parameter whose text is "-1" hides the face
    // at once without a flip.
    void SetBeSelecte(bool flag, const std::any& param = {});
    void ShowAniError();
    void showSelf();
    void SetSpSame(engine::Image* sp, engine::Image* tar);
    void showDefaut() {}
    void hideSelf() {}

    void DumpState(engine::DumpWriter& out) const override;

private:
    void SetBeselecteTexture(const PicData& data);
    void playDelay();

    engine::Ref<engine::TweenScale> cps_;
};
