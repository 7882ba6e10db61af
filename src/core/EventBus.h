#pragma once
// EventBus: string-keyed listeners under one re-entrant lock; the body shared by EventBroader and
// EventDispatcher, which are separate buses with separate locks.
//
// A broadcast calls the listeners registered when it began, in the order they were added, skipping any
// that were removed meanwhile; listeners added during it wait for the next one. The lock is held while
// listeners run, so a listener may use the same bus again on the same thread, and another thread waits.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventListener.h"

class EventBus {
public:
    void AddEvent(std::string_view key, const EventListener& eve);
    void RemoveEvent(std::string_view key, const EventListener& eve);
    void ClearEvent(std::string_view key);
    void CleanEvent();
    size_t ListenerCount(std::string_view key) const;

protected:
    void Broadcast(std::string_view key, const EventListener::Param& param);

private:
    struct Entry {
        EventListener listener;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    mutable std::recursive_mutex locker;
    std::map<std::string, List, std::less<>> events;
};
