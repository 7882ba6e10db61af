/*
 * Registers the marker component and its two text fields by name during static initialisation.
 */
#include "ui/window/ZelUIElement.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ZelUIElement>("ZelUIElement", [](auto& t) {
    t.Field("ComponentClassName", &ZelUIElement::ComponentClassName);
    t.Field("ComponentName", &ZelUIElement::ComponentName);
});
}  // namespace
