#include "ui/window/WindowTransformManager.h"

#include <string>

#include "core/UtilsEvent.h"
#include "engine/log/Log.h"
#include "ui/window/UtilsNode.h"
#include "ui/window/Window.h"
#include "ui/window/WindowTf_Move.h"

namespace {

std::shared_ptr<WindowTf_Move> Slide(engine::Vec3 from) {
    auto tf = std::make_shared<WindowTf_Move>();
    tf->duration = 0.3f;
    tf->from = from;
    return tf;
}

}  // namespace

void WindowTransformManager::Init(engine::Node* root) {
    if (engine::Node* top = root ? root->FindChild("top") : nullptr) topGo = top;
    UtilsNode::SetActive(topGo.Get(), false);
    sliding_ = 0;
    tfs = {Slide({-540, 0, 0}), Slide({540, 0, 0})};
}

void WindowTransformManager::PlayTransform(Window* win, std::function<void()> _OnEnd, int32_t tfType) {
    // A copy holds the transition alive for the whole call: its start runs outside code (the previous
    // run's end callback, the window's Show), which may build the transitions again or drop the manager.
    std::shared_ptr<WindowTransformBase> tf =
        tfType >= 0 && tfType < static_cast<int32_t>(tfs.size()) ? tfs[tfType] : nullptr;
    if (tf) {
        tf->Play(win, std::move(_OnEnd));
        return;
    }
    if (reported_.insert(tfType).second)
        engine::Log::Error("no window transition " + std::to_string(tfType) + "; the window shows at once");
    if (win) win->Show();
    UtilsEvent::Excute(_OnEnd);
}

void WindowTransformManager::SlideStarted() {
    if (sliding_++ == 0) UtilsNode::SetActive(topGo.Get(), true);
}

void WindowTransformManager::SlideEnded() {
    if (sliding_ == 0) return;
    if (--sliding_ == 0) UtilsNode::SetActive(topGo.Get(), false);
}
