#pragma once
// A short device vibration. The desktop has none (DesktopVibration does nothing); tests install a
// RecordingVibration to count requests. Thread rule: main thread only.
#include <memory>

namespace engine {

class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void Vibrate() = 0;

    // Never null: a RecordingVibration until the app installs another one; nullptr puts one back.
    static Vibration& Current();
    static void SetCurrent(std::unique_ptr<Vibration> vibration);
};

}  // namespace engine
