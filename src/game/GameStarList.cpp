/*
 * Passes the countdown's total and its current seconds on to each star of the row, skipping empty
 * slots; the stars decide what to show.
 */
#include "game/GameStarList.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::RegisterComponent<GameStarList>(
    "GameStarList", [](auto& t) { t.Field("stars", &GameStarList::stars); });
}  // namespace

void GameStarList::SetTimes(int toltime) {
    for (auto& star : stars)
        if (star) star->SetValue(static_cast<float>(toltime));
}

void GameStarList::Fresh(float t) {
    for (auto& star : stars)
        if (star) star->Fresh(t);
}
