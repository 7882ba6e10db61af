/*
 * Registers the marker component by name; its empty builder adds no fields.
 */
#include "engine/ui/FocusStart.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<FocusStart>("FocusStart", [](auto&) {});

}  // namespace
}  // namespace engine
