#pragma once
// WindowTransformManager: the window transitions, by TransformType, and the UI root's overlay "top",
// which is active (covering the screen and taking the input) only while a slide runs.
//
//   WindowTransformManager::inst().PlayTransform(win, onEnd, WindowTransformManager::RightToLeft);
//
// UIManager::Init calls Init with the UI root. An index outside the table (or before Init) shows the
// window at once and calls the end callback at once; the first use of each such index is logged.
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/SingerObject.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "ui/window/WindowTransformBase.h"

class Window;

class WindowTransformManager : public SingerObject<WindowTransformManager> {
public:
    enum TransformType : int32_t {
        LeftToRight = 0,  // the arriving window's panel comes from 540 units to the left
        RightToLeft = 1,  // ... from 540 units to the right
    };

    engine::Ref<engine::Node> topGo;
    std::array<std::shared_ptr<WindowTransformBase>, 2> tfs;

    // Finds the overlay under `root`, hides it and builds the transitions.
    void Init(engine::Node* root);
    void PlayTransform(Window* win, std::function<void()> _OnEnd, int32_t tfType);

    // Slides tell the manager when they start and end; the overlay is on while any runs.
    void SlideStarted();
    void SlideEnded();
    int SlidingCount() const { return sliding_; }

    // True the first time a window name is given: a window without a content panel is logged once.
    bool FirstReport(const std::string& windowName) { return noPanelReported_.insert(windowName).second; }

private:
    int sliding_ = 0;
    std::set<int32_t> reported_;             // transition indices already logged as unknown
    std::set<std::string> noPanelReported_;  // windows already logged as having no content panel
};
