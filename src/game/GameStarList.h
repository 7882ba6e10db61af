#pragma once
// GameStarList: the game window's star row. The window sets the thresholds at every deal (SetTimes) and
// refreshes the row on every countdown change (Fresh), so each star shows whether its share of the time
// is still left.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/GameStar.h"

class GameStarList : public engine::Component {
public:
    std::vector<engine::Ref<GameStar>> stars;  // display order

    void SetTimes(int toltime);
    void Fresh(float t);
};
