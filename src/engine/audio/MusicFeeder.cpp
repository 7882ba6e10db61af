/*
 * Runs one thread that waits on a semaphore and fills the current track, holding the mutex that
 * SetTrack() takes to swap it.
 */
#include "engine/audio/MusicFeeder.h"

#if defined(__linux__)
#include <pthread.h>
#endif

namespace engine {

// `thread_` is declared last, so the mutex, flags and semaphore that Run() uses exist before it
// starts.
MusicFeeder::MusicFeeder() : thread_([this] { Run(); }) {}

MusicFeeder::~MusicFeeder() {
    // Set before the release, so the woken thread sees it and returns without another fill.
    quit_.store(true);
    wake_.release();
    thread_.join();
}

void MusicFeeder::SetTrack(std::shared_ptr<MusicStream> track) {
    std::lock_guard lock(mutex_);
    track_ = std::move(track);
}

void MusicFeeder::Wake() {
    if (!woken_.exchange(true, std::memory_order_acq_rel)) wake_.release();
}

void MusicFeeder::Run() {
#if defined(__linux__)
    pthread_setname_np(pthread_self(), "tinsu-music");
#endif
    for (;;) {
        wake_.acquire();
        if (quit_.load()) return;
        // Cleared before the fill, so a Wake() during it releases again and leads to one more pass
        // instead of being lost.
        woken_.store(false, std::memory_order_release);
        std::lock_guard lock(mutex_);
        if (track_) track_->Fill();
    }
}

}  // namespace engine
