#pragma once
// Counts vibration requests for tests.
#include "engine/device/Vibration.h"

namespace engine {

class RecordingVibration : public Vibration {
public:
    void Vibrate() override { ++count_; }
    int Count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace engine
