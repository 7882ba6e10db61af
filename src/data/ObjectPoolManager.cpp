/*
 * Does the list work for records whose type has been erased to void, behind the typed templates
 * that choose the key. A record is identified by its address, and it moves from the used list to
 * the free queue with its shared ownership intact.
 */
#include "data/ObjectPoolManager.h"

#include <algorithm>

#include "engine/log/Log.h"

ObjectPoolManager::Pool& ObjectPoolManager::Ensure(std::string_view key) {
    auto it = pools.find(key);
    if (it == pools.end()) it = pools.emplace(std::string(key), Pool{}).first;
    return it->second;
}

bool ObjectPoolManager::Holds(const PoolQueue<Item>& queue, const void* obj) {
    return queue.Any([obj](const Item& i) { return i.obj.get() == obj; });
}

void ObjectPoolManager::Return(std::string_view key, Item item) {
    if (key.empty()) return;
    Pool& pool = Ensure(key);
    const void* raw = item.obj.get();
    auto used = std::find_if(pool.useds.begin(), pool.useds.end(),
                             [raw](const Item& i) { return i.obj.get() == raw; });
    if (used != pool.useds.end()) pool.useds.erase(used);
    // The duplicate test comes before the move; a record queued twice would be handed to two
    // users.
    if (!Holds(pool.queue, raw)) pool.queue.Push(std::move(item));
}

void ObjectPoolManager::ReturnAllObjes(std::string_view key) {
    if (key.empty()) {
        engine::Log::Error("key == null");
        return;
    }
    auto it = pools.find(key);
    if (it == pools.end()) return;
    Pool& pool = it->second;
    for (Item& item : pool.useds) {
        // Moving leaves empty items in `useds`, which the clear below discards.
        if (item.obj && !Holds(pool.queue, item.obj.get())) pool.queue.Push(std::move(item));
    }
    pool.useds.clear();
}

void ObjectPoolManager::CleanAllObjs(std::string_view key) {
    if (key.empty()) {
        engine::Log::Error("key == null");
        return;
    }
    auto it = pools.find(key);
    // Drops only the pool's share: a record a caller still holds lives on until that caller lets
    // go.
    if (it != pools.end()) pools.erase(it);
}

size_t ObjectPoolManager::FreeCount(std::string_view key) const {
    auto it = pools.find(key);
    return it == pools.end() ? 0 : it->second.queue.Size();
}

size_t ObjectPoolManager::UsedCount(std::string_view key) const {
    auto it = pools.find(key);
    return it == pools.end() ? 0 : it->second.useds.size();
}
