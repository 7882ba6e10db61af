/*
 * Forwards a capture to the installed function and returns its result; the empty check avoids
 * std::function's bad_function_call exception.
 */
#include "engine/device/DesktopScreenCapture.h"

#include "engine/log/Log.h"

namespace engine {

bool DesktopScreenCapture::Capture(const std::filesystem::path& file) {
    if (!capture_) {
        Log::Warning("screen capture of \"" + file.string() + "\" asked for before the renderer was ready");
        return false;
    }
    return capture_(file);
}

}  // namespace engine
