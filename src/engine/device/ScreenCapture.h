#pragma once
// Saving what is on screen to a picture file. The renderer owns the pixels, so the desktop backend only
// forwards to a function the app sets once its renderer exists; tests install a RecordingScreenCapture.
// Thread rule: main thread only.
#include <filesystem>
#include <memory>

namespace engine {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Returns false when nothing was written.
    virtual bool Capture(const std::filesystem::path& file) = 0;

    // Never null: a RecordingScreenCapture until the app installs another one; nullptr puts one back.
    static ScreenCapture& Current();
    static void SetCurrent(std::unique_ptr<ScreenCapture> capture);
};

}  // namespace engine
