/*
 * Drives the gallery's moving pieces. DoInit binds the cells and wires the tap and the joystick,
 * and DoShow starts three routines for the slides, the bursts and the light. Update and the
 * joystick both turn the line through Aim, and Update gives way while the knob is dragged. Taps
 * and the timed routine share Burst.
 */
#include "app/gallery/GalleryWindow.h"

#include <algorithm>
#include <cmath>

#include "app/gallery/GallerySlideWindow.h"
#include "engine/time/Time.h"
#include "ui/widgets/BownEffect.h"
#include "ui/widgets/BownManager.h"
#include "ui/widgets/ColorList.h"
#include "ui/widgets/LightComponent.h"
#include "ui/widgets/ShootLine.h"
#include "ui/widgets/SimpleBownEffect.h"
#include "ui/widgets/ZelClickComponent.h"
#include "ui/widgets/ZelJoy.h"

namespace {
constexpr float kDegrees = 180.0f / 3.14159265358979f;
constexpr int kBurstId = 1;
}  // namespace

void GalleryWindow::DoInit() {
    Bind(aim, "cells/aim/line");
    Bind(joy, "cells/joy/joy");
    Bind(light, "cells/light/bulb");
    Bind(colors, "cells/light/bulb");
    Bind(burstAt, "cells/burst/at");
    Bind(burstBtn, "cells/burst");
    BownManager::inst().Init(burstAt.Get(), 0);
    engine::Ref<GalleryWindow> self(this);
    SetOnClick(burstBtn.Get(), [self] {
        if (GalleryWindow* w = self.Get()) w->Burst();
    });
    if (ZelJoy* j = joy.Get()) {
        // atan2 measures from the x axis while the line's zero points up, hence the 90 taken off:
        // a push up gives 90 - 90 = 0, a push right gives -90, clamped to -80. A zero vector has
        // no direction and is skipped.
        j->onDrag = [self](engine::Vec2 dir) {
            GalleryWindow* w = self.Get();
            if (!w || (dir.x == 0 && dir.y == 0)) return;
            // The line points where the knob is pushed, within its half circle.
            w->Aim(std::clamp(std::atan2(dir.y, dir.x) * kDegrees - 90, -80.0f, 80.0f));
        };
    }
}

void GalleryWindow::DoShow() {
    StartRoutine(Slides());
    StartRoutine(Bursts());
    StartRoutine(Lights());
}

engine::Routine GalleryWindow::Slides() {
    co_await engine::Wait::Seconds(0.3);
    // The right window starts from the left one's end callback, so the slides follow each other.
    GalleryLeftWindow::inst()->SlideIn([] { GalleryRightWindow::inst()->SlideIn(); });
}

engine::Routine GalleryWindow::Bursts() {
    co_await engine::Wait::Seconds(0.2);
    // The wait inside the loop hands control back to the frame; without it the loop would never
    // let go.
    while (true) {
        Burst();
        co_await engine::Wait::Seconds(1.5);
    }
}

engine::Routine GalleryWindow::Lights() {
    while (true) {
        co_await engine::Wait::Seconds(0.9);
        if (LightComponent* l = light.Get()) {
            if (l->isOpen) {
                l->Close();
            } else {
                ColorList* c = colors.Get();
                int count = c ? static_cast<int>(c->colors.size()) : 0;
                // The check also guards the remainder against a zero count. With three colours,
                // successive openings use 0, 1, 2, then 0 again.
                if (count > 0)
                    l->Open(c->GetColor(colorIndex_++ % count));
                else
                    l->Open();
            }
        }
    }
}

void GalleryWindow::Burst() {
    engine::Node* n = BownManager::inst().GetBown(kBurstId, {0, 0, 0}, true);
    SimpleBownEffect* effect = n ? n->GetComponent<SimpleBownEffect>() : nullptr;
    if (!effect) return;
    engine::Ref<BownEffect> ef(n->GetComponent<BownEffect>());
    // Set before PlayEff, so the effect goes back to the pool even if it ends at once.
    effect->OnPlayEnd = [ef] { BownManager::inst().ReturnPool(ef.Get()); };
    effect->PlayEff(n->position());
}

void GalleryWindow::Update() {
    ZelJoy* j = joy.Get();
    if (j && j->IsDragging()) return;
    // Sways between -40 and 40 degrees, one full cycle in about 4.8 seconds (2π / 1.3).
    Aim(40 * std::sin(static_cast<float>(engine::Time::time()) * 1.3f));
}

void GalleryWindow::Aim(float degrees) {
    ShootLine* line = aim.Get();
    if (!line || !line->node()) return;
    // Only z is replaced; the node keeps its x and y angles.
    engine::Vec3 e = line->node()->localEulerAngles();
    e.z = degrees;
    line->node()->SetLocalEulerAngles(e);
}
