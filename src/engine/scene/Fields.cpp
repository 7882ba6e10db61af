/*
 * Resolves node paths for reference fields and parses number lists and colours from JSON values. A
 * false return means the value has the wrong form.
 */
#include "engine/scene/Fields.h"

#include <cctype>
#include <cstdlib>

#include "engine/scene/Node.h"

namespace engine {

Node* FieldReadContext::ResolvePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return templateRoot ? templateRoot->Find(path.substr(1)) : nullptr;
    return owner ? owner->Find(path) : nullptr;
}

namespace detail {

// A bare number passes only when minCount is 1 or less. Elements beyond the array's length keep
// the caller's values, so [1, 2] read into a Vec3 leaves z alone.
bool ReadFloats(const Value& v, float* out, int minCount, int maxCount) {
    if (v.IsFiniteFloat() && minCount <= 1) {
        out[0] = v.AsFloat();
        return true;
    }
    if (!v.IsArray()) return false;
    int n = static_cast<int>(v.Size());
    if (n < minCount || n > maxCount) return false;
    for (int i = 0; i < n; ++i) {
        if (!v[i].IsFiniteFloat()) return false;
        out[i] = v[i].AsFloat();
    }
    return true;
}

bool ReadColor(const Value& v, Color& out) {
    if (v.IsString()) {
        std::string s = v.AsString();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        // Checked first because strtol would quietly stop at a bad digit.
        for (size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        // "#FF8000" gives 1, 128/255 (about 0.502), 0 and alpha 1.
        auto byte = [&](size_t at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return true;
    }
    float f[4] = {out.r, out.g, out.b, 1.0f};
    if (!ReadFloats(v, f, 3, 4)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

}  // namespace detail
}  // namespace engine
