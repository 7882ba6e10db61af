/*
 * Sends each frame and fixed step to one of two hooks, asking isGaming afresh every time, so a
 * pause takes effect at the next call.
 */
#include "data/GameElement.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::RegisterComponent<GameElement>(
    "GameElement", [](auto& t) { t.Field("game", &GameElement::game); });
}  // namespace

void GameElement::Update() {
    if (isGaming()) {
        DoUpdate();
    } else {
        DoUpdateWhenStop();
    }
}

void GameElement::FixedUpdate() {
    if (isGaming()) {
        DoFixedUpdate();
    } else {
        DoFixedUpdateWhenStop();
    }
}
