#pragma once
// The Android Java bridge: classes by name, their static fields and methods, objects and their methods.
//
// Game code goes through JavaClass and JavaObject, which call the current backend. On the desktop that is
// DesktopAndroidBridge (a small stand-in of the Android classes the game uses, which opens web links in
// the browser); tests install RecordingAndroidBridge. On a device a JNI backend would take their place.
//
// The backend is replaced with SetCurrent(); objects made by the old one read as unknown afterwards.
// Thread rule: main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/device/JavaValue.h"

namespace engine {

class AndroidBridge {
public:
    // The engine's player class; its static field "currentActivity" is the app's activity.
    static constexpr std::string_view kPlayerClass = "engine.Player";
    static constexpr std::string_view kCurrentActivity = "currentActivity";

    virtual ~AndroidBridge() = default;

    virtual JavaResult GetStatic(std::string_view className, std::string_view field) = 0;
    virtual JavaResult CallStatic(std::string_view className, std::string_view method, JavaArgs args) = 0;
    // On success the value is the new object's handle.
    virtual JavaResult New(std::string_view className, JavaArgs args) = 0;
    virtual JavaResult Call(JavaObjectHandle object, std::string_view method, JavaArgs args) = 0;
    // The class name the object was made with, or "" for null or unknown handles.
    virtual std::string ClassOf(JavaObjectHandle object) const = 0;

    // Never null: a RecordingAndroidBridge until the app installs another one.
    static AndroidBridge& Current();
    // nullptr puts a fresh recording backend back.
    static void SetCurrent(std::unique_ptr<AndroidBridge> bridge);

protected:
    // Handle ids are drawn from one counter shared by every backend.
    static JavaObjectHandle NextHandle();
};

}  // namespace engine
