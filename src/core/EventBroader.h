#pragma once
// EventBroader: the process-wide bus for notifications such as "OnLanguageChange".
#include "core/EventBus.h"
#include "core/SingerObject.h"

class EventBroader : public SingerObject<EventBroader>, public EventBus {
public:
    void BroadEvent(std::string_view key, const EventListener::Param& param = {}) { Broadcast(key, param); }
};
