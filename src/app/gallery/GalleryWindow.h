#pragma once
// GalleryWindow: the gallery of the framework's moving parts (tinsu --gallery). Each cell shows one
// piece at work: the two window slides, both sprite animations, the rotating promotion tile, a path
// mover, the aim line with the joystick that aims it, the colour switch and a burst effect. The pieces
// are the templates' own components; this window only starts the slides, switches the light, fires a
// burst now and then (and on a tap) and sways the aim line while nobody holds the joystick.
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "ui/window/Window.h"

class ShootLine;
class ZelJoy;
class LightComponent;
class ColorList;
class ZelClickComponent;

class GalleryWindow : public Window {
public:
    static GalleryWindow* inst() { return Window::Produce(_inst, "gallery/gallerywindow"); }

    engine::Ref<ShootLine> aim;
    engine::Ref<ZelJoy> joy;
    engine::Ref<LightComponent> light;
    engine::Ref<ColorList> colors;
    engine::Ref<engine::Node> burstAt;
    engine::Ref<ZelClickComponent> burstBtn;

    // One burst in the burst cell.
    void Burst();

protected:
    void DoInit() override;
    void DoShow() override;
    void Update() override;

private:
    engine::Routine Slides();
    engine::Routine Bursts();
    engine::Routine Lights();
    void Aim(float degrees);

    static inline engine::Ref<GalleryWindow> _inst;
    int colorIndex_ = 0;
};
