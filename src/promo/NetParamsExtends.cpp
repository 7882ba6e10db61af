/*
 * Downloads a store's switch table, picks the row for `appId` and publishes it in `data`. Init
 * resets the switches and starts the request; the answer reaches OnDownload, which ends either
 * with a matching row or in UseOfflineDefaults. Both endings set `data` and `isNoNetData` before
 * they call OnGetWebBack, so a listener can read the new values at once.
 */
#include "promo/NetParamsExtends.h"

#include "data/TableDocument.h"
#include "engine/assets/JsonLimits.h"
#include "engine/log/Log.h"
#include "promo/ContentServer.h"
#include "promo/NetParamsList.h"
#include "promo/UtilsWebRequest.h"

NetParamsExtends::NetParamsExtends() : serverUrl(ContentServer::kDefaultUrl) {}

std::string NetParamsExtends::FolderName(int32_t platform) {
    static const char* const kNames[] = {"Google", "HuaWei", "Vivo",    "TapTap",
                                         "C360",   "XiaoMi", "SamSung", "MeiZu"};
    // The array order must follow the values of AndroidPlatform: 1 gives "HuaWei" and 7 gives
    // "MeiZu", while 8 gives "8" and -1 gives "-1".
    if (platform >= 0 && platform < int32_t(std::size(kNames))) return kNames[platform];
    return std::to_string(platform);
}

NetParams NetParamsExtends::OfflineDefaults() {
    NetParams p;
    p.isShowInter = 1;
    p.isShowBanner = 1;
    p.isShowVideo = 1;
    return p;
}

void NetParamsExtends::Init(int32_t appID, int32_t androidPlatform) {
    // Stored before the request starts, because OnDownload compares the rows with it.
    appId = appID;
    Init(androidPlatform);
}

void NetParamsExtends::Init(int32_t _androidPlatform) {
    platformAndroid = static_cast<AndroidPlatform>(_androidPlatform);
    data = NetParams{};
    loadNetTable(nullptr, false);
}

std::string NetParamsExtends::TableUrl() const {
    // No slash is added after serverUrl, so it must end with one; for HuaWei the rest is
    // "table/Android/HuaWei/NetParams.txt".
    return serverUrl + "table/Android/" + FolderName(static_cast<int32_t>(platformAndroid)) +
           "/NetParams.txt";
}

void NetParamsExtends::loadNetTable(const std::string*, bool isAutoCall) {
    curLoadTimes = isAutoCall ? curLoadTimes + 1 : 0;
    UtilsWebRequest::Get(
        TableUrl(), [](bool success, const std::string& error, const engine::HttpRequest* response) {
            if (!success) engine::Log::Warning("NetParams download failed: " + error);
            NetParamsExtends::inst().OnDownload(success, response ? std::string_view(response->text()) : "");
        });
}

void NetParamsExtends::OnDownload(bool success, std::string_view text) {
    if (!success) {
        UseOfflineDefaults(false);
        return;
    }
    // The bounds are tested before parsing, so an oversized or deeply nested text never reaches
    // the parser.
    if (std::string why = engine::JsonLimits::Check(text, kMaxTableDepth, kMaxTableBytes); !why.empty()) {
        engine::Log::Error("table \"NetParams\" not loaded: " + why);
        UseOfflineDefaults(false);
        return;
    }
    std::optional<std::vector<NetParams>> rows = TableDocument::TryParse<NetParams>(text, "NetParams");
    if (!rows) {  // not a table document: logged by the parse; as good as no answer
        UseOfflineDefaults(false);
        return;
    }
    NetParamsList table;
    table.list = std::move(*rows);
    for (const NetParams& row : table.list) {
        if (row.id != appId) continue;
        isNoNetData = false;
        data = row;
        if (OnGetWebBack) OnGetWebBack(true);
        return;
    }
    // The table was readable but has no row for this app, which listeners see as true, unlike the
    // failures above.
    UseOfflineDefaults(true);
}

void NetParamsExtends::UseOfflineDefaults(bool success) {
    isNoNetData = true;
    data = OfflineDefaults();
    if (OnGetWebBack) OnGetWebBack(success);
}
