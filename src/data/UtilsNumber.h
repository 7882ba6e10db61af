#pragma once
// UtilsNumber: short texts for large numbers ("25K"), and 32-bit sums that stop at the ends of the range.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

class UtilsNumber {
public:
    // Up to 1000 in full; above it the whole thousands with a K (1999 gives "1K").
    static std::string GetFormatNumber(int32_t number) {
        if (number <= 1000) return std::to_string(number);
        return std::to_string(number / 1000) + "K";
    }

    // A wider value brought into the 32-bit range at its nearest end, so a balance or a score never wraps.
    static int32_t ClampToInt32(int64_t value) {
        constexpr int64_t lo = std::numeric_limits<int32_t>::min();
        constexpr int64_t hi = std::numeric_limits<int32_t>::max();
        return static_cast<int32_t>(std::clamp(value, lo, hi));
    }
    static int32_t SaturatingAdd(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) + b); }
};
