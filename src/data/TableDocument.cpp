/*
 * Checks a table text step by step, from JSON to object to "list" array, and logs the first check
 * that fails.
 */
#include "data/TableDocument.h"

#include <optional>

bool TableDocument::OpenList(std::string_view text, std::string_view tableName, engine::Value& rows) {
    std::string error;
    std::optional<engine::Value> doc = engine::Value::Parse(text, &error);
    if (!doc) {
        Fail(tableName, "not JSON: " + error);
        return false;
    }
    if (!doc->IsObject()) {
        Fail(tableName, std::string("expected an object with a \"list\", got ") + doc->KindName());
        return false;
    }
    // Assigned before it is checked, so after a false return `rows` may hold a value that is not
    // an array and must be ignored, as TryParse does.
    rows = (*doc)["list"];
    if (!rows.IsArray()) {
        Fail(tableName, rows.IsNull() ? std::string("no \"list\" member")
                                      : std::string("\"list\" is not an array but ") + rows.KindName());
        return false;
    }
    return true;
}

void TableDocument::Fail(std::string_view tableName, const std::string& why) {
    engine::Log::Error("table \"" + std::string(tableName) + "\" not loaded: " + why);
}
