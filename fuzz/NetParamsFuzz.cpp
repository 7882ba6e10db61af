// Any downloaded switch table ends in one of the documented states, with OnGetWebBack told once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/log/Log.h"
#include "promo/NetParamsExtends.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    NetParamsExtends& net = NetParamsExtends::inst();
    int backs = 0;
    net.OnGetWebBack = [&backs](bool) { ++backs; };
    net.appId = 7;
    // One NetParamsExtends instance serves all runs, so the record is reset first and nothing left
    // by an earlier input can satisfy the checks below.
    net.data = NetParams{};
    net.OnDownload(true, std::string_view(reinterpret_cast<const char*>(data), size));
    if (backs != 1 || !net.data) std::abort();
    // With isNoNetData set, the switches must read banner 1 and self ad 0.
    if (net.isNoNetData && (net.data->isShowBanner != 1 || net.data->isShowSelfAd != 0)) std::abort();
    // Otherwise the record must be the one for appId 7.
    if (!net.isNoNetData && net.data->id != 7) std::abort();
    return 0;
}
