#pragma once
// UtilsNumber: short texts for large numbers ("25K").
#include <cstdint>
#include <string>

class UtilsNumber {
public:
    // Up to 1000 in full; above it the whole thousands with a K (1999 gives "1K").
    static std::string GetFormatNumber(int32_t number) {
        if (number <= 1000) return std::to_string(number);
        return std::to_string(number / 1000) + "K";
    }
};
