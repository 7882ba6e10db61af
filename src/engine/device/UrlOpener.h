#pragma once
// Opening a link the way the engine does on Android: a view intent for the link, started from the current
// activity as a new task, through the Android bridge (on the desktop its stand-in records it and opens
// web links in the browser; other schemes are only logged). Failures of the bridge are logged; false when
// the request did not reach startActivity. Main thread only.
#include <string>

namespace engine {

class UrlOpener {
public:
    static bool Open(const std::string& url);
};

}  // namespace engine
