/*
 * Turns a recorded view intent into a real browser launch: OnStartActivity picks out the view
 * action, OpenWebLink checks the scheme, and opener_ does the opening.
 */
#include "engine/device/DesktopAndroidBridge.h"

#include <SDL.h>

#include "engine/log/Log.h"
#include "engine/net/Url.h"

namespace engine {

DesktopAndroidBridge::DesktopAndroidBridge()
    : opener_([](const std::string& url) {
          // SDL_OpenURL returns 0 on success, so the result is turned into a bool here.
          if (SDL_OpenURL(url.c_str()) == 0) return true;
          Log::Warning("could not open \"" + url + "\": " + SDL_GetError());
          return false;
      }) {}

bool DesktopAndroidBridge::OpenWebLink(const std::string& url) {
    if (!Url::IsWeb(url)) {
        Log::Info("android bridge: not opening \"" + url +
                  "\" on the desktop (only http and https links are)");
        return false;
    }
    // An empty opener gives false; calling an empty std::function would throw.
    return opener_ && opener_(url);
}

void DesktopAndroidBridge::OnStartActivity(const StartedIntent& intent) {
    if (intent.action != kActionView) {
        Log::Info("android bridge: startActivity " + intent.action + " has no desktop stand-in");
        return;
    }
    OpenWebLink(intent.data);
}

}  // namespace engine
