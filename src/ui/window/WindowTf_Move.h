#pragma once
// WindowTf_Move: the sideways slide. The arriving window is shown at once (it becomes the top window and
// runs DoTop and DoShow); the window it covers stays drawn above it for one more frame, then the arriving
// window's content panel jumps to `from` and glides to `to` over `duration` seconds while the UI root's
// overlay "top" takes the input. OnEnd runs when the panel has arrived.
//
// Nothing to slide over (an empty stack, or the window is already on top) or a window without a content
// panel: shown without a slide and OnEnd at once (a missing panel is logged once per window). Playing
// the slide again while it runs puts the running one at its end first (panel at `to`, its OnEnd called),
// so no end callback is ever lost. A slide whose window is hidden or destroyed on the way ends there, its
// panel put at rest.
// The routine runs on ThreadAsynManager; main thread only.
#include <cstdint>
#include <memory>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "ui/window/WindowTransformBase.h"

class ZelPanel;

class WindowTf_Move : public WindowTransformBase, public std::enable_shared_from_this<WindowTf_Move> {
public:
    engine::Vec3 from{0, 0, 0};
    engine::Vec3 to{0, 0, 0};
    float duration = 0.3f;
    engine::RoutineId ienum = 0;  // the slide routine that runs or ran last; 0 before the first

    bool IsSliding() const { return sliding_; }

protected:
    void DoPlay(Window* win) override;

private:
    // `keep` holds the transition until its slide ends, even when the manager builds new transitions
    // meanwhile: the window it brings still arrives and its end callback runs.
    engine::Routine ShowTween(std::shared_ptr<WindowTf_Move> keep, engine::Ref<Window> win, uint64_t run);
    // Ends run `run` if it is still the one sliding: the overlay goes off and its end callback runs.
    void Finish(uint64_t run);
    // The running slide, if any, jumps to its end.
    void FinishRunning();
    // The moving panel stops where it would have arrived.
    void SnapPanel();
    bool Running(uint64_t run) const { return sliding_ && run == run_; }

    bool sliding_ = false;
    uint64_t run_ = 0;
    engine::Ref<Window> arriving_;  // the window of the running slide
    engine::Ref<ZelPanel> panel_;   // its panel, once it moves
    Callback runEnd_;               // the end callback of the running slide
};
