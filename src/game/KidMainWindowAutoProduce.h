#pragma once
// KidMainWindowAutoProduce: the child nodes of the main menu, found by path when it is created.
// btnMoreGame is held as its click component until the more-games button component exists.
#include "ui/widgets/SeBtn.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenPosition.h"
#include "ui/widgets/TwGroups.h"
#include "ui/widgets/ZelClickComponent.h"
#include "ui/window/Window.h"

class KidMainWindowAutoProduce : public Window {
public:
    engine::Ref<TwGroups> gameTwG;

protected:
    engine::Ref<ZelClickComponent> btnShape;
    engine::Ref<ZelClickComponent> btnAnimal;
    engine::Ref<ZelClickComponent> btnTraffic;
    engine::Ref<ZelClickComponent> btnFood;
    engine::Ref<engine::TweenPosition> leftTw;
    engine::Ref<ZelClickComponent> btnMoreGame;
    engine::Ref<ZelClickComponent> btnStar;
    engine::Ref<SeBtn> btn_se;
    engine::Ref<ZelClickComponent> btn_tujian;

    void DoInit() override {
        Bind(gameTwG, "games");
        Bind(btnShape, "games/btnShape/btnShape");
        Bind(btnAnimal, "games/btnAnimal/btnAnimal");
        Bind(btnTraffic, "games/btnTraffic/btnTraffic");
        Bind(btnFood, "games/btnFood/btnFood");
        Bind(leftTw, "top/topLeftP/left");
        Bind(btnMoreGame, "top/topLeftP/left/btnMoreGame");
        Bind(btnStar, "top/topLeftP/left/btnStar");
        Bind(btn_se, "top/topLeftP/left/btn_se");
        Bind(btn_tujian, "top/right/btn_tujian");
    }
};
