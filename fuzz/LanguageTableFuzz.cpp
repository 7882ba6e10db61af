// Any text as the language table: it loads as rows or as none (one error), indexes, and answers
// look-ups in every language, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/LanguageList.h"
#include "data/LanguageManager.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LanguageList table = LanguageList::FromText(text, "fuzz");
    LanguageManager lm;
    lm.isInit = true;  // no device, no preferences: only the table
    lm.Index(table.list);
    for (const Language& row : table.list)
        for (int32_t t = -1; t <= kLanguageTypeCount; ++t) lm.GetTxt(row.key, static_cast<LanguageType>(t));
    lm.GetTxt("是");
    return 0;
}
