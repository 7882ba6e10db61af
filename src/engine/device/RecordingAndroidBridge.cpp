/*
 * Plays the Java side of the bridge in memory and logs what is asked of it. The entry points pack
 * their arguments into a JavaCall for Record, which logs it, then takes the result from a matching
 * responder or else from Act. Act keeps objects as a class name plus a field map, and models
 * intents, Uris and the current activity closely enough to reject calls they don't support. Other
 * classes are accepted loosely: New makes a blank object, and other calls succeed with null. An
 * intent passed to startActivity ends up as a StartedIntent in started_.
 */
#include "engine/device/RecordingAndroidBridge.h"

namespace engine {
namespace {

constexpr std::string_view kIntent = "android.content.Intent";
constexpr std::string_view kUri = "android.net.Uri";
constexpr std::string_view kActivity = "android.app.Activity";

// These classes are strict: a member that Act doesn't know is an error, where on other classes it
// succeeds with null.
bool IsActedOut(std::string_view cls) {
    return cls == kIntent || cls == kUri || cls == kActivity || cls == AndroidBridge::kPlayerClass;
}

// Describes a call by its argument types, not values, as a failed overload lookup needs:
// setPackage with an int gives "android.content.Intent.setPackage(int)".
std::string Signature(const JavaCall& call) {
    std::string s = call.className + "." + call.member + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        // Indexed by the variant's index(), so the order must match the alternatives of JavaValue.
        static const char* kTypes[] = {"null", "int", "boolean", "float", "String", "Object"};
        if (i) s += ", ";
        s += kTypes[call.args[i].index()];
    }
    return s + ")";
}

JavaResult NoSuch(const JavaCall& call, const char* what) {
    return JavaResult::Fail(std::string(what) + " " + Signature(call));
}

// Null when the argument is missing or has another type, so callers check both at once. The
// pointer refers into call.args and lives no longer than the call.
template <typename T>
const T* Arg(const JavaCall& call, size_t i) {
    return i < call.args.size() ? std::get_if<T>(&call.args[i]) : nullptr;
}

}  // namespace

JavaResult RecordingAndroidBridge::GetStatic(std::string_view className, std::string_view field) {
    return Record({JavaCall::Kind::GetStatic, std::string(className), std::string(field), {}, {}, {}});
}

JavaResult RecordingAndroidBridge::CallStatic(std::string_view className, std::string_view method,
                                              JavaArgs args) {
    return Record(
        {JavaCall::Kind::CallStatic, std::string(className), std::string(method), {}, std::move(args), {}});
}

JavaResult RecordingAndroidBridge::New(std::string_view className, JavaArgs args) {
    return Record({JavaCall::Kind::New, std::string(className), "<init>", {}, std::move(args), {}});
}

JavaResult RecordingAndroidBridge::Call(JavaObjectHandle object, std::string_view method, JavaArgs args) {
    // The class comes from the object, so responders for instance calls are found by the class it
    // was made with. A null or unknown object gives an empty class name, and Act then reports the
    // error.
    return Record({JavaCall::Kind::Call, ClassOf(object), std::string(method), object, std::move(args), {}});
}

std::string RecordingAndroidBridge::ClassOf(JavaObjectHandle object) const {
    const Object* obj = Find(object);
    return obj ? obj->className : std::string();
}

void RecordingAndroidBridge::SetResponder(std::string className, std::string member, Responder responder) {
    // Replaces an earlier responder for the same member. An empty function brings back the
    // behaviour of Act, because Record tests it before calling.
    responders_[{std::move(className), std::move(member)}] = std::move(responder);
}

std::vector<std::string> RecordingAndroidBridge::CallLines() const {
    std::vector<std::string> lines;
    lines.reserve(calls_.size());
    for (const JavaCall& c : calls_) lines.push_back(c.ToString());
    return lines;
}

void RecordingAndroidBridge::ClearCalls() {
    // Objects and responders stay, so handles a test already holds keep working.
    calls_.clear();
    started_.clear();
}

// An unknown object and an unset field both give null, so the two look the same to the caller.
JavaValue RecordingAndroidBridge::FieldOf(JavaObjectHandle object, const std::string& field) const {
    const Object* obj = Find(object);
    if (!obj) return {};
    auto it = obj->fields.find(field);
    return it == obj->fields.end() ? JavaValue{} : it->second;
}

