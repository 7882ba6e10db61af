#pragma once
// A Java object reached through the current Android bridge, in the shape the game's store, share and sound
// code expects:
//
//     JavaObject intent("android.content.Intent", "android.intent.action.VIEW", uri);
//     intent.Call("setPackage", pkg);
//     int id = soundObj.Call<int>("loadSound", "click.mp3");
//
// A JavaObject is a cheap copyable handle. One that failed to construct, or that holds Java null, tests
// false and keeps the reason in Error(). Call() returns the full JavaResult; Call<T>() returns the value as
// T, or T{} when the call failed or returned another type (use Call() when the difference matters).
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/device/AndroidBridge.h"
#include "engine/device/JavaValue.h"

namespace engine {

class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(JavaObjectHandle handle, std::string error = {})
        : handle_(handle), error_(std::move(error)) {}

    // Constructs a new object of the class with the constructor arguments.
    template <typename... Args>
    explicit JavaObject(std::string_view className, Args&&... args) {
        JavaResult r = AndroidBridge::Current().New(className, JavaArgs{ToArg(std::forward<Args>(args))...});
        error_ = r.error;
        if (auto h = JavaValueAs<JavaObjectHandle>(r.value)) handle_ = *h;
    }

    // A result that holds an object handle becomes a JavaObject; anything else a null one with the error.
    static JavaObject From(const JavaResult& r) {
        auto h = JavaValueAs<JavaObjectHandle>(r.value);
        return JavaObject(h ? *h : JavaObjectHandle{}, r.error);
    }

    template <typename R = void, typename... Args>
    auto Call(std::string_view method, Args&&... args) const {
        JavaResult r =
            AndroidBridge::Current().Call(handle_, method, JavaArgs{ToArg(std::forward<Args>(args))...});
        if constexpr (std::is_void_v<R>) {
            return r;
        } else {
            return ResultAs<R>(r);
        }
    }

    JavaObjectHandle Handle() const { return handle_; }
    explicit operator bool() const { return static_cast<bool>(handle_); }
    const std::string& Error() const { return error_; }
    std::string ClassName() const { return AndroidBridge::Current().ClassOf(handle_); }

    template <typename T>
    static JavaValue ToArg(T&& v) {
        if constexpr (std::is_same_v<std::decay_t<T>, JavaObject>) {
            return v.Handle();
        } else {
            return ToJavaValue(std::forward<T>(v));
        }
    }

    template <typename R>
    static R ResultAs(const JavaResult& r) {
        if constexpr (std::is_same_v<R, JavaObject>) {
            return From(r);
        } else {
            if (!r.Ok()) return R{};
            return JavaValueAs<R>(r.value).value_or(R{});
        }
    }

private:
    JavaObjectHandle handle_;
    std::string error_;
};

}  // namespace engine
