/*
 * Keeps a list of shared entries per key and calls them from a copy of that list. Erasing an entry
 * keeps it out of later broadcasts, while its removed mark reaches the copy a running broadcast
 * works on, so both steps are needed whenever a listener goes.
 */
#include "core/EventBus.h"

#include <algorithm>

void EventBus::AddEvent(std::string_view key, const EventListener& eve) {
    std::lock_guard lock(locker);
    if (key.empty() || !eve) return;
    auto it = events.find(key);
    if (it == events.end()) it = events.emplace(std::string(key), List{}).first;
    List& list = it->second;
    // Adding an equal listener again changes nothing, so one RemoveEvent is enough to undo
    // repeated adds.
    if (std::none_of(list.begin(), list.end(), [&](const auto& e) { return e->listener == eve; }))
        list.push_back(std::make_shared<Entry>(Entry{eve}));
}

void EventBus::RemoveEvent(std::string_view key, const EventListener& eve) {
    std::lock_guard lock(locker);
    if (key.empty() || !eve) return;
    auto it = events.find(key);
    if (it == events.end()) return;
    List& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->listener == eve; });
    if (found == list.end()) return;
    (*found)->removed = true;  // a broadcast under way holds it and must now skip it
    list.erase(found);
}

void EventBus::Broadcast(std::string_view key, const EventListener::Param& param) {
    std::lock_guard lock(locker);
    if (key.empty()) return;
    auto it = events.find(key);
    if (it == events.end()) return;
    // Copying the shared pointers keeps the entries alive and the loop valid when a listener adds,
    // removes or clears on this key.
    const List snapshot = it->second;
    for (const auto& entry : snapshot)
        if (!entry->removed && entry->listener) entry->listener(param);
}

void EventBus::ClearEvent(std::string_view key) {
    std::lock_guard lock(locker);
    auto it = events.find(key);
    if (it == events.end()) return;
    for (auto& e : it->second) e->removed = true;
    events.erase(it);
}

void EventBus::CleanEvent() {
    std::lock_guard lock(locker);
    for (auto& [key, list] : events)
        for (auto& e : list) e->removed = true;
    events.clear();
}

size_t EventBus::ListenerCount(std::string_view key) const {
    std::lock_guard lock(locker);
    auto it = events.find(key);
    // A key whose last listener was removed keeps an empty list, which also counts 0.
    return it == events.end() ? 0 : it->second.size();
}
