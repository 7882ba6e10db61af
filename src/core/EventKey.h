#pragma once
// Names of the events carried by EventBroader and EventDispatcher; each equals its own name.

struct EventKey {
    static constexpr const char* OnMoneyChange = "OnMoneyChange";
    static constexpr const char* OnItemCountChange = "OnItemCountChange";
    static constexpr const char* OnUseItem = "OnUseItem";
    static constexpr const char* CheckTaskCanComplete = "CheckTaskCanComplete";
    static constexpr const char* NotifyTaskComplete = "NotifyTaskComplete";
    static constexpr const char* OnFocus = "OnFocus";
    static constexpr const char* OnPause = "OnPause";
};
