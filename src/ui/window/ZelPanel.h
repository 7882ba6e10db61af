#pragma once
// ZelPanel: marks a window's content panel, the part that window transitions slide in. It has no state.
#include "engine/scene/Component.h"

class ZelPanel : public engine::Component {};
