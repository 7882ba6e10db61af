#pragma once
// EventDispatcher: the twin bus of EventBroader (its own listeners and lock), used for "OnMoneyChange".
#include "core/EventBus.h"
#include "core/SingerObject.h"

class EventDispatcher : public SingerObject<EventDispatcher>, public EventBus {
public:
    void DispatchEvent(std::string_view key, const EventListener::Param& param = {}) {
        Broadcast(key, param);
    }
};
