/*
 * Gathers key and value pairs in call order, repeated keys included, and narrows the accepted
 * argument types to the four that FieldValue holds.
 */
#pragma once
// Collects the few state fields a component reports for the scene dump ("isOpen": false, "index": 7).
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class DumpWriter {
public:
    using FieldValue = std::variant<bool, long long, double, std::string>;

    void Field(std::string key, bool v) { fields_.emplace_back(std::move(key), v); }
    // Without this overload an int would be ambiguous between bool, long long and the
    // floating-point ones.
    void Field(std::string key, int v) { fields_.emplace_back(std::move(key), static_cast<long long>(v)); }
    void Field(std::string key, long long v) { fields_.emplace_back(std::move(key), v); }
    void Field(std::string key, float v) { fields_.emplace_back(std::move(key), static_cast<double>(v)); }
    void Field(std::string key, double v) { fields_.emplace_back(std::move(key), v); }
    void Field(std::string key, std::string v) { fields_.emplace_back(std::move(key), std::move(v)); }
    // Needed for literals: a pointer converts to bool in preference to std::string, so "idle"
    // would be stored as true. v must not be null.
    void Field(std::string key, const char* v) { fields_.emplace_back(std::move(key), std::string(v)); }

    const std::vector<std::pair<std::string, FieldValue>>& fields() const { return fields_; }
    void Clear() { fields_.clear(); }

private:
    std::vector<std::pair<std::string, FieldValue>> fields_;
};

}  // namespace engine
