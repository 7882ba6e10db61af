#pragma once
// MessageTip: the component at the top of "UI/messageTip": a line of text that closes by itself when its
// countdown ends, then goes back to the pool "messageTip". `tween`, when set, plays the tip in when it
// shows and out before it goes back. Tips take no input.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "ui/widgets/CutDown.h"
#include "ui/widgets/TweenInOutComponent.h"

class MessageTip : public engine::Component {
public:
    engine::Ref<CutDown> cutDown;
    engine::Ref<engine::Text> txt;
    engine::Ref<TweenInOutComponent> tween;

    void ShowMessageTip(std::string_view content, float second);

    bool isShowing() const { return node() && node()->activeInHierarchy() && !closing_; }
    void DumpState(engine::DumpWriter& out) const override;

protected:
    void Awake() override;

private:
    void Hide();
    void GiveBack();

    bool closing_ = false;
};
