#include "engine/ui/CanvasScaler.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<CanvasScaler>("CanvasScaler", [](auto& t) {
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
});

bool Usable(Vec2 reference, Vec2 screen) {
    return reference.x > 0 && reference.y > 0 && screen.x > 0 && screen.y > 0;
}

}  // namespace

Vec2 CanvasScaler::DesignSize(Vec2 reference, float match, Vec2 screen) {
    if (!Usable(reference, screen)) return screen;
    // The same single-precision steps as the window framework's GetScreenWidth/GetScreenHeight.
    if (match <= 0.5f) {
        float perUnit = screen.x / reference.x;
        return {reference.x, screen.y / perUnit};
    }
    float perUnit = screen.y / reference.y;
    return {screen.x / perUnit, reference.y};
}

float CanvasScaler::ScaleFactor(Vec2 reference, float match, Vec2 screen) {
    if (!Usable(reference, screen)) return 1;
    return match <= 0.5f ? screen.x / reference.x : screen.y / reference.y;
}

}  // namespace engine
