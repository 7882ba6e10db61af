#include "promo/StoreLinks.h"

#include "engine/device/AndroidBridge.h"
#include "engine/device/JavaClass.h"
#include "engine/device/JavaObject.h"
#include "engine/log/Log.h"
#include "engine/net/Url.h"

bool StoreLinks::IsPackageName(std::string_view pkg) {
    if (pkg.empty() || pkg.size() > 255 || pkg.front() == '.' || pkg.back() == '.') return false;
    for (char c : pkg) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string StoreLinks::TapTapLink(int32_t id) {
    return "taptap://" + tapTapHost + "/app?app_id=" + std::to_string(id) + "&source=outer|update";
}

void StoreLinks::ViewIntent(const std::string& uri, std::string_view marketPkg) {
    engine::JavaObject intent("android.content.Intent");
    std::string action = engine::JavaClass("android.content.Intent").GetStatic<std::string>("ACTION_VIEW");
    intent.Call("setAction", action);
    engine::JavaObject data =
        engine::JavaClass("android.net.Uri").CallStatic<engine::JavaObject>("parse", uri);
    intent.Call("setData", data);
    if (!marketPkg.empty()) intent.Call("setPackage", std::string(marketPkg));
    engine::JavaObject activity = engine::JavaClass(engine::AndroidBridge::kPlayerClass)
                                      .GetStatic<engine::JavaObject>(engine::AndroidBridge::kCurrentActivity);
    activity.Call("startActivity", intent);
}

void StoreLinks::RateToOther(std::string_view appPkg, std::string_view marketPkg) {
    if (!IsPackageName(appPkg) || !IsPackageName(marketPkg)) {
        engine::Log::Error("store link refused: \"" + std::string(appPkg.substr(0, 100)) +
                           "\" is not a package name");
        return;
    }
    ViewIntent("market://details?id=" + std::string(appPkg), marketPkg);
}

void StoreLinks::RateToOtherURL(std::string_view url) {
    const bool ours = url.starts_with("taptap://" + tapTapHost + "/app?app_id=");
    if (!ours && !engine::Url::IsWeb(url)) {
        engine::Log::Error("store link refused: \"" + std::string(url.substr(0, 100)) +
                           "\" is not a web link");
        return;
    }
    ViewIntent(std::string(url), {});
}

void StoreLinks::RateToSamsung(std::string_view appPkg) {
    if (!IsPackageName(appPkg)) {
        engine::Log::Error("store link refused: \"" + std::string(appPkg.substr(0, 100)) +
                           "\" is not a package name");
        return;
    }
    RateToOtherURL("http://" + samsungHost + "/appquery/appDetail.as?appId=" + std::string(appPkg));
}

void StoreLinks::RateToTapTap(int32_t id) {
    RateToOtherURL(TapTapLink(id));
}
