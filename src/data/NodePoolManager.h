#pragma once
// NodePoolManager: recycles scene nodes copied from an object template (message boxes, tips, tab buttons,
// effects). A node given back is deactivated and queued where it stands in the scene; taking one
// reactivates it, with the parent, position and scale it had. A key is the caller's ("messageBox",
// "Tab0", "bown3") or, in the component forms, the component's full type name.
//
//   Node* box = NodePoolManager::inst()->GetNodeFromPool(boxTemplate, "messageBox", messageLayer);
//   NodePoolManager::inst()->ReturnNodePool(box, "messageBox");
//
// Nodes destroyed elsewhere, or marked for destruction this frame, are treated as gone: never handed
// out nor queued again. The manager is a component singleton on its own node
// ("NodePoolManager"); the pooled nodes belong to the scene, not to it. Main thread only.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/SingerMonoObject.h"
#include "data/PoolKeyHash.h"
#include "data/PoolQueue.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeName.h"

class NodePoolManager : public SingerMonoObject<NodePoolManager> {
public:
    // An active node for the key: a queued one, else a copy of `source` under `parent` (the scene root
    // when null). An empty key gives an untracked copy. None when a copy is needed and `source` is null.
    engine::Node* GetNodeFromPool(const engine::Node* source, std::string_view key,
                                  engine::Node* parent = nullptr);
    void ReturnNodePool(engine::Node* obj, std::string_view key);

    // The component forms: the pool of key T gives the T on an active node (a fresh copy of the node of
    // `sources`, at the scene root, when the queue is empty).
    template <class T>
    T* GetFromPool(const T* sources) {
        const std::string& key = engine::TypeNameOf<T>();
        if (key.empty() || !sources) return nullptr;
        Pool& pool = Ensure(key);
        engine::Node* node = TakeFree(pool);
        if (!node) {
            if (!sources->node()) return nullptr;
            node = Copy(*sources->node(), nullptr);
            if (!node) return nullptr;
            node->SetActive(true);
        }
        pool.useds.emplace_back(node);
        return node->GetComponent<T>();
    }
    template <class T>
    void ReturnPool(T* obj) {
        if (!obj) return;
        ReturnNodePool(obj->node(), engine::TypeNameOf<T>());
    }

    template <class T>
    void ReturnAllObjes() {
        ReturnAllObjes(engine::TypeNameOf<T>());
    }
    void ReturnAllObjes(std::string_view key);

    template <class T>
    void CleanAllObjs() {
        CleanAllObjs(engine::TypeNameOf<T>());
    }
    // Destroys every node of the key, handed out or free, and forgets the key.
    void CleanAllObjs(std::string_view key);

    // Counts per key (0 for an unknown key), for tests and measurements.
    size_t FreeCount(std::string_view key) const;
    size_t UsedCount(std::string_view key) const;
    bool HasKey(std::string_view key) const { return pools.find(key) != pools.end(); }

private:
    struct Pool {
        PoolQueue<engine::Ref<engine::Node>> queue;    // free and inactive, earliest given back first
        std::vector<engine::Ref<engine::Node>> useds;  // handed out and active, in hand-out order
    };

    Pool& Ensure(std::string_view key);
    // The first queued node that still exists, activated; queued nodes destroyed elsewhere are dropped.
    static engine::Node* TakeFree(Pool& pool);
    // The node, or null once it is destroyed or marked for destruction this frame.
    static engine::Node* Live(const engine::Ref<engine::Node>& ref);
    static engine::Node* Copy(const engine::Node& source, engine::Node* parent);
    static bool Holds(const Pool& pool, const engine::Node* node);

    std::unordered_map<std::string, Pool, PoolKeyHash, std::equal_to<>> pools;
};
