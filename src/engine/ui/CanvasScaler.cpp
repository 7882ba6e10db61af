/*
 * Turns a screen size in pixels into the canvas's design size and its pixels per design unit.
 * DesignSize and ScaleFactor test the same cases in the same order: unusable sizes first, then the
 * width kept by minAspect, then the side chosen by match. A change to one needs the same change in
 * the other, or layout and scale disagree.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<CanvasScaler>("CanvasScaler", [](auto& t) {
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.Field("minAspect", &CanvasScaler::minAspect);
});

// The comparisons also fail for NaN, so callers can divide by these sides once this returns true.
bool Usable(Vec2 reference, Vec2 screen) {
    return reference.x > 0 && reference.y > 0 && screen.x > 0 && screen.y > 0;
}

// Keeping the height on a screen narrower than minAspect: the width of that aspect is kept instead.
bool KeepsMinWidth(Vec2 reference, float match, Vec2 screen, float minAspect) {
    // If the product overflowed to infinity, perUnit would be 0 and the height infinite, so the
    // plain kept height is used then.
    return match > 0.5f && minAspect > 0 && screen.x / screen.y < minAspect &&
           std::isfinite(reference.y * minAspect);
}

}  // namespace

const CanvasScaler* CanvasScaler::Of(const Node& node) {
    for (const auto& c : node.components())
        if (c->kindTag() == uint8_t(UiKind::Scaler) && !c->IsDestroyPending())
            return static_cast<const CanvasScaler*>(c.get());
    return nullptr;
}

Vec2 CanvasScaler::DesignSize(Vec2 reference, float match, Vec2 screen, float minAspect) {
    if (!Usable(reference, screen)) return screen;
    if (KeepsMinWidth(reference, match, screen, minAspect)) {
        float width = reference.y * minAspect;
        // With reference height 1080, minAspect 4:3 and a 720 x 1440 screen, width is 1440,
        // perUnit 0.5 and the height 2880.
        float perUnit = screen.x / width;
        return {width, screen.y / perUnit};
    }
    // The same single-precision steps as the window framework's GetScreenWidth/GetScreenHeight.
    if (match <= 0.5f) {
        float perUnit = screen.x / reference.x;
        return {reference.x, screen.y / perUnit};
    }
    float perUnit = screen.y / reference.y;
    return {screen.x / perUnit, reference.y};
}

float CanvasScaler::ScaleFactor(Vec2 reference, float match, Vec2 screen, float minAspect) {
    if (!Usable(reference, screen)) return 1;
    if (KeepsMinWidth(reference, match, screen, minAspect)) return screen.x / (reference.y * minAspect);
    return match <= 0.5f ? screen.x / reference.x : screen.y / reference.y;
}

}  // namespace engine
