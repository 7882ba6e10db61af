/*
 * Registers the Tinsu component by name, with no fields to load.
 */
#include "core/Tinsu.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::RegisterComponent<Tinsu>("Tinsu", [](auto&) {});
}  // namespace
