/*
 * Registers the gallery's entry with ProjectEntry's fields and opens the gallery window as its
 * DoInit step.
 */
#include "app/gallery/GalleryEntry.h"

#include "app/gallery/GalleryWindow.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered =
    engine::RegisterComponent<GalleryEntry>("GalleryEntry", [](auto& t) { t.Inherit("ProjectEntry"); });
}  // namespace

void GalleryEntry::DoInit() {
    if (GalleryWindow* w = GalleryWindow::inst()) w->Show();
}
