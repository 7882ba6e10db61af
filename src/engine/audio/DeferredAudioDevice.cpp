/*
 * Stands in for an SDL device that is created by the first play request. Only the two DoPlay
 * functions go through Device() and can open it; the control calls act on a device that is already
 * there and otherwise do nothing. Ids come straight from the inner device, so they need no
 * translation.
 */
#include "engine/audio/DeferredAudioDevice.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {

SdlAudioDevice* DeferredAudioDevice::Device() {
    // `failed_` keeps a failed opening from being tried and logged again for every later sound.
    if (device_ || failed_) return device_.get();
    std::string error;
    device_ = SdlAudioDevice::Open(headless_, &error);
    if (!device_) {
        failed_ = true;
        Log::Error("audio: no sound device (" + error + "), playing silently");
    }
    return device_.get();
}

void DeferredAudioDevice::Stop(PlayId id) {
    if (device_) device_->Stop(id);
}

void DeferredAudioDevice::Pause(PlayId id) {
    if (device_) device_->Pause(id);
}

void DeferredAudioDevice::Resume(PlayId id) {
    if (device_) device_->Resume(id);
}

void DeferredAudioDevice::SetVolume(PlayId id, float volume) {
    if (device_) device_->SetVolume(id, volume);
}

void DeferredAudioDevice::StopAll() {
    if (device_) device_->StopAll();
}

// The clip is this device's; the SDL device plays its own of the same path.
PlayId DeferredAudioDevice::DoPlayEffect(const AudioClip& clip, float volume) {
    SdlAudioDevice* d = Device();
    // A path the inner device cannot load gives a null clip, which its PlayEffect() answers with
    // 0.
    return d ? d->PlayEffect(d->LoadClip(clip.path()), volume) : 0;
}

PlayId DeferredAudioDevice::DoPlayMusic(const AudioClip& clip, bool loop, float volume) {
    SdlAudioDevice* d = Device();
    return d ? d->PlayMusic(d->LoadClip(clip.path()), loop, volume) : 0;
}

}  // namespace engine
