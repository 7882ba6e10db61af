/*
 * Builds store links and opens them along two routes. RateToOther, RateToOtherURL and RateToTapTap
 * end in ViewIntent, which drives Android's Intent class over the Java bridge, while RateToSamsung
 * hands a web address to the URL opener. Input is checked before a link is built or passed on, and
 * a refused text is logged in shortened form.
 */
#include "promo/StoreLinks.h"

#include "engine/device/AndroidBridge.h"
#include "engine/device/JavaClass.h"
#include "engine/device/JavaObject.h"
#include "engine/device/UrlOpener.h"
#include "engine/log/Log.h"
#include "engine/net/Url.h"

namespace {

// A text from outside, cut short for an error line.
std::string Shown(std::string_view text) {
    return std::string(text.substr(0, 100));
}

}  // namespace

bool StoreLinks::IsPackageName(std::string_view pkg) {
    if (pkg.empty() || pkg.size() > 255) return false;
    // `partStart` is true while the next character must open a part. "a.b1" passes with two parts;
    // "a..b" fails at the second dot, "a.1b" at the digit, "a." because it ends with a part still
    // to open, and "abc" because it has one part.
    bool partStart = true;
    int parts = 1;
    for (char c : pkg) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            ++parts;
        } else if (partStart ? letter : (letter || c == '_' || (c >= '0' && c <= '9'))) {
            partStart = false;
        } else {
            return false;
        }
    }
    return !partStart && parts >= 2;
}

std::string StoreLinks::TapTapFormat() {
    return "taptap://" + tapTapHost + "/app?app_id={0}&source=outer|update";
}

std::string StoreLinks::TapTapLink(int32_t id) {
    std::string url = TapTapFormat();
    url.replace(url.find("{0}"), 3, std::to_string(id));
    return url;
}

// A view request for `uriText`, restricted to the app `marketPkg` when it is not empty, started from the
// current activity. A failing bridge call is logged and ends the request.
void StoreLinks::ViewIntent(const std::string& uriText, std::string_view marketPkg) {
    using engine::JavaClass;
    using engine::JavaObject;
    // Returns nothing, so `return fail(...)` both logs the reason and leaves ViewIntent at the
    // first step that fails.
    auto fail = [&uriText](const std::string& why) {
        engine::Log::Error("store link \"" + Shown(uriText) + "\": " + why);
    };
    JavaObject intent("android.content.Intent");
    if (!intent) return fail(intent.Error());
    engine::JavaResult r =
        intent.Call("setAction", JavaClass("android.content.Intent").GetStatic<std::string>("ACTION_VIEW"));
    if (!r.Ok()) return fail(r.error);
    JavaObject uri = JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", uriText);
    if (!uri) return fail(uri.Error());
    if (r = intent.Call("setData", uri); !r.Ok()) return fail(r.error);
    // Without a package the system is free to choose among the apps that accept the link.
    if (!marketPkg.empty()) {
        if (r = intent.Call("setPackage", std::string(marketPkg)); !r.Ok()) return fail(r.error);
    }
    // Fetched anew for each request instead of being kept, so the view starts from the activity
    // that is current now.
    JavaObject activity = JavaClass(engine::AndroidBridge::kPlayerClass)
                              .GetStatic<JavaObject>(engine::AndroidBridge::kCurrentActivity);
    if (!activity) return fail(activity.Error());
    if (r = activity.Call("startActivity", intent); !r.Ok()) return fail(r.error);
}

void StoreLinks::RateToOther(std::string_view appPkg, std::string_view marketPkg) {
    if (!IsPackageName(appPkg) || !IsPackageName(marketPkg)) {
        engine::Log::Error("store link refused: \"" + Shown(appPkg) + "\" in \"" + Shown(marketPkg) +
                           "\" is not a package name");
        return;
    }
    ViewIntent("market://details?id=" + std::string(appPkg), marketPkg);
}

void StoreLinks::RateToOtherURL(std::string_view url) {
    const std::string tapTap = TapTapFormat();
    // Compares only the text before "{0}", so links built for any id match. The views point into
    // `tapTap`, which therefore has to be a named local that outlives the comparison.
    const bool ours = url.starts_with(std::string_view(tapTap).substr(0, tapTap.find("{0}")));
    if (!ours && !engine::Url::IsWeb(url)) {
        engine::Log::Error("store link refused: \"" + Shown(url) + "\" is not a web link");
        return;
    }
    ViewIntent(std::string(url), {});
}

void StoreLinks::RateToSamsung(std::string_view appPkg) {
    if (!IsPackageName(appPkg)) {
        engine::Log::Error("store link refused: \"" + Shown(appPkg) + "\" is not a package name");
        return;
    }
    // The check admits only letters, digits, '_' and '.', so the name can go into the query
    // without escaping.
    engine::UrlOpener::Open("https://" + samsungHost + "/appquery/appDetail.as?appId=" + std::string(appPkg));
}

void StoreLinks::RateToTapTap(int32_t id) {
    // Goes through the link check like any other URL and passes it because both sides use
    // TapTapFormat.
    RateToOtherURL(TapTapLink(id));
}
