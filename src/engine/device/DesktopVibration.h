#pragma once
// A desktop has nothing to shake: requests are accepted and dropped.
#include "engine/device/Vibration.h"

namespace engine {

class DesktopVibration : public Vibration {
public:
    void Vibrate() override {}
};

}  // namespace engine
