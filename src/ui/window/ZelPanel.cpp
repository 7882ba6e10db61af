/*
 * Registers ZelPanel under its name, with no fields to set.
 */
#include "ui/window/ZelPanel.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ZelPanel>("ZelPanel");
}
