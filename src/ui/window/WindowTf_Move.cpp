#include "ui/window/WindowTf_Move.h"

#include <string>

#include "core/ThreadAsynManager.h"
#include "core/UtilsEvent.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenPosition.h"
#include "ui/window/UtilsUI.h"
#include "ui/window/Window.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTransformManager.h"
#include "ui/window/ZelPanel.h"

namespace {

// A window without a content panel is said once per window name, not at every show.
void ReportNoPanel(const Window& win) {
    std::string name = win.node() ? win.node()->name() : win.TypeName();
    if (WindowTransformManager::inst().FirstReport(name))
        engine::Log::Error("window \"" + name + "\" has no content panel (ZelPanel); shown without a slide");
}

}  // namespace

void WindowTf_Move::DoPlay(Window* win) {
    FinishRunning();
    WindowManager& wm = WindowManager::inst();
    Window* previous = wm.topWindow();
    win->Show();
    if (!previous || previous == win) {
        ExcuteOnEnd();
        return;
    }
    if (!win->contentPanel) {
        ReportNoPanel(*win);
        ExcuteOnEnd();
        return;
    }
    ThreadAsynManager* host = ThreadAsynManager::inst();
    if (!host) {  // no scene to run a routine in: nothing can move
        ExcuteOnEnd();
        return;
    }
    // One more frame with the covered window on top, so the arriving one does not flash at rest.
    wm.SetTopUnExcuteShowTop(previous);
    sliding_ = true;
    ++run_;
    runEnd_ = OnEnd;
    arriving_ = win;
    panel_.Reset();
    WindowTransformManager::inst().SlideStarted();
    ienum = host->StartRoutine(ShowTween(weak_from_this().lock(), engine::Ref<Window>(win), run_));
}

engine::Routine WindowTf_Move::ShowTween([[maybe_unused]] std::shared_ptr<WindowTf_Move> keep,
                                         engine::Ref<Window> win, uint64_t run) {
    std::weak_ptr<WindowTf_Move> weak = weak_from_this();
    co_await engine::Wait::NextFrame();
    auto self = weak.lock();
    if (!self || !self->Running(run)) co_return;
    Window* w = win.Get();
    ZelPanel* panel = w ? w->contentPanel.Get() : nullptr;
    if (!panel || !panel->node()) {
        self->Finish(run);
        co_return;
    }
    WindowManager::inst().SetTopUnExcuteShowTop(w);
    engine::Node* moving = panel->node();
    moving->SetLocalPosition(self->from);
    engine::TweenPosition* tw = engine::TweenPosition::Begin(moving, self->duration, self->to);
    UtilsUI::SetTweenFinishEvent(tw, [weak, run] {
        if (auto s = weak.lock()) s->Finish(run);
    });
    self->panel_ = panel;
    self.reset();
    // A panel hidden or destroyed on the way never arrives: its slide ends here instead.
    engine::Ref<ZelPanel> ref(panel);
    co_await engine::Wait::Until([weak, run, ref] {
        auto s = weak.lock();
        ZelPanel* p = ref.Get();
        return !s || !s->Running(run) || !p || !p->node() || !p->node()->activeInHierarchy();
    });
    if (auto s = weak.lock(); s && s->Running(run)) {
        s->SnapPanel();  // shown again later, it stands at rest
        s->Finish(run);
    }
}

void WindowTf_Move::FinishRunning() {
    if (!sliding_) return;
    // Before its first frame the covered window is still on top: the arriving one goes back there.
    if (Window* w = arriving_.Get(); w && w->isShowing) WindowManager::inst().SetTopUnExcuteShowTop(w);
    SnapPanel();
    Finish(run_);
}

void WindowTf_Move::SnapPanel() {
    ZelPanel* p = panel_.Get();
    if (!p || !p->node()) return;
    if (auto* tw = p->node()->GetComponent<engine::TweenPosition>()) {
        tw->ClearOnFinished();
        tw->SetEnabled(false);
    }
    p->node()->SetLocalPosition(to);
}

void WindowTf_Move::Finish(uint64_t run) {
    if (!Running(run)) return;
    sliding_ = false;
    arriving_.Reset();
    panel_.Reset();
    WindowTransformManager::inst().SlideEnded();
    Callback end = std::move(runEnd_);
    runEnd_ = nullptr;
    UtilsEvent::Excute(end);
}
