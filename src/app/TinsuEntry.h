#pragma once
// TinsuEntry: this game's entry. Its DoInit adds the game's own start-up after the shared managers:
// ads, the network switches, cross-promotion, the main menu and the picture book.
#include "app/ProjectEntry.h"

class TinsuEntry : public ProjectEntry {
public:
    static inline TinsuEntry* inst = nullptr;

protected:
    void DoInit() override;
    void OnDestroy() override;
};
