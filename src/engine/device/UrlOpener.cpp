/*
 * Turns a link into a view intent and hands it to the current activity through the Java wrappers.
 * The uri, intent and activity are all fetched first, then one check logs the first that is
 * missing.
 */
#include "engine/device/UrlOpener.h"

#include "engine/device/JavaClass.h"
#include "engine/device/JavaObject.h"
#include "engine/log/Log.h"

namespace engine {

bool UrlOpener::Open(const std::string& url) {
    JavaClass intentClass("android.content.Intent");
    JavaObject uri = JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", url);
    JavaObject intent("android.content.Intent", intentClass.GetStatic<std::string>("ACTION_VIEW"), uri);
    JavaObject activity =
        JavaClass(AndroidBridge::kPlayerClass).GetStatic<JavaObject>(AndroidBridge::kCurrentActivity);
    // The uri is tested before the intent because the intent is built from it, so the log names
    // the earliest cause.
    if (!uri || !intent || !activity) {
        Log::Error("OpenURL \"" + url + "\": " +
                   (!uri      ? uri.Error()
                    : !intent ? intent.Error()
                              : activity.Error()));
        return false;
    }
    intent.Call("addFlags", intentClass.GetStatic<int>("FLAG_ACTIVITY_NEW_TASK"));
    JavaResult started = activity.Call("startActivity", intent);
    if (!started.Ok()) {
        Log::Error("OpenURL \"" + url + "\": " + started.error);
        return false;
    }
    return true;
}

}  // namespace engine