JavaResult RecordingAndroidBridge::Record(JavaCall call) {
    // The call is entered before it runs, so calls it makes itself (a responder calling back) come after it.
    size_t index = calls_.size();
    calls_.push_back(call);
    auto it = responders_.find({call.className, call.member});
    // Act is skipped when a responder answers, so a responder for "startActivity" also keeps the
    // intent out of started_.
    JavaResult result = it != responders_.end() && it->second ? it->second(call) : Act(call);
    calls_[index].result = result;
    return result;
}

JavaObjectHandle RecordingAndroidBridge::Make(std::string className) {
    JavaObjectHandle h = NextHandle();
    objects_[h.id] = Object{std::move(className), {}};
    return h;
}

RecordingAndroidBridge::Object* RecordingAndroidBridge::Find(JavaObjectHandle handle) {
    auto it = objects_.find(handle.id);
    return it == objects_.end() ? nullptr : &it->second;
}

const RecordingAndroidBridge::Object* RecordingAndroidBridge::Find(JavaObjectHandle handle) const {
    auto it = objects_.find(handle.id);
    return it == objects_.end() ? nullptr : &it->second;
}

// Returning {} means success with null, as for a void method, because the error is empty. Failures
// go through Fail with a text.
JavaResult RecordingAndroidBridge::Act(const JavaCall& call) {
    const std::string& cls = call.className;
    switch (call.kind) {
        case JavaCall::Kind::GetStatic:
            if (cls == kIntent && call.member == "ACTION_VIEW") return {std::string(kActionView), {}};
            if (cls == kIntent && call.member == "FLAG_ACTIVITY_NEW_TASK") return {kFlagActivityNewTask, {}};
            if (cls == kPlayerClass && call.member == kCurrentActivity) {
                // Made on first request and then reused, so repeated reads of the field return an
                // equal handle.
                if (!Find(activity_)) activity_ = Make(std::string(kActivity));
                return {activity_, {}};
            }
            if (IsActedOut(cls)) return JavaResult::Fail("no static field " + cls + "." + call.member);
            return {};

        case JavaCall::Kind::CallStatic:
            if (cls == kUri && call.member == "parse" && call.args.size() == 1) {
                // An argument that isn't a string falls through to the "no static method" failure
                // below.
                if (const auto* text = Arg<std::string>(call, 0)) {
                    JavaObjectHandle uri = Make(std::string(kUri));
                    Find(uri)->fields["uri"] = *text;
                    return {uri, {}};
                }
            }
            if (IsActedOut(cls)) return NoSuch(call, "no static method");
            return {};

        case JavaCall::Kind::New: {
            if (cls == kIntent) {
                const auto* action = Arg<std::string>(call, 0);
                const auto* uri = Arg<JavaObjectHandle>(call, 1);
                // Accepts (), (action) and (action, uri). A null uri handle is refused here, since
                // ClassOf gives it an empty name, although setData takes one.
                bool fits = call.args.empty() || (call.args.size() == 1 && action) ||
                            (call.args.size() == 2 && action && uri && ClassOf(*uri) == kUri);
                if (!fits) return NoSuch(call, "no constructor");
                JavaObjectHandle h = Make(cls);
                if (action) Find(h)->fields["action"] = *action;
                if (uri) Find(h)->fields["data"] = *uri;
                // Set from the start, so getFlags on a new intent returns the int 0 and not null.
                Find(h)->fields["flags"] = 0;
                return {h, {}};
            }
            if (IsActedOut(cls)) return NoSuch(call, "no public constructor");
            // A class that isn't acted out takes whatever arguments it gets; they appear in the
            // recorded call but not in the object.
            return {Make(cls), {}};
        }

        case JavaCall::Kind::Call: {
            Object* obj = Find(call.object);
            if (!obj) {
                return JavaResult::Fail(
                    (call.object ? "unknown object in call of " : "null object in call of ") + call.member);
            }
            if (cls == kIntent) return ActIntent(call.object, *obj, call);
            if (cls == kUri) {
                if (call.args.empty() && call.member == "toString") return {obj->fields["uri"], {}};
                if (call.args.empty() && call.member == "getScheme") {
                    // std::get needs a string here. That holds because "parse" is the one place in
                    // this file that makes a Uri, and it stores the text at once.
                    const std::string& text = std::get<std::string>(obj->fields["uri"]);
                    size_t colon = text.find(':');
                    if (colon == std::string::npos) return {};
                    return {text.substr(0, colon), {}};
                }
                return NoSuch(call, "no method");
            }
            if (cls == kActivity) {
                if (call.member == "startActivity") return ActStartActivity(call);
                return NoSuch(call, "no method");
            }
            return {};
        }
    }
    return {};
}

