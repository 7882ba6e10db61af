/*
 * Holds the current bridge in a function-local static, created on first use, so Current has a
 * backend to return even before SetCurrent is called.
 */
#include "engine/device/AndroidBridge.h"

#include <atomic>

#include "engine/device/RecordingAndroidBridge.h"

namespace engine {
namespace {

std::unique_ptr<AndroidBridge>& Slot() {
    static std::unique_ptr<AndroidBridge> bridge;
    return bridge;
}

}  // namespace

AndroidBridge& AndroidBridge::Current() {
    if (!Slot()) Slot() = std::make_unique<RecordingAndroidBridge>();
    return *Slot();
}

void AndroidBridge::SetCurrent(std::unique_ptr<AndroidBridge> bridge) {
    Slot() = bridge ? std::move(bridge) : std::make_unique<RecordingAndroidBridge>();
}

JavaObjectHandle AndroidBridge::NextHandle() {
    // Not reset by SetCurrent: if the old backend drew 1 to 3, the new one starts at 4, so stale
    // handles match nothing.
    static std::atomic<int> next{1};
    return JavaObjectHandle{next++};
}

}  // namespace engine
