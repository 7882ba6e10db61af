#pragma once
// GalleryEntry: the entry of the gallery scene ("gallery/firstscene", tinsu --gallery). It brings the
// shared managers up as every entry does and shows the gallery instead of the game's menu.
#include "app/ProjectEntry.h"

class GalleryEntry : public ProjectEntry {
protected:
    void DoInit() override;
};
