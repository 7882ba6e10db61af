#pragma once
// BownManager: effect nodes by number, pooled. GetBown(3, pos) hands out a node made from the template
// "Bowns/bown3" (a pooled one when one is free), placed at `pos` under `parent`; ReturnPool gives it back,
// ReturnEffectsToPool gives back every effect handed out. The pools are NodePoolManager's, under the keys
// "bown" + the number.
//
//   BownManager::inst().Init(effectLayer, 0);
//   engine::Node* n = BownManager::inst().GetBown(1, {960, 540, 0}, true);
//   n->GetComponent<SimpleBownEffect>()->PlayEff(n->position());
//
// A number without a template gives none and logs "没有对应ID的爆炸效果" once for that number.
// Main thread only.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/SingerObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

class BownEffect;

class BownManager : public SingerObject<BownManager> {
public:
    std::string path = "Bowns/bown";
    std::vector<int32_t> ids;  // every number handed out so far
    engine::Ref<engine::Node> parent;
    int32_t effDepth = 0;  // kept, not read

    void Init(engine::Node* _parent, int32_t _effDepth);
    engine::Node* GetBown(int32_t id, engine::Vec3 pos, bool isLocal);
    void ReturnPool(BownEffect* ef);
    void ReturnEffectsToPool();

    static std::string PoolKey(int32_t id) { return "bown" + std::to_string(id); }

private:
    std::set<int32_t> reported_;
};
