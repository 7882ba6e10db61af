/*
 * Keeps the one installed device in a slot and runs the steps shared by all backends before a
 * sound starts. PlayEffect() and PlayMusic() swap the clip for this device's own copy, clamp the
 * volume and hand both to the backend's DoPlay functions. Installing a device empties the slot
 * before filling it, and an empty slot gets a silent device when Current() is asked.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/audio/DeferredAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

// Plain counters without locking, shared by all devices. Both start at 1, so a PlayId of 0 stays
// free to mean that nothing was started.
uint64_t g_nextSerial = 1;
PlayId g_nextPlay = 1;

}  // namespace

AudioDevice::AudioDevice() : serial_(g_nextSerial++) {}

PlayId AudioDevice::NextPlayId() {
    return g_nextPlay++;
}

float AudioDevice::ClampVolume(float volume) {
    // NaN is caught first because std::clamp only compares, and every comparison with NaN is
    // false, so it would come through unchanged. Otherwise 1.7 becomes 1 and -0.2 becomes 0.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

AudioClipPtr AudioDevice::LoadClip(std::string_view path) {
    std::string key(path);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    auto file = Resources::Find(path, {".ogg", ".wav", ".mp3"});
    // A miss is not cached, so the next call for the same path searches again.
    if (!file) return nullptr;
    auto clip = std::make_shared<const AudioClip>(key, *file, serial_, nextClipId_++);
    clips_.emplace(std::move(key), clip);
    return clip;
}

AudioClipPtr AudioDevice::Own(const AudioClipPtr& clip) {
    if (!clip) return nullptr;
    // Clip ids restart at 1 in each device, so the id alone cannot tell whose clip it is; the
    // serial can. A clip kept from before a device change is loaded again here.
    if (clip->deviceSerial() == serial_) return clip;
    return LoadClip(clip->path());
}

PlayId AudioDevice::PlayEffect(const AudioClipPtr& clip, float volume) {
    AudioClipPtr own = Own(clip);
    return own ? DoPlayEffect(*own, ClampVolume(volume)) : 0;
}

PlayId AudioDevice::PlayMusic(const AudioClipPtr& clip, bool loop, float volume) {
    AudioClipPtr own = Own(clip);
    return own ? DoPlayMusic(*own, loop, ClampVolume(volume)) : 0;
}

AudioDevice& AudioDevice::Current() {
    if (!Slot()) Slot() = std::make_unique<SilentAudioDevice>();
    return *Slot();
}

void AudioDevice::SetCurrent(std::unique_ptr<AudioDevice> device) {
    Slot().reset();  // the old device closes before a new one may open the hardware
    Slot() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

bool AudioDevice::OpenDefault(bool headless) {
    Slot().reset();
    std::string error;
    if (auto sdl = SdlAudioDevice::Open(headless, &error)) {
        Slot() = std::move(sdl);
        return true;
    }
    Log::Error("audio: no sound device (" + error + "), playing silently");
    Slot() = std::make_unique<SilentAudioDevice>();
    return false;
}

void AudioDevice::OpenOnFirstSound(bool headless) {
    Slot().reset();
    Slot() = std::make_unique<DeferredAudioDevice>(headless);
}

bool FieldTraits<AudioClipPtr, void>::Read(const Value& v, AudioClipPtr& m, FieldReadContext&) {
    if (v.IsNull()) {
        m.reset();
        return true;
    }
    if (!v.IsString()) return false;
    m = AudioDevice::Current().LoadClip(v.AsString());
    if (!m) Log::Error("audio clip \"" + v.AsString() + "\" not found");
    // A missing clip still counts as read and leaves the field null, which plays nothing. Only a
    // value that is neither null nor a string is refused.
    return true;
}

}  // namespace engine
