#pragma once
// MessageBox: the component at the top of "UI/messageBox": a title, a question and two buttons, each with
// its own callback. A press runs its callback, then the box starts to close (its out-tween, when it has one,
// then the node goes back to the pool "messageBox"). From the first press until the box shows again, its
// buttons do nothing more, so a double tap never answers twice. Showing and closing settle the pointers
// (EventSystem::Settle): a press that began before the box came up does not answer it. Handlers are bound
// once per node; a reused node keeps them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "ui/widgets/TweenInOutComponent.h"
#include "ui/window/ZelButton.h"

class MessageBox : public engine::Component {
public:
    std::function<void()> leftFunc;
    std::function<void()> rightFunc;
    engine::Ref<ZelButton> btn1;
    engine::Ref<ZelButton> btn2;
    engine::Ref<engine::Text> txt1;
    engine::Ref<engine::Text> txt2;
    engine::Ref<engine::Text> contentTxt;
    engine::Ref<engine::Text> titleTxt;
    engine::Ref<TweenInOutComponent> tween;

    // Fills and shows the box; a caption left out is the text of "是" (left) or "否" (right).
    void Show(std::string_view title, std::string_view content, std::function<void()> _leftFunc,
              std::function<void()> _rightFuc, std::optional<std::string> leftTxt = std::nullopt,
              std::optional<std::string> rightTxt = std::nullopt);
    void Hide();

    // Shown and not yet answered.
    bool isShowing() const { return node() && node()->activeInHierarchy() && !closing_; }

    void DumpState(engine::DumpWriter& out) const override;

protected:
    void Awake() override;

private:
    void Press(bool left);
    void Close();
    void GiveBack();

    bool closing_ = false;
};
