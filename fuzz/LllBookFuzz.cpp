// The picture book's inputs damaged in any way: the stored unlock list "LLLBook" (before the first NUL
// byte) and the catalogue table (after it). Either gives what can be read, never a crash, and the book's
// questions and unlocks still work.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "book/LllBookList.h"
#include "book/LllBookMgr.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string_view store = input.substr(0, nul);
    const std::string_view table = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);

    engine::Prefs& prefs = engine::Prefs::Instance();
    prefs.DeleteAll();
    prefs.SetString(LllBookMgr::cachekey, store);
    const LllBookList rows = LllBookList::FromText(table, "fuzz/LllBook");
    LllBookMgr::ResetInstanceForTests();
    LllBookMgr& mgr = LllBookMgr::inst();
    mgr.Init(rows.list);
    (void)mgr.GetLllBookTypeNames();
    for (int32_t type : mgr.types)
        for (const LllBook& row : mgr.GetLllBookByType(type)) {
            mgr.UnLock(row);
            if (!mgr.Owned(row)) __builtin_trap();
        }
    (void)mgr.GetLllBookByType(-1);
    return 0;
}
