/*
 * Parses JSON text into one heap document and hands out light views of it, each holding a shared
 * pointer to the whole document and an untyped pointer to one node. Parse asks ValueAhead for a
 * finished result first and otherwise parses here. Indexing gives another view into the same
 * document, or a null one on a miss, so chained lookups need no checks between steps. The tests
 * and readers go through one helper that treats a missing node as JSON null.
 */
#include "engine/scene/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonLimits.h"
#include "engine/log/Excerpt.h"
#include "engine/scene/ValueAhead.h"

namespace engine {

using json = nlohmann::json;

struct Value::Doc {
    json root;
};

namespace {
const json& J(const void* p) {
    static const json null;
    return p ? *static_cast<const json*>(p) : null;
}
}  // namespace

Value::Value() = default;
Value::Value(std::shared_ptr<const Doc> doc, const void* node) : doc_(std::move(doc)), node_(node) {}

std::optional<Value> Value::Parse(std::string_view text, std::string* error) {
    if (auto ahead = ValueAhead::Take(text, error)) return std::move(*ahead);  // parsed while SDL started
    return ParseHere(text, error);
}

std::optional<Value> Value::ParseHere(std::string_view text, std::string* error) {
    // The limits are checked before the parser sees the text, so input beyond them is refused
    // without building a document.
    if (std::string why = JsonLimits::Check(text); !why.empty()) {
        if (error) *error = why;
        return std::nullopt;
    }
    auto doc = std::make_shared<Doc>();
    try {
        doc->root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // The parser's message quotes the last token read, which may be a whole long string.
        if (error) *error = Excerpt(e.what(), 160);
        return std::nullopt;
    }
    // Taken before doc is moved from; the address stays good because the move hands over ownership
    // and leaves the Doc where it is.
    const void* node = &doc->root;
    return Value(std::move(doc), node);
}

bool Value::IsNull() const {
    return J(node_).is_null();
}
bool Value::IsBool() const {
    return J(node_).is_boolean();
}
bool Value::IsNumber() const {
    return J(node_).is_number();
}
namespace {
// Doubles that convert to int64_t without undefined behaviour.
bool FitsInt64(double d) {
    // The upper bound is exclusive because 2^63 is one more than INT64_MAX, while -2^63 is
    // INT64_MIN itself.
    return std::isfinite(d) && d >= -0x1p63 && d < 0x1p63;
}
}  // namespace

bool Value::IsInteger() const {
    const json& j = J(node_);
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX);
    if (j.is_number_integer()) return true;
    if (j.is_number_float()) {
        double d = j.get<double>();
        return FitsInt64(d) && d == std::trunc(d);
    }
    return false;
}
bool Value::IsFiniteFloat() const {
    const json& j = J(node_);
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // 1e39 is finite as a double but above the float maximum of about 3.4e38, so it is refused.
    return std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max());
}
bool Value::IsString() const {
    return J(node_).is_string();
}
bool Value::IsArray() const {
    return J(node_).is_array();
}
bool Value::IsObject() const {
    return J(node_).is_object();
}
const char* Value::KindName() const {
    return J(node_).type_name();
}

bool Value::AsBool(bool def) const {
    const json& j = J(node_);
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number()) return j.get<double>() != 0;
    return def;
}
int64_t Value::AsInt(int64_t def) const {
    const json& j = J(node_);
    // This test comes first because is_number_integer is also true for unsigned numbers; values
    // above INT64_MAX stop there instead of wrapping to negative.
    if (j.is_number_unsigned()) return static_cast<int64_t>(std::min<uint64_t>(j.get<uint64_t>(), INT64_MAX));
    if (j.is_number_integer()) return j.get<int64_t>();
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (std::isnan(d)) return def;
        // Truncates toward zero, so 2.9 gives 2; out of range, 1e300 gives INT64_MAX and -1e300
        // gives INT64_MIN.
        return FitsInt64(d) ? static_cast<int64_t>(d) : (d < 0 ? INT64_MIN : INT64_MAX);
    }
    if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
    return def;
}
double Value::AsDouble(double def) const {
    const json& j = J(node_);
    return j.is_number() ? j.get<double>() : def;
}
std::string Value::AsString(std::string def) const {
    const json& j = J(node_);
    return j.is_string() ? j.get<std::string>() : def;
}

size_t Value::Size() const {
    const json& j = J(node_);
    return j.is_array() || j.is_object() ? j.size() : 0;
}
Value Value::operator[](size_t index) const {
    const json& j = J(node_);
    if (!j.is_array() || index >= j.size()) return Value();
    return Value(doc_, &j[index]);
}
Value Value::operator[](std::string_view key) const {
    const json& j = J(node_);
    if (!j.is_object()) return Value();
    auto it = j.find(key);
    if (it == j.end()) return Value();
    // The new view shares ownership of the document, so it stays usable after the parent view is
    // gone.
    return Value(doc_, &*it);
}
bool Value::Has(std::string_view key) const {
    const json& j = J(node_);
    return j.is_object() && j.contains(key);
}
std::vector<std::string> Value::Keys() const {
    std::vector<std::string> keys;
    const json& j = J(node_);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}
std::string Value::Dump(int indent) const {
    // With the replace handler, invalid UTF-8 becomes the replacement character instead of raising
    // an exception.
    return J(node_).dump(indent, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
