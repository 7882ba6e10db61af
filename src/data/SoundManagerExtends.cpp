/*
 * Forwards sound calls to a Java plug-in object and maps each loaded name to its id. ReloadSound
 * must succeed for a name before PlaySound can play it, as PlaySound only looks in `dic` and does
 * not load.
 */
#include "data/SoundManagerExtends.h"

#include "engine/device/JavaValue.h"
#include "engine/log/Log.h"

namespace {

const std::string kNotFound = "找不到对应音频,soundName=";

}  // namespace

void SoundManagerExtends::Init() {
    engineActivityClass = engine::JavaClass(engine::AndroidBridge::kPlayerClass);
    activityObj = engineActivityClass.GetStatic<engine::JavaObject>(engine::AndroidBridge::kCurrentActivity);
    // The constructor takes the activity, so the player class and its current activity have to be
    // fetched first.
    soundObj = engine::JavaObject(kPluginClass, 5, activityObj);
    if (!soundObj) engine::Log::Error("SoundManagerExtends: no sound plug-in: " + soundObj.Error());
    dic.clear();
}

int32_t SoundManagerExtends::loadSound(const std::string& soundName) {
    engine::JavaResult r = soundObj.Call("loadSound", soundName);
    auto id = engine::JavaValueAs<int>(r.value);
    // A call that failed, or came back without an id, has loaded nothing.
    return r.Ok() && id ? *id : -1;
}

void SoundManagerExtends::playSound(int32_t soundId, float volume) {
    soundObj.Call("playSound", soundId, volume);
}

void SoundManagerExtends::unloadSound(int32_t soundId) {
    soundObj.Call("unloadSound", soundId);
}

void SoundManagerExtends::ReloadSound(const std::string& soundName) {
    if (dic.count(soundName)) return;
    // The suffix goes to the plug-in only: "click" loads "click.mp3" but is stored as "click", the
    // name PlaySound looks up.
    int32_t id = loadSound(soundName + ".mp3");
    if (id == -1) {
        engine::Log::Error(kNotFound + soundName);
        // Nothing is stored on failure, so a later call with this name tries again.
        return;
    }
    dic[soundName] = id;
}

void SoundManagerExtends::PlaySound(const std::string& soundName, float vol) {
    auto it = dic.find(soundName);
    if (it == dic.end()) {
        engine::Log::Error(kNotFound + soundName);
        return;
    }
    playSound(it->second, vol);
}
