#pragma once
// The Android bridge on the desktop: the recording stand-in, plus what a phone would visibly do with a
// view intent. A view intent whose data is an http(s) link opens in the browser (SDL_OpenURL, no shell);
// any other link (market:, taptap:, intent:) is only logged, because there is no store app to take it and
// handing unknown schemes to the OS would run whatever handler it has for them.
#include <functional>
#include <string>

#include "engine/device/RecordingAndroidBridge.h"

namespace engine {

class DesktopAndroidBridge : public RecordingAndroidBridge {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    // The default opener is SDL_OpenURL; tests pass their own.
    DesktopAndroidBridge();
    explicit DesktopAndroidBridge(UrlOpener opener) : opener_(std::move(opener)) {}

    // Opens a web link with the opener; refuses (logs, returns false) anything that is not http(s).
    bool OpenWebLink(const std::string& url);

protected:
    void OnStartActivity(const StartedIntent& intent) override;

private:
    UrlOpener opener_;
};

}  // namespace engine
