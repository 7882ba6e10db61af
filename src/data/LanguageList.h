#pragma once
// LanguageList: the packaged text table "table/Language", loaded once on first use. A missing table gives
// no rows (every look-up then shows its key); a text that is not a table document gives no rows and one
// error line naming the table, and so does a text over kMaxBytes (no game needs a table that large).
#include <string>
#include <string_view>

#include "data/Language.h"
#include "data/TableList.h"
#include "data/TableRegistry.h"

class LanguageList : public TableList<LanguageList, Language> {
public:
    static constexpr TableRegistry::Entry kTable = TableRegistry::Language;
    static constexpr size_t kMaxBytes = 4u << 20;

    static std::string PrepareText(std::string_view text) {
        if (text.size() <= kMaxBytes) return std::string(text);
        engine::Log::Error(std::string("table \"") + kTable.path + "\" not loaded: over " +
                           std::to_string(kMaxBytes >> 20) + " MiB");
        return R"({"list":[]})";
    }
};
