#pragma once
// TableDocument: the one shape of every data table the game ships or downloads,
//
//   { "list": [ { "key": "start", "cn": "开始", "en": "Start" }, ... ] }
//
// a JSON object whose member "list" holds the records in table order. Record members are matched to the
// record's fields by exact name; unknown members are ignored and absent ones keep the field's default.
//
// A record type names its fields once:
//   struct Language { std::string key, cn, en;
//       static const engine::RecordFields<Language>& Fields(); };
//
// A text that is not such a document (invalid JSON, no object, no "list" array, a record that is not an
// object or has a member of the wrong kind) gives an empty list and one error line naming the table.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/RecordFields.h"
#include "engine/scene/Value.h"

class TableDocument {
public:
    template <class Record>
    static std::vector<Record> Parse(std::string_view text, std::string_view tableName) {
        return Parse<Record>(text, tableName, Record::Fields());
    }

    template <class Record>
    static std::vector<Record> Parse(std::string_view text, std::string_view tableName,
                                     const engine::RecordFields<Record>& fields) {
        std::optional<std::vector<Record>> list = TryParse<Record>(text, tableName, fields);
        return list ? std::move(*list) : std::vector<Record>{};
    }

    // As Parse, but tells a text that is not a table document (none, logged) from an empty table (an
    // empty list): a download that is not a table is a failed download.
    template <class Record>
    static std::optional<std::vector<Record>> TryParse(std::string_view text, std::string_view tableName) {
        return TryParse<Record>(text, tableName, Record::Fields());
    }
    template <class Record>
    static std::optional<std::vector<Record>> TryParse(std::string_view text, std::string_view tableName,
                                                       const engine::RecordFields<Record>& fields) {
        engine::Value rows;
        if (!OpenList(text, tableName, rows)) return std::nullopt;
        std::vector<Record> list(rows.Size());
        std::string error;
        for (size_t i = 0; i < rows.Size(); ++i) {
            if (!fields.Fill(list[i], rows[i], error)) {
                Fail(tableName, "record " + std::to_string(i) + ": " + error);
                return std::nullopt;
            }
        }
        return list;
    }

private:
    // Parses the text and finds its "list" array; false (logged) when the text is not a table document.
    static bool OpenList(std::string_view text, std::string_view tableName, engine::Value& rows);
    static void Fail(std::string_view tableName, const std::string& why);
};
