#pragma once
// The two windows of the gallery that slide in, one from each side. Each is a full-screen window that
// holds one card; tapping the card slides the window in again (hidden, then shown with its transition).
#include <cstdint>

#include "engine/scene/Ref.h"
#include "ui/window/Window.h"
#include "ui/window/WindowTransformManager.h"

class ZelClickComponent;

class GallerySlideWindow : public Window {
public:
    engine::Ref<ZelClickComponent> card;

    virtual int32_t tfType() const = 0;
    // Shows the window with its slide (again, when it is showing).
    void SlideIn(Callback onEnd = nullptr);

protected:
    void DoInit() override;
};

class GalleryLeftWindow : public GallerySlideWindow {
public:
    static GalleryLeftWindow* inst() { return Window::Produce(_inst, "gallery/slideleft"); }
    int32_t tfType() const override { return WindowTransformManager::LeftToRight; }

private:
    static inline engine::Ref<GalleryLeftWindow> _inst;
};

class GalleryRightWindow : public GallerySlideWindow {
public:
    static GalleryRightWindow* inst() { return Window::Produce(_inst, "gallery/slideright"); }
    int32_t tfType() const override { return WindowTransformManager::RightToLeft; }

private:
    static inline engine::Ref<GalleryRightWindow> _inst;
};
