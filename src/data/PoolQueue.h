#pragma once
// PoolQueue<T>: the first-in-first-out queue of free items behind the pools. It is a vector with a read
// position, so a pool that cycles the same items (give all back, take them again) allocates nothing once
// it has held that many: the dead front is dropped in place before the vector would grow.
#include <algorithm>
#include <cstddef>
#include <vector>

template <class T>
class PoolQueue {
public:
    bool Empty() const { return head_ == items_.size(); }
    size_t Size() const { return items_.size() - head_; }

    void Push(T item) {
        if (head_ > 0 && items_.size() == items_.capacity()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        items_.push_back(std::move(item));
    }

    // The item given back earliest; the queue must not be empty.
    T Pop() {
        T item = std::move(items_[head_++]);
        if (head_ == items_.size()) {
            items_.clear();
            head_ = 0;
        }
        return item;
    }

    template <class Pred>
    bool Any(Pred&& pred) const {
        return std::any_of(items_.begin() + static_cast<std::ptrdiff_t>(head_), items_.end(), pred);
    }

    // Walks the free items in queue order.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (size_t i = head_; i < items_.size(); ++i) fn(items_[i]);
    }

    void Clear() {
        items_.clear();
        head_ = 0;
    }

private:
    std::vector<T> items_;
    size_t head_ = 0;
};
