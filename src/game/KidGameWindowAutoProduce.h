#pragma once
// KidGameWindowAutoProduce: the child nodes of the memory game window, found by path when it is created.
// btnMoreGame is held as its click component until the more-games button component exists.
#include "ui/widgets/SeBtn.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenPosition.h"
#include "game/GameStarList.h"
#include "ui/widgets/CutDownBar.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TwGroups.h"
#include "ui/widgets/ZelClickComponent.h"
#include "ui/window/Window.h"

class KidGameWindowAutoProduce : public Window {
protected:
    engine::Ref<TwGroups> games;
    engine::Ref<ListView> list2_3;
    engine::Ref<ListView> list3_4;
    engine::Ref<ListView> list4_5;
    engine::Ref<engine::TweenPosition> leftTw;
    engine::Ref<ZelClickComponent> btnMoreGame;
    engine::Ref<ZelClickComponent> btnStar;
    engine::Ref<SeBtn> btn_se;
    engine::Ref<CutDownBar> slider;
    engine::Ref<GameStarList> starList;
    engine::Ref<ZelClickComponent> btnHome;
    engine::Ref<engine::Node> unSelecteFg;

    void DoInit() override {
        Bind(games, "games");
        Bind(list2_3, "games/list2_3");
        Bind(list3_4, "games/list3_4");
        Bind(list4_5, "games/list4_5");
        Bind(leftTw, "top/topLeftP/left");
        Bind(btnMoreGame, "top/topLeftP/left/btnMoreGame");
        Bind(btnStar, "top/topLeftP/left/btnStar");
        Bind(btn_se, "top/topLeftP/left/btn_se");
        Bind(slider, "top/topLeftP (1)/slider");
        Bind(starList, "top/topLeftP (1)/slider");
        Bind(btnHome, "top/btnHome");
        Bind(unSelecteFg, "Image");
    }
};
