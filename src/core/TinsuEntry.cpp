/*
 * Publishes the live entry component through inst from DoInit until OnDestroy.
 */
#include "core/TinsuEntry.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered =
    engine::RegisterComponent<TinsuEntry>("TinsuEntry", [](auto& t) { t.Inherit("ProjectEntry"); });
}  // namespace

void TinsuEntry::DoInit() {
    inst = this;
}

void TinsuEntry::OnDestroy() {
    // A newer entry that has replaced this one keeps its place.
    if (inst == this) inst = nullptr;
    ProjectEntry::OnDestroy();
}
