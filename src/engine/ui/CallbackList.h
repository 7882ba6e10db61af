#pragma once
// CallbackList: the UI toolkit's multi-slot callback (a button's OnClick, a toggle's OnValueChanged).
// Callbacks run in the order they were added. A callback may add or remove callbacks of the same list while
// it runs: one removed during a call is skipped if it has not run yet, one added during a call runs from the
// next call on. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class CallbackList {
public:
    using Fn = std::function<void(Args...)>;
    using Id = uint64_t;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // Adds a callback; an empty one is ignored (and gets the id 0).
    Id Add(Fn fn) {
        if (!fn) return 0;
        auto slot = std::make_shared<Slot>();
        slot->id = ++lastId_;
        slot->fn = std::move(fn);
        slots_.push_back(std::move(slot));
        return lastId_;
    }
    void Remove(Id id) {
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i]->id == id) {
                slots_[i]->removed = true;
                slots_.erase(slots_.begin() + i);
                return;
            }
        }
    }
    void RemoveAll() {
        for (auto& s : slots_) s->removed = true;
        slots_.clear();
    }
    size_t Count() const { return slots_.size(); }
    bool Empty() const { return slots_.empty(); }

    void Invoke(Args... args) {
        if (slots_.empty()) return;
        // A snapshot, so that callbacks may change the list (or destroy its owner's node) while it runs.
        std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        for (const auto& s : snapshot) {
            if (!s->removed) s->fn(args...);
        }
    }

private:
    struct Slot {
        Id id = 0;
        Fn fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    Id lastId_ = 0;
};

}  // namespace engine
