/*
 * Switches a star's light by comparing the current time value with a threshold in seconds, so
 * SetValue has to run before Fresh.
 */
#include "game/GameStar.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"

namespace {
const bool kRegistered = engine::RegisterComponent<GameStar>("GameStar", [](auto& t) {
    t.Field("light", &GameStar::light);
    t.Field("openValueRate", &GameStar::openValueRate);
});
}  // namespace

void GameStar::SetValue(float totalTime) {
    // A rate of 0.5 on a 60 second board gives 30, so the star is lit at 30 and above.
    openValue = openValueRate * totalTime;
}

void GameStar::Open() {
    isOpen = true;
    if (light) light->SetActive(true);
}

void GameStar::Close() {
    isOpen = false;
    if (light) light->SetActive(false);
}

void GameStar::Fresh(float curTime) {
    if (curTime >= openValue) {
        if (!isOpen) Open();
    } else if (isOpen) {
        Close();
    }
}

void GameStar::DumpState(engine::DumpWriter& out) const {
    out.Field("isOpen", isOpen);
}