// Matches name, argument count and argument types together, as Java overloads do, so a known
// method with wrong arguments fails like an unknown one. Setters fall out of the chain to the
// shared return at the end, while getters return directly.
JavaResult RecordingAndroidBridge::ActIntent(JavaObjectHandle self, Object& obj, const JavaCall& call) {
    const std::string& m = call.member;
    const size_t n = call.args.size();
    if (n == 1 && m == "setAction" && Arg<std::string>(call, 0)) {
        obj.fields["action"] = call.args[0];
    } else if (n == 1 && m == "setPackage" && Arg<std::string>(call, 0)) {
        obj.fields["package"] = call.args[0];
    } else if (n == 1 && m == "setData" && Arg<JavaObjectHandle>(call, 0) &&
               (!*Arg<JavaObjectHandle>(call, 0) || ClassOf(*Arg<JavaObjectHandle>(call, 0)) == kUri)) {
        obj.fields["data"] = call.args[0];
    } else if (n == 1 && (m == "addFlags" || m == "setFlags") && Arg<int>(call, 0)) {
        int old = JavaValueAs<int>(obj.fields["flags"]).value_or(0);
        // addFlags merges and setFlags replaces: with 1 stored, adding 4 gives 5, while setting 4
        // gives 4.
        obj.fields["flags"] = m == "addFlags" ? (old | *Arg<int>(call, 0)) : *Arg<int>(call, 0);
    } else if (n == 2 && m == "putExtra" && Arg<std::string>(call, 0)) {
        // The prefix keeps extras apart from the intent's own fields, so an extra named "flags"
        // can't overwrite the real flags.
        obj.fields["extra:" + *Arg<std::string>(call, 0)] = call.args[1];
    } else if (n == 0 && m == "getAction") {
        // operator[] creates a missing field as null, so an unset action comes back as null
        // without an error.
        return {obj.fields["action"], {}};
    } else if (n == 0 && m == "getPackage") {
        return {obj.fields["package"], {}};
    } else if (n == 0 && m == "getFlags") {
        return {obj.fields["flags"], {}};
    } else if (n == 0 && m == "getData") {
        return {obj.fields["data"], {}};
    } else {
        return NoSuch(call, "no method");
    }
    return {self, {}};  // Intent's setters return the intent, as on Android
}

// Copies the intent's fields into a StartedIntent, so later changes to the intent don't alter what
// was recorded. Unset text becomes an empty string and unset flags 0.
JavaResult RecordingAndroidBridge::ActStartActivity(const JavaCall& call) {
    const auto* handle = Arg<JavaObjectHandle>(call, 0);
    if (call.args.size() != 1 || !handle) return NoSuch(call, "no method");
    const Object* intent = Find(*handle);
    if (!intent || intent->className != kIntent) return JavaResult::Fail("startActivity needs an intent");

    auto text = [intent](const char* field) {
        auto it = intent->fields.find(field);
        return it == intent->fields.end() ? std::string() : JavaValueAs<std::string>(it->second).value_or("");
    };
    StartedIntent started;
    started.action = text("action");
    started.package = text("package");
    if (auto it = intent->fields.find("flags"); it != intent->fields.end()) {
        started.flags = JavaValueAs<int>(it->second).value_or(0);
    }
    if (auto it = intent->fields.find("data"); it != intent->fields.end()) {
        if (auto uri = JavaValueAs<JavaObjectHandle>(it->second)) {
            // The intent holds only a handle to the Uri, so its text is looked up here. A null
            // handle finds no object and leaves the data empty.
            started.data = JavaValueAs<std::string>(FieldOf(*uri, "uri")).value_or("");
        }
    }
    started_.push_back(started);
    // Called after the push, so the hook already finds this intent in started_.
    OnStartActivity(started);
    return {};
}

}  // namespace engine
