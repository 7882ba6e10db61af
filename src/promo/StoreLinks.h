#pragma once
// StoreLinks: the four ways a promoted app's store page is opened through the Android bridge (on the
// desktop stand-in: recorded, and http links opened in the browser):
//   RateToOther(pkg, market)   a view intent for "market://details?id=<pkg>" restricted to that store app
//   RateToOtherURL(url)        a view intent for the link, for any app that takes its scheme
//   RateToSamsung(pkg)         the Samsung store's web page of the package
//   RateToTapTap(id)           the TapTap deep link of the id
// The texts come from a download, so each is checked before it reaches an intent: a package name is
// letters, digits, '_' and '.', a link handed to RateToOtherURL is a web link or one of the store links
// built here; anything else is refused with an error line. The two hosts are settings. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

class StoreLinks {
public:
    static inline std::string samsungHost = "apps.samsung.com";
    static inline std::string tapTapHost = "taptap.com";

    static void RateToOther(std::string_view appPkg, std::string_view marketPkg);
    static void RateToOtherURL(std::string_view url);
    static void RateToSamsung(std::string_view appPkg);
    static void RateToTapTap(int32_t id);

    // "taptap://<host>/app?app_id=<id>&source=outer|update"
    static std::string TapTapLink(int32_t id);
    static bool IsPackageName(std::string_view pkg);

private:
    static void ViewIntent(const std::string& uri, std::string_view marketPkg);
};
