#pragma once
// ShakeManager: the vibration switch (stored under "<product name>_IsOpenShake", 1 on, absent means on) and
// the one call that vibrates the device. The entry calls Init() at start-up; nothing in the game shakes
// yet. Main thread only.
#include <string>

#include "core/SingerObject.h"

class ShakeManager : public SingerObject<ShakeManager> {
public:
    bool isOpenShake = true;

    void Init();
    // One vibration of the device's default length, when the switch is on.
    void Shake();

    bool IsOpenShake() const { return isOpenShake; }
    void IsOpenShake(bool value);

    static std::string ShakeKey();
};
