#pragma once
// A stand-in for the Android side that records every bridge call and acts out the few Android classes the
// game uses, so store links, sharing and the sound plug-in can be tested off a device.
//
// Acted out:
//   android.content.Intent   static ACTION_VIEW, FLAG_ACTIVITY_NEW_TASK; constructors (), (action),
//                            (action, uri); setAction, setData, setPackage, addFlags, putExtra (each returns
//                            the intent), getAction, getPackage, getFlags, getData
//   android.net.Uri          static parse(text); toString, getScheme
//   engine.Player            static currentActivity: one activity object (android.app.Activity)
//   android.app.Activity     startActivity(intent): kept in StartedActivities(), then OnStartActivity()
// Any other class (a plug-in) can be made and called: static reads and calls return null, a method of a
// plug-in object returns null, unless a responder is set for that class and member. Responders run before
// everything else, so a test can also make a built-in call fail. Calls on null or unknown objects fail.
//
// Thread rule: main thread only, like the bridge.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/device/AndroidBridge.h"
#include "engine/device/JavaCall.h"

namespace engine {

class RecordingAndroidBridge : public AndroidBridge {
public:
    using Responder = std::function<JavaResult(const JavaCall& call)>;

    // What startActivity was given, read from the intent object at the time of the call.
    struct StartedIntent {
        std::string action;
        std::string data;  // the Uri's text, "" when none was set
        std::string package;
        int flags = 0;
    };

    static constexpr std::string_view kActionView = "android.intent.action.VIEW";
    static constexpr int kFlagActivityNewTask = 0x10000000;

    JavaResult GetStatic(std::string_view className, std::string_view field) override;
    JavaResult CallStatic(std::string_view className, std::string_view method, JavaArgs args) override;
    JavaResult New(std::string_view className, JavaArgs args) override;
    JavaResult Call(JavaObjectHandle object, std::string_view method, JavaArgs args) override;
    std::string ClassOf(JavaObjectHandle object) const override;

    // member is the field or method name, "<init>" for a constructor. Replaces an earlier responder.
    void SetResponder(std::string className, std::string member, Responder responder);
    void ClearResponders() { responders_.clear(); }

    const std::vector<JavaCall>& Calls() const { return calls_; }
    std::vector<std::string> CallLines() const;  // JavaCall::ToString() of each
    const std::vector<StartedIntent>& StartedActivities() const { return started_; }
    void ClearCalls();

    // A field of an acted-out object ("action", "data", "package", "flags", "uri"), or null.
    JavaValue FieldOf(JavaObjectHandle object, const std::string& field) const;

protected:
    // Runs after an activity start was recorded. The desktop backend opens web links here.
    virtual void OnStartActivity(const StartedIntent& intent) { (void)intent; }

private:
    struct Object {
        std::string className;
        std::map<std::string, JavaValue> fields;
    };

    JavaResult Record(JavaCall call);
    JavaResult Act(const JavaCall& call);
    JavaResult ActIntent(JavaObjectHandle self, Object& obj, const JavaCall& call);
    JavaResult ActStartActivity(const JavaCall& call);
    JavaObjectHandle Make(std::string className);
    Object* Find(JavaObjectHandle handle);
    const Object* Find(JavaObjectHandle handle) const;

    std::map<int, Object> objects_;
    std::map<std::pair<std::string, std::string>, Responder> responders_;
    std::vector<JavaCall> calls_;
    std::vector<StartedIntent> started_;
    JavaObjectHandle activity_;
};

}  // namespace engine
