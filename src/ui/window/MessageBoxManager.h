#pragma once
// MessageBoxManager: shows message boxes (a question with two buttons) and message tips (a line that
// closes by itself) on the UI root's message layer, above every window and outside the window stack.
// Boxes and tips are copies of "UI/messageBox" and "UI/messageTip" recycled through the node pool (keys
// "messageBox" and "messageTip"): a free one is reused, a new copy is made only when every one is in use,
// so several can show at once and a later copy draws above the earlier ones.
//
//   MessageBoxManager::inst().ShowMessageBox("是否要退出游戏?", std::nullopt, quit, std::nullopt, nullptr);
//   MessageBoxManager::inst().ShowMessageTip(LanguageManager::inst().GetTxt("回答错误"), 1.5f);
//
// UIManager::Init calls Init with the message layer. While a box shows, the entry leaves the Back key to
// it (isShowingMsgBox). Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/SingerObject.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

class MessageBox;
class MessageTip;

class MessageBoxManager : public SingerObject<MessageBoxManager> {
public:
    static constexpr const char* kBoxPath = "UI/messageBox";
    static constexpr const char* kTipPath = "UI/messageTip";
    static constexpr const char* kBoxPoolKey = "messageBox";
    static constexpr const char* kTipPoolKey = "messageTip";

    engine::Ref<engine::Node> parent;
    // The shared templates (never shown themselves), loaded again if the template cache let them go.
    engine::Ref<engine::Node> boxSource;
    engine::Ref<engine::Node> boxNoBtnSource;

    void Init(engine::Node* _parent);

    // A box with an empty title; a caption left out shows the text of "是" (left) or "否" (right) in the
    // current language. Gives the box shown, or none when the template is missing (said once on the log).
    MessageBox* ShowMessageBox(std::string_view content, std::optional<std::string> leftTxt,
                               std::function<void()> _leftFunc, std::optional<std::string> rightTxt,
                               std::function<void()> _rightFuc);
    // A tip that closes by itself after `second` seconds of game time.
    MessageTip* ShowMessageTip(std::string_view content, float second);

    // True while a box shows on the message layer, also while it plays its way out; tips do not count.
    bool isShowingMsgBox() const;
};
