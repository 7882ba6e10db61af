/*
 * Keeps the current capture backend in one function-local static slot, filled on first use.
 * SetCurrent destroys the previous object, so a reference from Current must not be held across it.
 */
#include "engine/device/ScreenCapture.h"

#include "engine/device/RecordingScreenCapture.h"

namespace engine {
namespace {

std::unique_ptr<ScreenCapture>& Slot() {
    static std::unique_ptr<ScreenCapture> c;
    return c;
}

}  // namespace

ScreenCapture& ScreenCapture::Current() {
    if (!Slot()) Slot() = std::make_unique<RecordingScreenCapture>();
    return *Slot();
}

void ScreenCapture::SetCurrent(std::unique_ptr<ScreenCapture> capture) {
    Slot() = capture ? std::move(capture) : std::make_unique<RecordingScreenCapture>();
}

}  // namespace engine
