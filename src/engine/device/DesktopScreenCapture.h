#pragma once
// Screen capture through the function the app hands over from its renderer. Without one, a capture logs a
// warning and fails.
#include <functional>

#include "engine/device/ScreenCapture.h"

namespace engine {

class DesktopScreenCapture : public ScreenCapture {
public:
    using CaptureFunction = std::function<bool(const std::filesystem::path& file)>;

    explicit DesktopScreenCapture(CaptureFunction capture = {}) : capture_(std::move(capture)) {}
    void SetCaptureFunction(CaptureFunction capture) { capture_ = std::move(capture); }
    bool Capture(const std::filesystem::path& file) override;

private:
    CaptureFunction capture_;
};

}  // namespace engine
