#pragma once
// FocusStart: marks where the keyboard focus starts on a screen: the first arrow press lands on the marked
// object nearest the top left (the first category on the menu, the first card of a board, "next" on the
// level-pass window) rather than on whatever sits highest (a header button). Put it on the node that takes
// the click; it has no fields and does nothing else (FocusNavigator looks for it).
#include "engine/scene/Component.h"

namespace engine {

class FocusStart : public Component {};

}  // namespace engine
