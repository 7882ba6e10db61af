/*
 * Ties one sound on the current device to the component's life: enabling may start it, disabling
 * and destroying stop it. The only link to the sound is the PlayId in `playing_`, and the device
 * is looked up anew on each call. As ids are unique across devices, one left from an earlier
 * device cannot hit another source's sound.
 */
#include "engine/audio/AudioSource.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<AudioSource>("AudioSource", [](auto& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
});

}  // namespace

void AudioSource::Play() {
    // Comes before the checks, so Play() on a disabled source or one without a clip still ends the
    // old sound.
    Stop();
    if (!IsActiveAndEnabled() || !clip) return;
    AudioDevice& device = AudioDevice::Current();
    // A failed start gives 0, which isPlaying() and Stop() take as no sound.
    playing_ = loop ? device.PlayMusic(clip, true, volume) : device.PlayEffect(clip, volume);
}

void AudioSource::Stop() {
    if (playing_ == 0) return;
    AudioDevice::Current().Stop(playing_);
    playing_ = 0;
}

void AudioSource::Pause() {
    AudioDevice::Current().Pause(playing_);
}

void AudioSource::UnPause() {
    AudioDevice::Current().Resume(playing_);
}

bool AudioSource::isPlaying() const {
    return playing_ != 0 && AudioDevice::Current().IsPlaying(playing_);
}

void AudioSource::SetVolume(float v) {
    // Kept even when nothing sounds, so the next Play() starts at this level.
    volume = v;
    AudioDevice::Current().SetVolume(playing_, v);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::DumpState(DumpWriter& out) const {
    out.Field("clip", clip ? clip->path() : std::string());
    out.Field("isPlaying", isPlaying());
}

}  // namespace engine
