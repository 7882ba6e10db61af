#pragma once
// InterpolateNewMgr: the cross-promotion catalogue. Init downloads "table/Android/<store>/InterpolateNew.txt"
// from the content server, retrying at once after a failure up to `maxLoadTimes` times (6 requests in all
// by default), then orders the records by weight (the running app's group first when asked), drops those
// whose filterApp holds the running app, keeps the result in `appList` and calls onInit once.
// A download that is not a table document counts as failed; after the last failure the catalogue is empty.
// Windows ask for the records of one screen position with GetAppList. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingerObject.h"
#include "promo/Extends/InterpolateNewList.h"

class InterpolateNewMgr : public SingerObject<InterpolateNewMgr> {
public:
    using Record = Zel::Extends::InterpolateNew;

    enum class State : int32_t { None = 0, New = 1, Hot = 2 };
    enum class AndroidPlatform : int32_t {
        Google = 0,
        HuaWei = 1,
        Vivo = 2,
        TapTap = 3,
        C360 = 4,
        XiaoMi = 5,
        SamSung = 6,
        MeiZu = 7,
        ALi = 8,
        BaiDu = 9
    };
    enum class PosType : int32_t { All = 0, Parent = 1, MainPage = 2 };

    // The server folder of a store: the member name, or the decimal number for a value without one.
    static std::string FolderName(int32_t platform);

    // Bounds of the downloaded catalogue; a text outside them is not a table document.
    static constexpr size_t kMaxTableBytes = 4u << 20;
    static constexpr int kMaxTableDepth = 8;

    std::function<void()> onInit;
    std::string serverUrl;
    int32_t maxLoadTimes = 5;
    int32_t curLoadTimes = 0;
    int32_t appId = 0;
    bool isSortByGroup = false;
    AndroidPlatform platformAndroid = AndroidPlatform::Google;
    std::vector<Record> appList;
    std::optional<Zel::Extends::InterpolateNewList> ilist;

    void Init(int32_t _appId, std::function<void()> _onInit, std::string _serverUrl, int32_t _platformAndroid,
              bool _isSortByGroup);
    // The records of appList whose pos holds `_pos`, in order.
    std::vector<Record> GetAppList(PosType _pos) const;

    // The download handler: what each attempt reports. Public for tests and the fuzz target.
    void OnDownload(bool success, std::string_view text, const std::string& resServer);

    // The pieces of the handler, for benchmarks: the table of a downloaded text (none when it is not a
    // table document; a document without "list" is an empty table), and the weight, group and filter pass.
    static std::optional<std::vector<Record>> ParseCatalogue(std::string_view text);
    static std::vector<Record> Arrange(std::vector<Record> list, int32_t appId, bool isSortByGroup);

    std::string TableUrl() const;

private:
    friend class SingerObject<InterpolateNewMgr>;
    InterpolateNewMgr() = default;

    void loadNetTable(const std::string& resServer, bool isAutoCall);
};
