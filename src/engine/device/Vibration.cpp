/*
 * Owns the current vibration backend in a function-local static slot, filled on first use.
 * Replacing it through SetCurrent ends the life of references from Current.
 */
#include "engine/device/Vibration.h"

#include "engine/device/RecordingVibration.h"

namespace engine {
namespace {

std::unique_ptr<Vibration>& Slot() {
    static std::unique_ptr<Vibration> v;
    return v;
}

}  // namespace

Vibration& Vibration::Current() {
    if (!Slot()) Slot() = std::make_unique<RecordingVibration>();
    return *Slot();
}

void Vibration::SetCurrent(std::unique_ptr<Vibration> vibration) {
    Slot() = vibration ? std::move(vibration) : std::make_unique<RecordingVibration>();
}

}  // namespace engine
