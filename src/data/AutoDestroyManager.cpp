/*
 * Keeps nodes and their remaining seconds in two parallel vectors, where the same position means
 * the same node. Add either resets an existing entry or appends to both vectors. FixedUpdate
 * counts down, gathers due positions in ascending order, then erases them from both vectors
 * together.
 */
#include "data/AutoDestroyManager.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"

namespace {
const bool kRegistered = engine::RegisterComponent<AutoDestroyManager>("AutoDestroyManager");
}  // namespace

void AutoDestroyManager::Add(float second, engine::Node* go) {
    if (!go) return;
    for (size_t i = 0; i < go_dic.size(); ++i) {
        if (go_dic[i].Get() == go) {
            sec_dic[i] = second;
            return;
        }
    }
    go_dic.emplace_back(go);
    sec_dic.push_back(second);
}

void AutoDestroyManager::Add(float second, engine::Component* com) {
    if (com) Add(second, com->node());
}

void AutoDestroyManager::FixedUpdate() {
    if (isStop()) return;
    const float step = engine::Time::fixedDeltaTime();
    for (size_t i = 0; i < go_dic.size(); ++i) {
        // With 0.05 s left and a 0.02 s step the value goes 0.03, 0.01, -0.01, so the third step
        // destroys the node.
        sec_dic[i] -= step;
        if (sec_dic[i] <= 0 || !go_dic[i]) waitToAutoDestroy.push_back(static_cast<int>(i));
    }
    // From the back, so the positions still to remove keep their meaning.
    for (auto it = waitToAutoDestroy.rbegin(); it != waitToAutoDestroy.rend(); ++it) {
        const auto i = static_cast<size_t>(*it);
        if (engine::Node* go = go_dic[i].Get()) engine::Node::Destroy(go);
        go_dic.erase(go_dic.begin() + static_cast<std::ptrdiff_t>(i));
        sec_dic.erase(sec_dic.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Positions left over here would remove unrelated entries in the next step.
    waitToAutoDestroy.clear();
    if (!sec_dic.empty())  // a resting loop wakes for the next one
        engine::Pacing::WantFrameWithin(*std::min_element(sec_dic.begin(), sec_dic.end()));
}
