#pragma once
// AutoDestroyManager: destroys registered nodes after a delay counted in fixed time steps. Registering a
// node again replaces its remaining time. While `gameEngine` is set and its game is stopped, the countdown
// waits. Nodes destroyed elsewhere meanwhile are dropped from the lists. Offered to games on this
// framework; Tinsu itself registers nothing. Main thread only.
#include <vector>

#include "core/SingerMonoObject.h"
#include "data/ZelGame.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

class AutoDestroyManager : public SingerMonoObject<AutoDestroyManager> {
public:
    engine::Ref<ZelGame> gameEngine;
    std::vector<engine::Ref<engine::Node>> go_dic;  // registered nodes
    std::vector<float> sec_dic;                     // their remaining seconds, in the same order
    std::vector<int> waitToAutoDestroy;             // positions found due in the present step

    void Add(float second, engine::Node* go);
    void Add(float second, engine::Component* com);

protected:
    void FixedUpdate() override;

private:
    bool isStop() const { return gameEngine && gameEngine->isStop(); }
};
