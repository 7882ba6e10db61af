#pragma once
// DelegateList<Args...>: a callback list of the ad code (OnVideoClose, OnLookVideo, ...): Add returns an
// id for Remove, Invoke calls every callback in the order added, an empty list does nothing. A list is a
// value: a copy is a snapshot that later Add and Remove calls on the original do not change, which is how
// the ad queue keeps "the list as it was when the outcome was queued". Not locked: the ad manager guards
// the lists it shares with the ads SDK's thread.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class DelegateList {
public:
    using Fn = std::function<void(Args...)>;
    using Id = uint64_t;

    // An empty callback is ignored (id 0).
    Id Add(Fn fn) {
        if (!fn) return 0;
        slots_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void Remove(Id id) {
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].first == id) {
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    void Clear() { slots_.clear(); }
    bool Empty() const { return slots_.empty(); }
    size_t Size() const { return slots_.size(); }

    // Calls a snapshot, so a callback may add or remove callbacks of this list meanwhile.
    void Invoke(Args... args) const {
        std::vector<std::pair<Id, Fn>> snapshot = slots_;
        for (auto& [id, fn] : snapshot) fn(args...);
    }

private:
    std::vector<std::pair<Id, Fn>> slots_;
    Id lastId_ = 0;
};
