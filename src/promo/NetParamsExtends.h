#pragma once
// NetParamsExtends: the switches in force (`data`), downloaded once per Init from the content server's
// "table/Android/<store>/NetParams.txt" and read by the ads, the menu and the more-games button.
//
//   before Init                      data none,                 isNoNetData true
//   after Init, download pending     data all switches 0        isNoNetData true
//   the app's row found              data = the first such row  isNoNetData false, OnGetWebBack(true)
//   no row for the app               offline defaults           isNoNetData true,  OnGetWebBack(true)
//   request failed, or the text is   offline defaults           isNoNetData true,  OnGetWebBack(false)
//   not a table document (logged)
//
// The offline defaults allow interstitials, the banner and rewarded videos and leave the more-games
// button hidden and the parent gate off. `data` is replaced, never edited in place. One request per Init,
// no retry. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/SingerObject.h"
#include "promo/NetParams.h"

class NetParamsExtends : public SingerObject<NetParamsExtends> {
public:
    enum class AndroidPlatform : int32_t {
        Google = 0,
        HuaWei = 1,
        Vivo = 2,
        TapTap = 3,
        C360 = 4,
        XiaoMi = 5,
        SamSung = 6,
        MeiZu = 7
    };
    // The server folder of a store: the member name, or the decimal number for a value without one.
    static std::string FolderName(int32_t platform);

    // Bounds of the downloaded table; a text outside them is not a table document.
    static constexpr size_t kMaxTableBytes = 1u << 20;
    static constexpr int kMaxTableDepth = 8;

    std::optional<NetParams> data;
    bool isNoNetData = true;
    std::function<void(bool)> OnGetWebBack;
    std::string serverUrl;
    int32_t appId = 3;
    AndroidPlatform platformAndroid = AndroidPlatform::Google;
    int32_t maxLoadTimes = 5;
    int32_t curLoadTimes = 0;

    void Init(int32_t _androidPlatform);
    void Init(int32_t appID, int32_t androidPlatform);

    // The download handler: what Init's request reports. Public for tests and the fuzz target, which feed
    // it downloaded texts directly.
    void OnDownload(bool success, std::string_view text);

    // The offline defaults: interstitials, banner and videos on, self ads and the parent gate off.
    static NetParams OfflineDefaults();

    // The URL Init downloads from.
    std::string TableUrl() const;

private:
    friend class SingerObject<NetParamsExtends>;
    NetParamsExtends();

    void loadNetTable(const std::string* resServer, bool isAutoCall);
    void UseOfflineDefaults(bool success);
};
