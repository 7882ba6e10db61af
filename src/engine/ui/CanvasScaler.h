#pragma once
// CanvasScaler: sizes its root canvas's design space from the screen. The UI is laid out for
// `referenceResolution` (1920 x 1080); `matchWidthOrHeight` picks the side that keeps its design length:
// at most 0.5 the width is kept (the height follows the screen's aspect), above 0.5 the height is kept.
// Weights between 0 and 1 snap to one side rather than blending, so the canvas agrees exactly with the
// window framework's design size (UIManager.ScreenWidth/ScreenHeight), which the scripted taps, the dump
// and UtilsUI's size conversions all use.
//
//   reference 1920 x 1080, weight 1, screen 2400 x 1080  →  design 2400 x 1080, 1 pixel per unit
//   reference 1920 x 1080, weight 0, screen 2400 x 1080  →  design 1920 x 864, 1.25 pixels per unit
//
// Keeping the height, a screen narrower than `minAspect` (width for height; 0: no limit) keeps the width
// of that aspect instead, so a layout made for 4:3 still fits across a portrait screen and the height
// grows; windows then lay out in a centred band of that shape (RectTransform::minContentAspect):
//
//   reference 1920 x 1080, weight 1, minAspect 4:3, screen 1080 x 2340  →  design 1440 x 3120
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/UiKind.h"

namespace engine {

class CanvasScaler : public Component {
public:
    CanvasScaler() { SetKindTag(uint8_t(UiKind::Scaler)); }
    // The node's scaler (as GetComponent<CanvasScaler>, by its kind tag), or null.
    static const CanvasScaler* Of(const Node& node);

    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;
    float minAspect = 0;

    // Design size for a screen of `screenPixels`, in single precision as the window framework computes it
    // (not truncated: GetScreenWidth/GetScreenHeight truncate it themselves). A screen or reference
    // side of 0 or less gives the screen size.
    Vec2 DesignSizeFor(Vec2 screenPixels) const {
        return DesignSize(referenceResolution, matchWidthOrHeight, screenPixels, minAspect);
    }
    // Pixels per design unit for that screen.
    float ScaleFactorFor(Vec2 screenPixels) const {
        return ScaleFactor(referenceResolution, matchWidthOrHeight, screenPixels, minAspect);
    }

    static Vec2 DesignSize(Vec2 reference, float match, Vec2 screenPixels, float minAspect = 0);
    static float ScaleFactor(Vec2 reference, float match, Vec2 screenPixels, float minAspect = 0);
};

}  // namespace engine
