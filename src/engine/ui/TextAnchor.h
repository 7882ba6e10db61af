#pragma once
// TextAnchor: where a text sits in its rect, and where a layout group puts its children. The numbering is
// row by row from the upper left (0) to the lower right (8), so column = value % 3 and row = value / 3.
#include "engine/ui/EnumField.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0, 0.5 or 1 across (left to right) and down (top to bottom).
inline float AnchorColumn(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
inline float AnchorRow(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<std::string_view, TextAnchor> kNames[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
};
template <>
struct FieldTraits<TextAnchor> : EnumFieldTraits<TextAnchor> {};

}  // namespace engine
