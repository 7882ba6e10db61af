#include "app/gallery/GallerySlideWindow.h"

#include "ui/widgets/ZelClickComponent.h"

void GallerySlideWindow::DoInit() {
    Bind(card, "card");
    // The handler holds a Ref, so a tap that arrives after the window is gone does nothing.
    engine::Ref<GallerySlideWindow> self(this);
    SetOnClick(card.Get(), [self] {
        if (GallerySlideWindow* w = self.Get()) w->SlideIn();
    });
}

void GallerySlideWindow::SlideIn(Callback onEnd) {
    if (isShowing) Hide();
    ShowByTransform(std::move(onEnd), tfType());
}
