#pragma once
// StoreLinks: the one place a store page is opened, for the app's own rating link and for the promoted
// apps' pages (on the desktop stand-in: recorded, and web links opened in the browser):
//   RateToOther(pkg, market)   a view request for "market://details?id=<pkg>" restricted to that store app
//   RateToOtherURL(url)        a view request for the link, for any app that takes its scheme
//   RateToSamsung(pkg)         the Samsung store's web page of the package, through the URL opener
//   RateToTapTap(id)           the TapTap deep link of the id
// Package names also come from the downloaded cross-promotion catalogue, so each text is checked before
// it becomes part of a link: a package name is two or more dot-separated parts of letters, digits and '_',
// each starting with a letter; a link handed to RateToOtherURL is a web link or the TapTap link built
// here. Anything else is refused with an error line, and a failing bridge call is logged and ends the
// request. The two hosts are settings. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

class StoreLinks {
public:
    static inline std::string samsungHost = "www.samsungapps.com";
    static inline std::string tapTapHost = "taptap.com";

    static void RateToOther(std::string_view appPkg, std::string_view marketPkg);
    static void RateToOtherURL(std::string_view url);
    static void RateToSamsung(std::string_view appPkg);
    static void RateToTapTap(int32_t id);

    // "taptap://<host>/app?app_id={0}&source=outer|update", "{0}" standing for the TapTap id.
    static std::string TapTapFormat();
    // The TapTap format with the id in decimal.
    static std::string TapTapLink(int32_t id);
    static bool IsPackageName(std::string_view pkg);

private:
    static void ViewIntent(const std::string& uri, std::string_view marketPkg);
};
