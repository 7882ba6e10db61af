#pragma once
// ObjectPoolManager: recycles plain data records (not scene nodes), keyed by the record's full type name
// ("PicData"). The memory game takes its card records here and gives them all back before each deal, so
// after the first deal of a board size no record is made again.
//
//   auto pic = ObjectPoolManager::inst().GetFromPool<PicData>();  // recycled or new; fields as last used
//   ObjectPoolManager::inst().ReturnAllObjes<PicData>();          // all handed-out PicData are free again
//
// Free records are handed out again in the order they were given back. The pool shares ownership of every
// record it has seen until CleanAllObjs forgets the key. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/SingerObject.h"
#include "data/PoolKeyHash.h"
#include "data/PoolQueue.h"
#include "engine/scene/TypeName.h"

class ObjectPoolManager : public SingerObject<ObjectPoolManager> {
public:
    template <class T>
    std::shared_ptr<T> GetFromPool() {
        const std::string& key = engine::TypeNameOf<T>();
        if (key.empty()) return nullptr;
        Pool& pool = Ensure(key);
        if (!pool.queue.Empty()) {
            Item head = pool.queue.Pop();
            if (head.obj && head.type == typeid(T)) {
                std::shared_ptr<T> recycled = std::static_pointer_cast<T>(head.obj);
                pool.useds.push_back(std::move(head));
                return recycled;
            }
            // Something else was given back under this key: drop it and make a fresh one.
        }
        auto made = std::make_shared<T>();
        pool.useds.push_back({made, typeid(T)});
        return made;
    }

    template <class T>
    void ReturnPool(const std::shared_ptr<T>& obj) {
        if (!obj) return;
        if constexpr (std::is_polymorphic_v<T>) {
            // Keyed by what the record really is, like the get that made it.
            const std::type_info& type = typeid(*obj);
            Return(engine::TypeNameOf(type),
                   Item{std::shared_ptr<void>(obj, dynamic_cast<void*>(obj.get())), type});
        } else {
            Return(engine::TypeNameOf<T>(), Item{obj, typeid(T)});
        }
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
    void CleanAllObjs(std::string_view key);

    // Counts per key (0 for an unknown key), for tests and measurements.
    size_t FreeCount(std::string_view key) const;
    size_t UsedCount(std::string_view key) const;
    bool HasKey(std::string_view key) const { return pools.find(key) != pools.end(); }

private:
    struct Item {
        std::shared_ptr<void> obj;
        std::type_index type;
    };
    struct Pool {
        PoolQueue<Item> queue;    // free, earliest given back first
        std::vector<Item> useds;  // handed out, in hand-out order
    };

    Pool& Ensure(std::string_view key);
    void Return(std::string_view key, Item item);
    static bool Holds(const PoolQueue<Item>& queue, const void* obj);

    std::unordered_map<std::string, Pool, PoolKeyHash, std::equal_to<>> pools;
};
