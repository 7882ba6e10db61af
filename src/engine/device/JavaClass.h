#pragma once
// A Java class by name, reached through the current Android bridge: its static fields and methods.
//
//     JavaObject activity = JavaClass(AndroidBridge::kPlayerClass).GetStatic<JavaObject>("currentActivity");
//     JavaObject uri = JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", url);
//
// As with JavaObject, the untyped CallStatic() and GetStaticResult() return the full JavaResult and the
// typed forms return T{} (a null JavaObject) on failure.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/device/AndroidBridge.h"
#include "engine/device/JavaObject.h"

namespace engine {

class JavaClass {
public:
    explicit JavaClass(std::string_view name) : name_(name) {}

    const std::string& Name() const { return name_; }

    JavaResult GetStaticResult(std::string_view field) const {
        return AndroidBridge::Current().GetStatic(name_, field);
    }

    template <typename T>
    T GetStatic(std::string_view field) const {
        return JavaObject::ResultAs<T>(GetStaticResult(field));
    }

    template <typename R = void, typename... Args>
    auto CallStatic(std::string_view method, Args&&... args) const {
        JavaResult r = AndroidBridge::Current().CallStatic(
            name_, method, JavaArgs{JavaObject::ToArg(std::forward<Args>(args))...});
        if constexpr (std::is_void_v<R>) {
            return r;
        } else {
            return JavaObject::ResultAs<R>(r);
        }
    }

private:
    std::string name_;
};

}  // namespace engine
