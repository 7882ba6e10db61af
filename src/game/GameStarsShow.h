#pragma once
// GameStarsShow: the pass window's star row. Play(v) darkens every star, then pops them in one by one:
// the first 0.5 s after opening (always, so every finished board earns at least one star), each next one
// 1.0 s later while its rate is at most the fraction of time left. The first star that asks for more
// ends the run; OnAniEnd then tells the window.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenScale.h"
#include "game/GameStar.h"

class GameStarsShow : public engine::Component {
public:
    std::function<void()> OnAniEnd;
    std::vector<engine::Ref<GameStar>> stars;          // pop order
    std::vector<engine::Ref<engine::TweenScale>> tws;  // one pop tween per star, built on first use
    float value = 0;
    int ci = 0;

    static constexpr float kFirstDelay = 0.5f;
    static constexpr float kGap = 1.0f;

    void Play(float v);
    void playAni();

private:
    void BuildTweens();
};
