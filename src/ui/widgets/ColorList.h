#pragma once
// ColorList: a list of colours set in an object template, read by index.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

class ColorList : public engine::Component {
public:
    std::vector<engine::Color> colors;

    // The colour at `index`; the all-zero colour (transparent black) outside the list.
    engine::Color GetColor(int index) const;
};
