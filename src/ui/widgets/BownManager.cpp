/*
 * Hands out effect nodes from NodePoolManager's pools and takes them back. GetBown writes the
 * number onto the node's BownEffect, and ReturnPool reads it there to rebuild the pool key, so it
 * must not change in between. ReturnEffectsToPool goes by the numbers in ids instead.
 */
#include "ui/widgets/BownManager.h"

#include <algorithm>

#include "data/AssetsManager.h"
#include "data/NodePoolManager.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "ui/widgets/BownEffect.h"
#include "ui/window/UtilsNode.h"

void BownManager::Init(engine::Node* _parent, int32_t _effDepth) {
    parent = _parent;
    effDepth = _effDepth;
}

engine::Node* BownManager::GetBown(int32_t id, engine::Vec3 pos, bool isLocal) {
    // Each number is noted once, before the template lookup, so one that yields no node is listed
    // too.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    std::string templatePath = path + std::to_string(id);
    // An unknown number is said once here, not by the loader at every call.
    engine::Node* source = engine::Resources::Find(templatePath, {".json"})
                               ? AssetsManager::inst().Load<engine::Node>(templatePath)
                               : nullptr;
    NodePoolManager* pools = NodePoolManager::inst();
    engine::Node* node = nullptr;
    // A free pooled node can serve a number whose template was not found; with neither, the pool
    // is not asked.
    if (pools && (source || pools->FreeCount(PoolKey(id)) > 0))
        node = pools->GetNodeFromPool(source, PoolKey(id), parent.Get());
    if (!node) {
        if (reported_.insert(id).second) engine::Log::Error("没有对应ID的爆炸效果");
        return nullptr;
    }
    UtilsNode::SetParent(node, parent.Get(), true, false);
    UtilsNode::SetPosition(node, pos, isLocal);
    BownEffect* ef = node->GetComponent<BownEffect>();
    if (!ef) ef = node->AddComponent<BownEffect>();
    ef->id = id;
    return node;
}

void BownManager::ReturnPool(BownEffect* ef) {
    if (!ef || !ef->node()) return;
    if (NodePoolManager* pools = NodePoolManager::inst()) pools->ReturnNodePool(ef->node(), PoolKey(ef->id));
}

void BownManager::ReturnEffectsToPool() {
    NodePoolManager* pools = NodePoolManager::inst();
    if (!pools) return;
    for (int32_t id : ids) pools->ReturnAllObjes(PoolKey(id));
}
