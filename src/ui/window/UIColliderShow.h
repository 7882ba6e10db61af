#pragma once
// UIColliderShow: an authoring aid that outlines the UI graphics taking pointer events in an editor's
// scene view. The game has no such view, so it draws nothing; templates may keep it.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

class UIColliderShow : public engine::Component {
public:
    std::array<engine::Vec3, 4> poses{};  // scratch: one rectangle's corners
};
