/*
 * Joins title, content and link into one text and hands it to a Java plug-in together with the
 * current activity. Both Java objects are kept in class-level members, so after a successful first
 * share the later ones go straight to the plug-in call.
 */
#include "promo/ShareHelper.h"

#include "engine/device/JavaClass.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ShareHelper>("ShareHelper", [](auto&) {});
}  // namespace

std::string ShareHelper::ShareText(const std::string& title, const std::string& content,
                                   const std::string& url) {
    // "A", "B" and "C" give three lines; an empty part still keeps its own line.
    return title + "\n" + content + "\n" + url;  // Android's line separator
}

void ShareHelper::Share(const std::string& title, const std::string& content, const std::string& url,
                        const std::string& /*imgPath*/) {
    if (!activity) {
        activity = engine::JavaClass(engine::AndroidBridge::kPlayerClass)
                       .GetStatic<engine::JavaObject>(engine::AndroidBridge::kCurrentActivity);
        // Returning here leaves the activity unset, so the next share looks it up again.
        if (!activity) {
            engine::Log::Error("share: " + activity.Error());
            return;
        }
        shareObj = engine::JavaClass(kPluginClass).CallStatic<engine::JavaObject>("getInstance");
        // A null instance without an error text is not logged here; the check below reports it.
        if (!shareObj && !shareObj.Error().empty()) engine::Log::Error("share: " + shareObj.Error());
    }
    if (!shareObj) {
        engine::Log::Error("shareObj == null");
        return;
    }
    engine::JavaResult r = shareObj.Call("ShareText", ShareText(title, content, url), activity);
    if (!r.Ok()) engine::Log::Error("share: " + r.error);
}

void ShareHelper::ShareImgIOS(const std::string&, const std::string&, const std::string&,
                              const std::string&) {
    engine::Log::Error("没有适用于安卓平台的方法");
}

void ShareHelper::ResetForTests() {
    // Clearing the activity makes the next Share fetch both objects again.
    activity = {};
    shareObj = {};
}
