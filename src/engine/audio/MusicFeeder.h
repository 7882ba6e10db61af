#pragma once
// MusicFeeder: the music thread. It sleeps until woken, then decodes the current track until its ring is
// full (MusicStream::Fill), so the audio callback never decodes, reads files or allocates. The callback
// wakes it (Wake(), lock-free) when the ring is half empty: a few times a second while music plays, never
// while none does.
//
// SetTrack() on the main thread; the track it replaces is no longer touched once it returns.
#include <atomic>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>

#include "engine/audio/MusicStream.h"

namespace engine {

class MusicFeeder {
public:
    MusicFeeder();
    ~MusicFeeder();
    MusicFeeder(const MusicFeeder&) = delete;
    MusicFeeder& operator=(const MusicFeeder&) = delete;

    // The track to keep filled (null: none); waits for a fill of the old one in progress.
    void SetTrack(std::shared_ptr<MusicStream> track);
    // Asks for a fill; any thread, never blocks, repeated calls before the thread runs wake it once.
    void Wake();

private:
    void Run();

    std::mutex mutex_;
    std::shared_ptr<MusicStream> track_;  // under `mutex_`
    std::atomic<bool> woken_{false};
    std::atomic<bool> quit_{false};
    std::counting_semaphore<> wake_{0};
    std::thread thread_;
};

}  // namespace engine
