#pragma once
// EventListener: a callback of one argument of any type (std::any; empty for "none") that knows what it
// calls. Two listeners are equal when they call the same method on the same target, so a listener made
// afresh from the same object and method removes the one added earlier:
//
//   bus.AddEvent(EventKey::OnPause, EventListener(this, &Panel::OnPause));
//   bus.RemoveEvent(EventKey::OnPause, EventListener(this, &Panel::OnPause));
#include <any>
#include <cstring>
#include <functional>
#include <typeindex>

class EventListener {
public:
    using Param = std::any;

    EventListener() = default;

    // A method of an object: void T::Method(const std::any&).
    template <class T>
    EventListener(T* target, void (T::*method)(const Param&))
        : target_(target),
          methodType_(typeid(method)),
          call_([target, method](const Param& p) { (target->*method)(p); }) {
        static_assert(sizeof(method) <= sizeof(methodBytes_), "member pointer larger than expected");
        std::memcpy(methodBytes_, &method, sizeof(method));
    }

    // A free function (its address is its identity).
    explicit EventListener(void (*function)(const Param&))
        : target_(reinterpret_cast<const void*>(function)), methodType_(typeid(function)), call_(function) {}

    // A closure with an explicit identity, for callers that have no method to name (tests, lambdas):
    // listeners with the same owner and tag are equal.
    EventListener(const void* owner, int tag, std::function<void(const Param&)> fn)
        : target_(owner), methodType_(typeid(int)), call_(std::move(fn)) {
        std::memcpy(methodBytes_, &tag, sizeof(tag));
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(const Param& p) const { call_(p); }

    friend bool operator==(const EventListener& a, const EventListener& b) {
        return a.target_ == b.target_ && a.methodType_ == b.methodType_ &&
               std::memcmp(a.methodBytes_, b.methodBytes_, sizeof(a.methodBytes_)) == 0;
    }

private:
    const void* target_ = nullptr;
    std::type_index methodType_ = typeid(void);
    unsigned char methodBytes_[2 * sizeof(void*)] = {};
    std::function<void(const Param&)> call_;
};
