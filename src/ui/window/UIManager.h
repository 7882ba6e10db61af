#pragma once
// UIManager: creates the UI root (a copy of the template "UI/UIEngine") under which all UI lives, and works
// out the design-space screen size, again whenever the window changes size (a desktop window is resized
// and goes full screen; the rule that keeps the reference height stays). The root has three layers: "windows"
// (every window node, in stack order), "message" (message boxes and tips, above all windows) and "top" (the
// overlay that takes input while a window transition slides).
//
// Call Init once at start-up, before the first window is read; a second call changes nothing.
// Main thread only.
#include <cstdint>

#include "core/SingerObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasScaler.h"

class UIManager : public SingerObject<UIManager> {
public:
    // Depth bands of the UI. The window stack numbers its windows from the Windows band.
    enum class DepthType : int32_t {
        Scenes = 0,
        Windows = 100,
        Loading = 100000,
        Message = 200000,
        Top = 300000
    };

    engine::Ref<engine::Node> root;
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    // The root's screen scaler: reference resolution and match weight (at most 0.5 keeps the reference
    // width and the height follows the screen's aspect; above 0.5 keeps the reference height).
    engine::Ref<engine::CanvasScaler> scaler;
    float w = 0;  // reference width of scaler
    float h = 0;  // reference height of scaler

    void Init();

private:
    int32_t GetScreenWidth() const;
    int32_t GetScreenHeight() const;
    // The transition overlay and the message layer are wired here (window transitions, message boxes).
    void InitOverlays();
    // The output size in pixels.
    static engine::Vec2 ScreenPixels();
    void UpdateScreenSize();
};
