#include "ui/window/MessageBox.h"

#include "data/LanguageManager.h"
#include "data/NodePoolManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "engine/ui/UiSystem.h"
#include "ui/window/MessageBoxManager.h"
#include "ui/window/UtilsUI.h"

namespace {
const bool kRegistered = engine::RegisterComponent<MessageBox>("MessageBox", [](auto& t) {
    t.Field("btn1", &MessageBox::btn1);
    t.Field("btn2", &MessageBox::btn2);
    t.Field("txt1", &MessageBox::txt1);
    t.Field("txt2", &MessageBox::txt2);
    t.Field("contentTxt", &MessageBox::contentTxt);
    t.Field("titleTxt", &MessageBox::titleTxt);
    t.Field("tween", &MessageBox::tween);
});
}  // namespace

void MessageBox::Awake() {
    engine::Ref<MessageBox> self(this);
    if (btn1)
        btn1->OnClick = [self](engine::Node*) {
            if (self) self->Press(true);
        };
    if (btn2)
        btn2->OnClick = [self](engine::Node*) {
            if (self) self->Press(false);
        };
    if (tween)
        tween->OnTweenOutEvent = [self] {
            if (self) self->GiveBack();
        };
}

void MessageBox::Show(std::string_view title, std::string_view content, std::function<void()> _leftFunc,
                      std::function<void()> _rightFuc, std::optional<std::string> leftTxt,
                      std::optional<std::string> rightTxt) {
    leftFunc = std::move(_leftFunc);
    rightFunc = std::move(_rightFuc);
    closing_ = false;
    const std::string left = leftTxt ? std::move(*leftTxt) : LanguageManager::inst().GetTxt("是");
    const std::string right = rightTxt ? std::move(*rightTxt) : LanguageManager::inst().GetTxt("否");
    UtilsUI::SetText(txt1.Get(), left);
    UtilsUI::SetText(txt2.Get(), right);
    UtilsUI::SetText(contentTxt.Get(), content);
    UtilsUI::SetText(titleTxt.Get(), title);
    if (node()) node()->SetActive(true);
    engine::UiSystem::Get().Events().Settle();  // a press already on its way does not answer the box
    if (tween) {
        // A reused box may still stand where its last out-tween left it.
        if (engine::Tweener* out = tween->tw_out.Get()) {
            out->SetEnabled(false);
            out->ResetToBeginning();
        }
        tween->PlayTweenIn();
    }
}

void MessageBox::Press(bool left) {
    if (closing_) return;
    closing_ = true;  // a second press while the callback runs or the box closes does nothing
    std::function<void()> fn = left ? leftFunc : rightFunc;
    if (fn) fn();  // before the box starts to close
    Close();
}

void MessageBox::Hide() {
    if (closing_) return;
    closing_ = true;
    Close();
}

void MessageBox::Close() {
    engine::UiSystem::Get().Events().Settle();  // nor does a second tap land on what the box uncovers
    if (tween && tween->tw_out)
        tween->PlayTweenOut();
    else
        GiveBack();
}

void MessageBox::GiveBack() {
    if (!closing_) return;  // shown again meanwhile
    NodePoolManager::inst()->ReturnNodePool(node(), MessageBoxManager::kBoxPoolKey);
}

void MessageBox::DumpState(engine::DumpWriter& out) const {
    out.Field("isShowing", isShowing());
}
