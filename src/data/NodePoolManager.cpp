/*
 * Keeps two lists of node refs per key, and taking or returning a node moves it between them. A
 * take first drains dead entries from the free queue through TakeFree and falls back to copying
 * the template; a return deactivates the node and queues it. Nodes can be destroyed elsewhere
 * while listed, so refs are resolved again at the point of use.
 */
#include "data/NodePoolManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Templates.h"

NodePoolManager::Pool& NodePoolManager::Ensure(std::string_view key) {
    auto it = pools.find(key);
    // References to unordered_map elements survive rehashing, so the Pool& given to a caller stays
    // good until CleanAllObjs erases the key.
    if (it == pools.end()) it = pools.emplace(std::string(key), Pool{}).first;
    return it->second;
}

engine::Node* NodePoolManager::TakeFree(Pool& pool) {
    while (!pool.queue.Empty()) {
        engine::Node* node = Live(pool.queue.Pop());
        if (!node) continue;  // destroyed (or going) while it waited: try the next one
        node->SetActive(true);
        return node;
    }
    return nullptr;
}

engine::Node* NodePoolManager::Copy(const engine::Node& source, engine::Node* parent) {
    return engine::Templates::Instantiate(source, parent);
}

engine::Node* NodePoolManager::Live(const engine::Ref<engine::Node>& ref) {
    engine::Node* node = ref.Get();
    // A node marked for destruction still resolves through Get, hence the second test.
    return node && !node->IsDestroyPending() ? node : nullptr;
}

bool NodePoolManager::Holds(const Pool& pool, const engine::Node* node) {
    return pool.queue.Any([node](const engine::Ref<engine::Node>& r) { return r.Get() == node; });
}

engine::Node* NodePoolManager::GetNodeFromPool(const engine::Node* source, std::string_view key,
                                               engine::Node* parent) {
    if (key.empty()) {
        engine::Log::Error("key == null");
        return source ? Copy(*source, parent) : nullptr;
    }
    Pool& pool = Ensure(key);
    engine::Node* node = TakeFree(pool);
    if (!node) {
        // Also reached when every queued node had been destroyed elsewhere; the fresh copy still goes
        // under the caller's parent, so a recreated message box lands in its layer.
        if (!source) {
            engine::Log::Error("sources is null");
            return nullptr;
        }
        node = Copy(*source, parent);
        if (!node) return nullptr;
        // Matches a fresh copy to a recycled node, which TakeFree has already activated.
        node->SetActive(true);
    }
    pool.useds.emplace_back(node);
    return node;
}

void NodePoolManager::ReturnNodePool(engine::Node* obj, std::string_view key) {
    if (!obj) return;
    if (key.empty()) {
        engine::Log::Error("key == null");
        return;
    }
    Pool& pool = Ensure(key);
    auto used = std::find(pool.useds.begin(), pool.useds.end(), obj);
    // Done before the pending test below, so a dying node still leaves the used list. A node that
    // was not listed here is accepted too and joins the pool.
    if (used != pool.useds.end()) pool.useds.erase(used);
    if (obj->IsDestroyPending()) return;  // going at the end of the frame: nothing to keep
    // Returning the same node twice must leave one entry, otherwise two later takes would share
    // it.
    if (!Holds(pool, obj)) pool.queue.Push(engine::Ref<engine::Node>(obj));
    obj->SetActive(false);
}

void NodePoolManager::ReturnAllObjes(std::string_view key) {
    if (key.empty()) {
        engine::Log::Error("key == null");
        return;
    }
    auto it = pools.find(key);
    if (it == pools.end()) return;
    Pool& pool = it->second;
    for (const engine::Ref<engine::Node>& ref : pool.useds) {
        engine::Node* node = Live(ref);
        if (!node || Holds(pool, node)) continue;
        pool.queue.Push(ref);
        node->SetActive(false);
    }
    pool.useds.clear();
}

void NodePoolManager::CleanAllObjs(std::string_view key) {
    if (key.empty()) {
        engine::Log::Error("key == null");
        return;
    }
    auto it = pools.find(key);
    if (it == pools.end()) return;
    Pool& pool = it->second;
    for (const engine::Ref<engine::Node>& ref : pool.useds) {
        if (engine::Node* node = ref.Get()) {
            // Destruction waits for the end of the frame, so handed-out nodes are hidden first;
            // queued ones are already inactive.
            node->SetActive(false);
            engine::Node::Destroy(node);
        }
    }
    while (!pool.queue.Empty()) {
        if (engine::Node* node = pool.queue.Pop().Get()) engine::Node::Destroy(node);
    }
    // Comes last because `pool` refers into this entry.
    pools.erase(it);
}

size_t NodePoolManager::FreeCount(std::string_view key) const {
    auto it = pools.find(key);
    // Counts queue entries, so a node destroyed while waiting is still included until TakeFree
    // pops it.
    return it == pools.end() ? 0 : it->second.queue.Size();
}

size_t NodePoolManager::UsedCount(std::string_view key) const {
    auto it = pools.find(key);
    return it == pools.end() ? 0 : it->second.useds.size();
}
