#pragma once
// Tinsu: a component of the first scene that does nothing; it marks the scene as this game's.
#include "engine/scene/Component.h"

class Tinsu : public engine::Component {};
