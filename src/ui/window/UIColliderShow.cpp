/*
 * Registers the component by name and lists no fields for it.
 */
#include "ui/window/UIColliderShow.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::RegisterComponent<UIColliderShow>("UIColliderShow");
}
