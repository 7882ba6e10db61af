#pragma once
// PassWindowAutoProduce: the child nodes of the level-pass window, found by path when it is created.
#include "engine/scene/Ref.h"
#include "engine/tween/TweenScale.h"
#include "game/GameStarsShow.h"
#include "ui/widgets/ZelClickComponent.h"
#include "ui/window/Window.h"

class PassWindowAutoProduce : public Window {
protected:
    engine::Ref<engine::TweenScale> tw;
    engine::Ref<ZelClickComponent> btnNext;
    engine::Ref<ZelClickComponent> btnHome;
    engine::Ref<GameStarsShow> gameStarShow;
    engine::Ref<engine::Node> top;

    void DoInit() override {
        Bind(tw, "tw");
        Bind(btnNext, "tw/btnNext");
        Bind(btnHome, "tw/btnHome");
        Bind(gameStarShow, "tw/gameStarShow");
        Bind(top, "top");
    }
};
