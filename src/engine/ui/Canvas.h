#pragma once
// Canvas: the root of a UI tree that UiSystem draws and hit-tests. A canvas with no canvas above it is a
// root canvas: it covers the screen, its rect is set every frame to the design size (from its
// CanvasScaler, or the screen's pixel size without one), and the nodes under it are placed in that design
// space (local y up; UiSystem's design coordinates have the origin at the top left and y down). The root
// canvas's own position and scale are not used.
//
// Root canvases draw by `sortOrder` (lower first), then in the order they were enabled. A canvas inside
// another one is an ordinary part of it, unless `overrideSorting` is set: then it and everything below it
// draw (and are hit) as a layer of its own with its own `sortOrder`, above the canvases with a lower one
// (a drop-down's open list uses this to stay on top).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiKind.h"

namespace engine {

class CanvasScaler;

class Canvas : public Component {
public:
    Canvas() { SetKindTag(uint8_t(UiKind::Canvas)); }

    int sortOrder = 0;
    bool overrideSorting = false;

    // True when no ancestor carries an enabled Canvas.
    bool IsRootCanvas() const;
    // The root canvas this node belongs to (the topmost Canvas at or above it), or null.
    static Canvas* RootCanvasOf(const Node* node);
    // Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();

    // Filled in by UiSystem for root canvases: pixels per design unit, and the design size.
    float scaleFactor() const { return scaleFactor_; }
    Vec2 designSize() const { return designSize_; }
    void SetScreenMapping(float scaleFactor, Vec2 designSize);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
    Vec2 designSize_{1920, 1080};
};

}  // namespace engine
