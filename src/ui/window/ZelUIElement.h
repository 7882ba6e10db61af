#pragma once
// ZelUIElement: an authoring marker naming the component class and field under which a child node is
// bound by a generated window base. Nothing reads it while the game runs.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeName.h"

class ZelUIElement : public engine::Component {
public:
    std::string ComponentClassName = engine::TypeNameOf<engine::Node>();
    std::string ComponentName;
};
