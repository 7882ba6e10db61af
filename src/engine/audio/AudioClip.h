#pragma once
// AudioClip: a sound found at a resource path ("sound/2" is resources/sound/2.ogg, .wav or .mp3). Clips come
// from AudioDevice::LoadClip, which caches one per path; game code holds them as AudioClipPtr and hands them
// to an AudioSource or the device. A clip is only a name for the sound: the device that plays it decodes
// the file on first use (the SDL device plays Ogg Vorbis and WAV, told apart by their content; any other
// file is one error line and silence) and keeps the samples, so a clip stays valid when the device is
// replaced (the new device loads the same path again).
//
// In object templates a clip field is the resource path text ("ac": "sound/1"); null leaves it empty, and
// a path with no sound behind it leaves it empty with one error line.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/Fields.h"

namespace engine {

class AudioClip {
public:
    AudioClip(std::string path, std::filesystem::path file, uint64_t deviceSerial, int id)
        : path_(std::move(path)), file_(std::move(file)), deviceSerial_(deviceSerial), id_(id) {}

    // The resource path it was loaded by.
    const std::string& path() const { return path_; }
    // The file on disk.
    const std::filesystem::path& file() const { return file_; }
    // Which device loaded it and its number there (used by the devices only).
    uint64_t deviceSerial() const { return deviceSerial_; }
    int id() const { return id_; }

private:
    std::string path_;
    std::filesystem::path file_;
    uint64_t deviceSerial_ = 0;
    int id_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

template <>
struct FieldTraits<AudioClipPtr, void> {
    static bool Read(const Value& v, AudioClipPtr& m, FieldReadContext& ctx);
    static void Copy(const AudioClipPtr& s, AudioClipPtr& d, const CloneContext&) { d = s; }
};

}  // namespace engine
