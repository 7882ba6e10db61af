#pragma once
// TableList<Derived, Record>: the base of every table wrapper. A wrapper names its registry entry and its
// record type; inst() loads the table once, on first use, and keeps it for the life of the process.
//
//   class LanguageList : public TableList<LanguageList, Language> {
//   public:
//       static constexpr TableRegistry::Entry kTable = TableRegistry::Language;
//   };
//   for (const Language& row : LanguageList::inst().list) ...
//
// A missing or empty asset gives an empty list; a text that is not a table document gives an empty list
// and one error line (TableDocument). Either is cached like a loaded table. A wrapper that must rework the
// text before parsing, or fill derived fields after, hides PrepareText / AfterLoad (public). Main thread
// only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/TableDocument.h"
#include "data/TableRegistry.h"

template <class Derived, class Record>
class TableList {
public:
    std::vector<Record> list;

    static Derived& inst() {
        if (!cached_) {
            auto table = std::make_unique<Derived>();
            std::string text = TableRegistry::LoadText(Derived::kTable);
            if (!text.empty()) table->Fill(text, Derived::kTable.path);
            cached_ = std::move(table);
        }
        return *cached_;
    }

    // A wrapper filled from a text that did not come from the resources (a download); `tableName` names
    // it in errors.
    static Derived FromText(std::string_view text, std::string_view tableName) {
        Derived table;
        if (!text.empty()) table.Fill(text, tableName);
        return table;
    }

    // Tests only: forget the cached table so the next inst() loads it again.
    static void ResetInstanceForTests() { cached_.reset(); }

    // Hooks, hidden (as public members) by wrappers that need them.
    static std::string PrepareText(std::string_view text) { return std::string(text); }
    void AfterLoad() {}

private:
    void Fill(std::string_view text, std::string_view tableName) {
        Derived& self = static_cast<Derived&>(*this);
        list = TableDocument::Parse<Record>(Derived::PrepareText(text), tableName);
        self.AfterLoad();
    }

    static inline std::unique_ptr<Derived> cached_;
};
