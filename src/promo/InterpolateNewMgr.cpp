/*
 * Downloads the catalogue, parses and arranges it, and serves it by screen position. Init stores
 * the settings before it calls loadNetTable, because TableUrl and OnDownload read them from the
 * members. Each answer reaches OnDownload, which either calls loadNetTable again or fills appList
 * and runs onInit. curLoadTimes links the rounds by counting the automatic retries.
 */
#include "promo/InterpolateNewMgr.h"

#include <algorithm>

#include "data/TableDocument.h"
#include "engine/assets/JsonLimits.h"
#include "engine/log/Log.h"
#include "engine/scene/Value.h"
#include "promo/UtilsWebRequest.h"

std::string InterpolateNewMgr::FolderName(int32_t platform) {
    static const char* const kNames[] = {"Google", "HuaWei",  "Vivo",  "TapTap", "C360",
                                         "XiaoMi", "SamSung", "MeiZu", "ALi",    "BaiDu"};
    // The position in kNames is the AndroidPlatform value, so both must keep the same order: 3
    // gives "TapTap", 10 gives "10".
    if (platform >= 0 && platform < int32_t(std::size(kNames))) return kNames[platform];
    return std::to_string(platform);
}

void InterpolateNewMgr::Init(int32_t _appId, std::function<void()> _onInit, std::string _serverUrl,
                             int32_t _platformAndroid, bool _isSortByGroup) {
    onInit = std::move(_onInit);
    serverUrl = std::move(_serverUrl);
    appId = _appId;
    platformAndroid = static_cast<AndroidPlatform>(_platformAndroid);
    isSortByGroup = _isSortByGroup;
    loadNetTable(serverUrl, false);
}

std::string InterpolateNewMgr::TableUrl() const {
    return serverUrl + "table/Android/" + FolderName(static_cast<int32_t>(platformAndroid)) +
           "/InterpolateNew.txt";
}

void InterpolateNewMgr::loadNetTable(const std::string& resServer, bool isAutoCall) {
    // Init's request counts as 0 and each retry adds one. With a limit of 5, OnDownload retries at
    // counts 0 to 4 and gives up at 5.
    curLoadTimes = isAutoCall ? curLoadTimes + 1 : 0;
    UtilsWebRequest::Get(
        TableUrl(), [resServer](bool success, const std::string& error, const engine::HttpRequest* response) {
            InterpolateNewMgr& mgr = InterpolateNewMgr::inst();
            if (!success && mgr.curLoadTimes >= mgr.maxLoadTimes)  // said once for the last attempt
                engine::Log::Warning("InterpolateNew download failed after " +
                                     std::to_string(mgr.curLoadTimes + 1) + " attempts: " + error);
            mgr.OnDownload(success, response ? std::string_view(response->text()) : "", resServer);
        });
}

std::optional<std::vector<InterpolateNewMgr::Record>> InterpolateNewMgr::ParseCatalogue(
    std::string_view text) {
    // Checked before any parsing, so an oversized or too deeply nested text never reaches the
    // parser.
    if (std::string why = engine::JsonLimits::Check(text, kMaxTableDepth, kMaxTableBytes); !why.empty()) {
        engine::Log::Error("table \"InterpolateNew\" not loaded: " + why);
        return std::nullopt;
    }
    std::optional<std::vector<Record>> rows = TableDocument::TryParse<Record>(text, "InterpolateNew");
    if (!rows) {
        // A document without a "list" is an empty catalogue; anything else is no document at all.
        std::optional<engine::Value> doc = engine::Value::Parse(text);
        if (doc && doc->IsObject() && !doc->Has("list")) return std::vector<Record>{};
        return std::nullopt;
    }
    for (Record& r : *rows) r.FillLists();
    return rows;
}

std::vector<InterpolateNewMgr::Record> InterpolateNewMgr::Arrange(std::vector<Record> list, int32_t appId,
                                                                  bool isSortByGroup) {
    // Equal weights keep their table order, so one download always shows the same way.
    std::stable_sort(list.begin(), list.end(),
                     [](const Record& a, const Record& b) { return a.weight < b.weight; });
    if (isSortByGroup) {
        // Stays -1 when no row has the running app's id; then only rows whose own group is -1 move
        // to the front.
        int32_t group = -1;
        for (const Record& r : list)
            if (r.id == appId) group = r.group;  // the last in weight order
        std::vector<Record> grouped;
        grouped.reserve(list.size());
        std::vector<bool> moved(list.size(), false);
        // Weights 1, 2, 3, 4 in groups 7, 8, 7, 8 with the app in group 7 come out as 3, 1, 2, 4:
        // its own group descending, the rest ascending. The flags in moved keep emptied rows from
        // being added twice.
        for (size_t i = list.size(); i-- > 0;) {  // the running app's group first, heaviest first
            if (list[i].group != group) continue;
            grouped.push_back(std::move(list[i]));
            moved[i] = true;
        }
        for (size_t i = 0; i < list.size(); ++i)
            if (!moved[i]) grouped.push_back(std::move(list[i]));
        list = std::move(grouped);
    }
    // Filtering comes last, so the running app's own row can still supply the group even if it is
    // then dropped.
    std::erase_if(list, [appId](const Record& r) { return r.filterApp.Contains(appId); });
    return list;
}

void InterpolateNewMgr::OnDownload(bool success, std::string_view text, const std::string& resServer) {
    std::optional<std::vector<Record>> rows;
    if (success) {
        rows = ParseCatalogue(text);
        if (rows) {
            ilist.emplace();
            // A copy of the table before sorting and filtering; rows itself is moved into Arrange
            // below.
            ilist->list = *rows;
        }
    }
    if (!rows) {
        if (curLoadTimes < maxLoadTimes) {
            // Returning here holds onInit back until an attempt succeeds or the retries run out.
            loadNetTable(resServer, true);
            return;
        }
        rows.emplace();
    }
    appList = Arrange(std::move(*rows), appId, isSortByGroup);
    // Called last, so the callback already finds the finished appList.
    if (onInit) onInit();
}

std::vector<InterpolateNewMgr::Record> InterpolateNewMgr::GetAppList(PosType _pos) const {
    std::vector<Record> out;
    // All has no special meaning here: it matches only rows whose pos lists 0, unlike a tile's pos
    // in InterpolateNewComponent::SetData.
    for (const Record& r : appList)
        if (r.pos.Contains(static_cast<int32_t>(_pos))) out.push_back(r);
    return out;
}
