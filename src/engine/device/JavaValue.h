#pragma once
// Values that cross the Android Java bridge: arguments, static fields and call results.
//
// A JavaValue is none (Java null or void), an int, a bool, a float, a string, or a handle to a Java object
// that lives in the bridge backend. JavaResult pairs a value with an error text; an empty error means the
// call went through. The bridge never throws: a missing class or method, a null object or a wrong argument
// comes back as a result with an error, for the caller to log.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// An object living in the bridge backend; id 0 is null. Ids are unique across backends, so a handle from a
// replaced backend is never mistaken for another object.
struct JavaObjectHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const JavaObjectHandle&) const = default;
};

using JavaValue = std::variant<std::monostate, int, bool, float, std::string, JavaObjectHandle>;
using JavaArgs = std::vector<JavaValue>;

// Explicit overloads so a string literal never turns into a bool and a double becomes a Java float.
inline JavaValue ToJavaValue(int v) {
    return v;
}
inline JavaValue ToJavaValue(bool v) {
    return v;
}
inline JavaValue ToJavaValue(float v) {
    return v;
}
inline JavaValue ToJavaValue(double v) {
    return static_cast<float>(v);
}
inline JavaValue ToJavaValue(const char* v) {
    return std::string(v ? v : "");
}
inline JavaValue ToJavaValue(std::string_view v) {
    return std::string(v);
}
inline JavaValue ToJavaValue(const std::string& v) {
    return v;
}
inline JavaValue ToJavaValue(JavaObjectHandle v) {
    return v;
}
inline JavaValue ToJavaValue(std::nullptr_t) {
    return std::monostate{};
}
inline JavaValue ToJavaValue(const JavaValue& v) {
    return v;
}

// For logs and recorded calls: 5, true, 0.5, "text", object#3, null.
std::string JavaValueText(const JavaValue& v);

// The value as T when it holds exactly that type.
template <typename T>
std::optional<T> JavaValueAs(const JavaValue& v) {
    if (const T* p = std::get_if<T>(&v)) return *p;
    return std::nullopt;
}

struct JavaResult {
    JavaValue value;
    std::string error;

    bool Ok() const { return error.empty(); }
    static JavaResult Fail(std::string why) { return {std::monostate{}, std::move(why)}; }
};

}  // namespace engine
