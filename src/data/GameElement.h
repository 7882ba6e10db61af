#pragma once
// GameElement: the base of components that belong to a game (countdowns, sprite animations, movers).
// Each frame it calls DoUpdate while its game is playing, DoUpdateWhenStop otherwise (not started,
// paused or over); each fixed step likewise DoFixedUpdate or DoFixedUpdateWhenStop. An element without a
// game, or whose game is gone, always counts as playing. `game` is set only by the object template:
//
//   { "type": "CutDown", "game": "/board" }    // a node of the template that carries a ZelGame
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "data/ZelGame.h"

class GameElement : public engine::Component {
public:
    engine::Ref<ZelGame> game;

    bool isStop() const {
        ZelGame* g = game.Get();
        return g && g->isStop();
    }
    bool isGaming() const {
        ZelGame* g = game.Get();
        return !g || g->isGaming();
    }

protected:
    virtual void DoUpdate() {}
    virtual void DoUpdateWhenStop() {}
    virtual void DoFixedUpdate() {}
    virtual void DoFixedUpdateWhenStop() {}

    void Update() override;
    void FixedUpdate() override;
};
