/*
 * Registers colors as a template field and checks both ends of an index, so -1 or size() never
 * reaches the vector.
 */
#include "ui/widgets/ColorList.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered =
    engine::RegisterComponent<ColorList>("ColorList", [](auto& t) { t.Field("colors", &ColorList::colors); });
}  // namespace

engine::Color ColorList::GetColor(int index) const {
    if (index < 0 || index >= static_cast<int>(colors.size())) return {0, 0, 0, 0};
    return colors[index];
}
