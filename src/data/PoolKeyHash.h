#pragma once
// PoolKeyHash: a transparent string hash, so pool maps keyed by std::string are searched with a
// string_view without building a key string on every call.
#include <cstddef>
#include <functional>
#include <string_view>

struct PoolKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
