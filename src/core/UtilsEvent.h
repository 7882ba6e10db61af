#pragma once
// UtilsEvent::Excute calls a callback only when it is set: Excute(OnClick), Excute(OnEnd, value), ...
// up to four arguments.
#include <functional>
#include <type_traits>

class UtilsEvent {
public:
    template <class... P>
    static void Excute(const std::function<void(P...)>& action, std::type_identity_t<P>... params) {
        static_assert(sizeof...(P) <= 4, "UtilsEvent::Excute takes at most four arguments");
        if (action) action(params...);
    }
};
