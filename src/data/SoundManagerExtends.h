#pragma once
// SoundManagerExtends: the bridge to the publisher's Android sound plug-in
// ("com.brisko.gameplugin.BrSoundManager", made with the integer 5 and the current activity). Sounds are
// loaded by name (the plug-in finds "<name>.mp3") and remembered with the id the plug-in gave them; a
// sound the plug-in does not have is reported on the error log. Created on first use (inst()); nothing in
// the game calls it yet. Main thread only.
#include <cstdint>
#include <map>
#include <string>

#include "core/SingerObject.h"
#include "engine/device/JavaClass.h"
#include "engine/device/JavaObject.h"

class SoundManagerExtends : public SingerObject<SoundManagerExtends> {
public:
    static constexpr const char* kPluginClass = "com.brisko.gameplugin.BrSoundManager";

    SoundManagerExtends() { Init(); }

    engine::JavaClass engineActivityClass{engine::AndroidBridge::kPlayerClass};
    engine::JavaObject activityObj;
    engine::JavaObject soundObj;
    std::map<std::string, int32_t> dic;

    // Loads the sound once; later calls with the same name do nothing.
    void ReloadSound(const std::string& soundName);
    void PlaySound(const std::string& soundName, float vol);

private:
    void Init();
    // The plug-in's id for the file, -1 when it has no such sound (or the call did not go through).
    int32_t loadSound(const std::string& soundName);
    void playSound(int32_t soundId, float volume);
    void unloadSound(int32_t soundId);
};
