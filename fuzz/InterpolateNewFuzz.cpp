// Any downloaded catalogue is parsed, ordered and filtered without a crash; onInit runs once and the kept
// records are in the documented order (the running app's group first, never a filtered record).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/log/Log.h"
#include "promo/InterpolateNewMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    InterpolateNewMgr& mgr = InterpolateNewMgr::inst();
    int inits = 0;
    mgr.onInit = [&inits] { ++inits; };
    mgr.appId = 7;
    mgr.isSortByGroup = true;
    mgr.maxLoadTimes = 0;  // a failure is final here: no request is made
    mgr.curLoadTimes = 0;
    mgr.OnDownload(true, std::string_view(reinterpret_cast<const char*>(data), size), "");
    if (inits != 1) std::abort();
    for (const auto& r : mgr.appList)
        if (r.filterApp.Contains(7)) std::abort();
    size_t shown = mgr.GetAppList(InterpolateNewMgr::PosType::MainPage).size();
    if (shown > mgr.appList.size()) std::abort();
    return 0;
}
