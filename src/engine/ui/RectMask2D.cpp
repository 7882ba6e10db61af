/*
 * Registers RectMask2D under its name, with no fields of its own.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {
const bool kRegistered = RegisterComponent<RectMask2D>("RectMask2D");
}  // namespace
}  // namespace engine
