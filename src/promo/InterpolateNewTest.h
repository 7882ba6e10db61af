#pragma once
// InterpolateNewTest: for test scenes: on its first frame it starts the Google Play catalogue download for
// the wrap's current app id, as the entry would.
#include "engine/scene/Component.h"

class InterpolateNewTest : public engine::Component {
protected:
    void Start() override;
};
