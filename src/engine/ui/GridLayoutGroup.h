#pragma once
// GridLayoutGroup: children in cells of `cellSize`, `spacing` apart. `startAxis` Horizontal fills rows
// first, Vertical columns first; `startCorner` is the corner of the first cell. `constraint` fixes the
// number of columns or rows (`constraintCount`); Flexible fits as many columns as the width allows. The
// block of used cells is placed by `childAlignment` inside the padding. Children are resized to the cell.
#include "engine/ui/EnumField.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    // Columns and rows the present children take (at least 1 each).
    void CellCounts(int count, int& columns, int& rows) const;

protected:
    void Arrange(const std::vector<Node*>& children) override;
    size_t SettingsHash() const override;
};

template <>
struct EnumNames<GridLayoutGroup::Corner> {
    static constexpr std::pair<std::string_view, GridLayoutGroup::Corner> kNames[] = {
        {"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
        {"UpperRight", GridLayoutGroup::Corner::UpperRight},
        {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
        {"LowerRight", GridLayoutGroup::Corner::LowerRight},
    };
};
template <>
struct FieldTraits<GridLayoutGroup::Corner> : EnumFieldTraits<GridLayoutGroup::Corner> {};
template <>
struct EnumNames<GridLayoutGroup::Axis> {
    static constexpr std::pair<std::string_view, GridLayoutGroup::Axis> kNames[] = {
        {"Horizontal", GridLayoutGroup::Axis::Horizontal},
        {"Vertical", GridLayoutGroup::Axis::Vertical},
    };
};
template <>
struct FieldTraits<GridLayoutGroup::Axis> : EnumFieldTraits<GridLayoutGroup::Axis> {};
template <>
struct EnumNames<GridLayoutGroup::Constraint> {
    static constexpr std::pair<std::string_view, GridLayoutGroup::Constraint> kNames[] = {
        {"Flexible", GridLayoutGroup::Constraint::Flexible},
        {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
        {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount},
    };
};
template <>
struct FieldTraits<GridLayoutGroup::Constraint> : EnumFieldTraits<GridLayoutGroup::Constraint> {};

}  // namespace engine
