#include "engine/device/AdsSdk.h"

#include "engine/device/RecordingAdsSdk.h"

namespace engine {
namespace {

std::unique_ptr<AdsSdk>& Slot() {
    static std::unique_ptr<AdsSdk> sdk;
    return sdk;
}

}  // namespace

AdsSdk& AdsSdk::Current() {
    if (!Slot()) Slot() = std::make_unique<RecordingAdsSdk>();
    return *Slot();
}

void AdsSdk::SetCurrent(std::unique_ptr<AdsSdk> sdk) {
    // The old SDK's thread is joined while it is still current: a listener running meanwhile that calls
    // Current() reaches the old one (which drops the call), and no event of it comes late.
    if (Slot()) Slot()->Shutdown();
    Slot() = sdk ? std::move(sdk) : std::make_unique<RecordingAdsSdk>();
}

}  // namespace engine
