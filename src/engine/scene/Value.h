#pragma once
// Value: a read-only view of parsed JSON for code outside the engine, which never sees the JSON library.
// A missing member or an out-of-range index reads as a null Value; the typed readers return the given
// default when the value is absent or of another kind, and the Is* tests tell which it is.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Value {
public:
    Value();  // null
    // Parses text within JsonLimits (size, nesting); on failure returns nothing and, when error is given,
    // a one-line reason.
    static std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);
    // The same, always parsing here (Parse first looks for the text among those parsed ahead: ValueAhead).
    static std::optional<Value> ParseHere(std::string_view text, std::string* error = nullptr);

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;
    // A number a float holds as a finite value (JSON's 1e999 reads as infinity; no field may hold that).
    bool IsFiniteFloat() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;
    const char* KindName() const;

    bool AsBool(bool def = false) const;
    int64_t AsInt(int64_t def = 0) const;
    double AsDouble(double def = 0) const;
    float AsFloat(float def = 0) const { return static_cast<float>(AsDouble(def)); }
    std::string AsString(std::string def = {}) const;

    size_t Size() const;  // elements of an array, members of an object, else 0
    Value operator[](size_t index) const;
    Value operator[](std::string_view key) const;
    bool Has(std::string_view key) const;
    std::vector<std::string> Keys() const;

    std::string Dump(int indent = -1) const;

    // Internal: the JSON node this view points at and the document that owns it.
    struct Doc;
    Value(std::shared_ptr<const Doc> doc, const void* node);
    const void* RawNode() const { return node_; }

private:
    std::shared_ptr<const Doc> doc_;
    const void* node_ = nullptr;
};

}  // namespace engine
