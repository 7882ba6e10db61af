// The mixer's sums on plain buffers (no sound card): clamping, volume, mono to both sides, voices that run
// out, pause and the voice limit; music streamed through the ring, looping without a seam, resampled; and
// the game's real Ogg files, mixed, compared sample for sample with a reference decode by libvorbisfile.
// The hand-over tests run the audio and music threads for real (TSan runs them too).
#include <SDL.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MusicFeeder.h"
#include "engine/audio/MusicStream.h"
#include "engine/audio/OggDecoder.h"
#include "engine/audio/PcmSound.h"

using namespace engine;

namespace {

PcmSound Sound(std::vector<int16_t> samples, int channels) {
    PcmSound s;
    s.samples = std::move(samples);
    s.channels = channels;
    return s;
}

std::vector<int16_t> MixFrames(AudioMixer& m, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 1234);
    m.Mix(out.data(), frames);
    return out;
}

// A made-up track: frame i is i (left) and -i (right), `frames` long.
class RampSource : public PcmSource {
public:
    RampSource(int frames, int channels, int rate) : frames_(frames), channels_(channels), rate_(rate) {}
    int Channels() const override { return channels_; }
    int Rate() const override { return rate_; }
    int Read(int16_t* out, int frames) override {
        int n = std::min(frames, frames_ - at_);
        for (int i = 0; i < n; ++i) {
            out[i * channels_] = static_cast<int16_t>(at_ + i);
            if (channels_ == 2) out[i * 2 + 1] = static_cast<int16_t>(-(at_ + i));
        }
        at_ += n;
        return n;
    }
    bool Rewind() override {
        at_ = 0;
        ++rewinds;
        return true;
    }
    int rewinds = 0;

private:
    int frames_, channels_, rate_, at_ = 0;
};

// An 8-bit mono WAV (11025 Hz unless told) whose data chunk says it is `claimed` bytes long.
std::string Wav(uint32_t claimed, const std::string& data, uint32_t rate = 11025) {
    auto le = [](uint32_t v, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
        return out;
    };
    return "RIFF" + le(36 + static_cast<uint32_t>(data.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) +
           le(1, 2) + le(rate, 4) + le(rate, 4) + le(1, 2) + le(8, 2) + "data" + le(claimed, 4) + data;
}

std::shared_ptr<const std::string> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return std::make_shared<const std::string>(ss.str());
}

std::filesystem::path GameSound(const char* name) {
    return std::filesystem::path(TINSU_SOURCE_DIR) / "resources/sound" / name;
}

// The whole file as libvorbisfile decodes it (the reference the mixer's output is held to).
std::vector<int16_t> ReferenceDecode(const std::filesystem::path& file, int* channels) {
    OggVorbis_File vf;
    EXPECT_EQ(ov_fopen(file.c_str(), &vf), 0);
    *channels = ov_info(&vf, -1)->channels;
    std::vector<int16_t> all;
    char buf[8192];
    int link = 0;
    while (long got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &link)) {
        if (got < 0) break;
        auto* s = reinterpret_cast<int16_t*>(buf);
        all.insert(all.end(), s, s + got / 2);
    }
    ov_clear(&vf);
    return all;
}

TEST(AudioMixer, SumsClampScaleAndSpreadMono) {
    struct Case {
        const char* what;
        std::vector<std::pair<PcmSound, float>> voices;
        std::vector<int16_t> want;  // the first stereo frame
    };
    std::vector<Case> cases;
    cases.push_back({"two loud voices saturate, never wrap",
                     {{Sound({30000}, 1), 1}, {Sound({30000}, 1), 1}},
                     {32767, 32767}});
    cases.push_back(
        {"and below", {{Sound({-30000, -20000}, 2), 1}, {Sound({-30000, 20000}, 2), 1}}, {-32768, 0}});
    cases.push_back({"volume scales", {{Sound({10000, -8000}, 2), 0.5f}}, {5000, -4000}});
    cases.push_back({"mono goes to both sides", {{Sound({-7}, 1), 1}}, {-7, -7}});
    cases.push_back({"stereo keeps its sides", {{Sound({100, -100}, 2), 1}, {Sound({1}, 1), 1}}, {101, -99}});
    cases.push_back({"silent volume", {{Sound({32767}, 1), 0}}, {0, 0}});
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioMixer m;
        PlayId id = 1;
        for (auto& [s, vol] : c.voices) ASSERT_TRUE(m.PlayEffect(s, vol, id++));
        std::vector<int16_t> out = MixFrames(m, 3);
        EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 2), c.want);
        EXPECT_EQ(std::vector<int16_t>(out.begin() + 2, out.end()), std::vector<int16_t>(4, 0))
            << "then silence";
        EXPECT_EQ(m.BusyVoices(), 0) << "one-frame sounds have run out";
    }
}

TEST(AudioMixer, VoicesRunOutPauseInPlaceAndAreLimited) {
    std::vector<int16_t> ramp(100);
    for (int i = 0; i < 100; ++i) ramp[i] = static_cast<int16_t>(i + 1);
    PcmSound s = Sound(ramp, 1);
    AudioMixer m;
    ASSERT_TRUE(m.PlayEffect(s, 1, 7));
    EXPECT_TRUE(m.IsPlaying(7));
    std::vector<int16_t> a = MixFrames(m, 40);
    EXPECT_EQ(a[78], 40);
    m.Pause(7);
    EXPECT_FALSE(m.IsPlaying(7));
    EXPECT_EQ(MixFrames(m, 10), std::vector<int16_t>(20, 0)) << "a paused voice is silent";
    m.Resume(7);
    m.SetVolume(7, 2.0f);  // the device clamps; the mixer just multiplies
    std::vector<int16_t> b = MixFrames(m, 70);
    EXPECT_EQ(b[0], 82) << "resumes where it stopped";
    EXPECT_EQ(b[2 * 59], 200);
    EXPECT_EQ(b[2 * 60], 0) << "and ends with its last frame";
    EXPECT_FALSE(m.IsPlaying(7));

    for (int i = 0; i < AudioMixer::kVoices; ++i) ASSERT_TRUE(m.PlayEffect(s, 1, 100 + i));
    EXPECT_FALSE(m.PlayEffect(s, 1, 999)) << "all voices busy: dropped";
    EXPECT_FALSE(m.IsPlaying(999));
    m.Stop(100);
    EXPECT_TRUE(m.PlayEffect(s, 1, 1000)) << "a stopped voice is free again";
    m.StopAll();
    EXPECT_EQ(m.BusyVoices(), 0);
    EXPECT_EQ(MixFrames(m, 4), std::vector<int16_t>(8, 0));
}

// The ring is smaller than the track and the mix blocks fit neither: the loop must still come out as the
// track again and again, no frame missing or doubled at the seam.
TEST(AudioMixer, LoopingTrackHasNoSeam) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        auto src = std::make_unique<RampSource>(1000, channels, 44100);
        RampSource* ramp = src.get();
        auto track = MusicStream::FromSource(std::move(src), 44100, true, 256);
        ASSERT_TRUE(track);
        AudioMixer m;
        m.PlayMusic(track.get(), 1, 5);
        std::vector<int16_t> out;
        for (int block = 0; block < 40; ++block) {
            track->Fill();
            std::vector<int16_t> b = MixFrames(m, 97);
            out.insert(out.end(), b.begin(), b.end());
        }
        ASSERT_EQ(out.size(), 40u * 97 * 2);
        for (size_t i = 0; i < out.size() / 2; ++i) {
            int want = static_cast<int>(i % 1000);
            ASSERT_EQ(out[2 * i], want) << "frame " << i;
            ASSERT_EQ(out[2 * i + 1], channels == 2 ? -want : want) << "frame " << i;
        }
        EXPECT_GE(ramp->rewinds, 3);
        EXPECT_TRUE(m.IsPlaying(5));
    }
}

TEST(AudioMixer, TrackPlayedOnceEndsAndIsDropped) {
    auto track = MusicStream::FromSource(std::make_unique<RampSource>(300, 1, 44100), 44100, false, 128);
    AudioMixer m;
    m.PlayMusic(track.get(), 2.0f, 9);
    std::vector<int16_t> got;
    for (int i = 0; i < 10; ++i) {
        track->Fill();
        std::vector<int16_t> b = MixFrames(m, 64);
        got.insert(got.end(), b.begin(), b.end());
    }
    for (int i = 0; i < 640; ++i)
        ASSERT_EQ(got[2 * i], i < 300 ? 2 * i : 0) << "every frame once, then silence";
    EXPECT_FALSE(m.IsPlaying(9));
    EXPECT_EQ(m.Music(), nullptr);

    // A track that yields nothing at all ends rather than looping forever on empty.
    auto empty = MusicStream::FromSource(std::make_unique<RampSource>(0, 1, 44100), 44100, true, 64);
    empty->Fill();
    m.PlayMusic(empty.get(), 1, 10);
    MixFrames(m, 16);
    EXPECT_FALSE(m.IsPlaying(10));
}

TEST(AudioMixer, TrackAtAnotherRateIsResampled) {
    // One second at 22.05 kHz becomes one second at 44.1 kHz, with no step at the loop's seam.
    auto track = MusicStream::FromSource(std::make_unique<RampSource>(22050, 1, 22050), 44100, false);
    ASSERT_TRUE(track);
    while (!track->Ended() && track->Written() < 60000) {
        track->Fill();
        std::vector<float> sink(2 * 4096);
        track->Mix(sink.data(), 4096, 1);
    }
    EXPECT_NEAR(static_cast<double>(track->Written()), 44100, 64);
}

TEST(AudioMixer, GameOggFilesMixToTheirReferenceDecode) {
    // An effect: decoded whole, mixed at full volume, mono on both sides.
    int channels = 0;
    std::vector<int16_t> ref = ReferenceDecode(GameSound("3.ogg"), &channels);
    ASSERT_EQ(channels, 1);
    PcmSound effect;
    std::string error;
    ASSERT_TRUE(PcmSound::Decode(ReadBytes(GameSound("3.ogg")), 44100, 30, &effect, &error)) << error;
    ASSERT_EQ(effect.samples, ref);
    AudioMixer m;
    ASSERT_TRUE(m.PlayEffect(effect, 1, 1));
    std::vector<int16_t> out = MixFrames(m, static_cast<int>(ref.size()) + 10);
    for (size_t i = 0; i < ref.size(); ++i) {
        ASSERT_EQ(out[2 * i], ref[i]) << i;
        ASSERT_EQ(out[2 * i + 1], ref[i]) << i;
    }

    // The music, streamed in pieces and looped: past its end it is its start again.
    std::vector<int16_t> bgm = ReferenceDecode(GameSound("bgm0.ogg"), &channels);
    auto track = MusicStream::Open(ReadBytes(GameSound("bgm0.ogg")), 44100, true, &error);
    ASSERT_TRUE(track) << error;
    ASSERT_EQ(track->Channels(), channels);
    m.PlayMusic(track.get(), 1, 2);
    const size_t frames = bgm.size() / channels;
    const size_t total = frames + 44100;
    std::vector<int16_t> got;
    while (got.size() < 2 * total) {
        track->Fill();
        std::vector<int16_t> b = MixFrames(m, 1024);
        got.insert(got.end(), b.begin(), b.end());
    }
    for (size_t i = 0; i < total; ++i) ASSERT_EQ(got[2 * i], bgm[(i % frames) * channels]) << "frame " << i;
}

// The largest block SDL allocates while it is watched (its allocator wrapped, the same malloc beneath).
struct SdlAllocations {
    SdlAllocations() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        self = this;
        SDL_SetMemoryFunctions(
            [](size_t n) { return self->Note(n), self->malloc_(n); },
            [](size_t n, size_t size) { return self->Note(n * size), self->calloc_(n, size); },
            [](void* p, size_t n) { return self->Note(n), self->realloc_(p, n); }, free_);
    }
    ~SdlAllocations() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    void Note(size_t n) { largest = std::max(largest, n); }
    static inline SdlAllocations* self = nullptr;
    size_t largest = 0;
    SDL_malloc_func malloc_;
    SDL_calloc_func calloc_;
    SDL_realloc_func realloc_;
    SDL_free_func free_;
};

TEST(AudioMixer, BrokenOrHugeFilesAreRefused) {
    auto real = ReadBytes(GameSound("0.ogg"));
    struct Case {
        const char* what;
        std::string bytes;
        double maxSeconds;
        bool decodes;
    };
    std::vector<Case> cases = {
        {"empty", "", 30, false},
        {"not a sound", "ID3\x03 this is an mp3 tag", 30, false},
        {"an Ogg page of junk", "OggS" + std::string(200, '\x07'), 30, false},
        {"a RIFF header only", "RIFF\x10\0\0\0WAVE", 30, false},
        {"the real file", *real, 30, true},
        {"longer than the limit", *real, 0.01, false},
        {"cut in half", real->substr(0, real->size() / 2), 30, false},
        {"cut in the headers", real->substr(0, 120), 30, false},
        // A few bytes whose data chunk claims 4 GiB: what the file holds plays, nothing more is allocated.
        {"a WAV claiming more than it holds", Wav(0xff304952u, std::string(100, '\x40')), 30, true},
        {"a WAV of its word", Wav(100, std::string(100, '\x40')), 30, true},
        {"a WAV at 16 MHz", Wav(100, std::string(100, '\x40'), 16110865), 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PcmSound out;
        std::string error;
        SdlAllocations watch;
        EXPECT_EQ(
            PcmSound::Decode(std::make_shared<const std::string>(c.bytes), 44100, c.maxSeconds, &out, &error),
            c.decodes)
            << error;
        if (!c.decodes) EXPECT_FALSE(error.empty());
        EXPECT_LT(watch.largest, size_t(4) << 20) << "no block near what a header claims";
        std::string musicError;
        auto track =
            MusicStream::Open(std::make_shared<const std::string>(c.bytes), 44100, true, &musicError);
        if (c.maxSeconds >= 30) EXPECT_EQ(track != nullptr, c.decodes) << musicError;
    }
}

// The main thread plays, stops, pauses and re-levels while the audio thread mixes and the music thread
// decodes: no torn state (TSan watches), and what the main thread asks for holds once the mixer has run.
TEST(AudioMixer, HandOverBetweenMainAudioAndMusicThreads) {
    std::vector<int16_t> ramp(300, 1000);
    PcmSound s = Sound(ramp, 1);
    AudioMixer m;
    MusicFeeder feeder;
    auto track = std::shared_ptr<MusicStream>(
        MusicStream::FromSource(std::make_unique<RampSource>(5000, 2, 44100), 44100, true, 2048));
    track->Fill();
    feeder.SetTrack(track);
    m.PlayMusic(track.get(), 0.5f, 1);

    std::atomic<bool> stop{false};
    std::atomic<int> callbacks{0};
    std::thread audio([&] {
        std::vector<int16_t> out(2 * 512);
        while (!stop.load()) {
            m.Mix(out.data(), 512);
            if (m.MusicWantsData()) feeder.Wake();
            callbacks.fetch_add(1);
        }
    });
    PlayId next = 100;
    for (int i = 0; i < 3000; ++i) {
        PlayId id = next++;
        m.PlayEffect(s, 0.3f, id);
        if (i % 3 == 0) m.Pause(id);
        if (i % 5 == 0) m.SetVolume(1, 0.2f + (i % 7) * 0.1f);
        if (i % 7 == 0) m.Stop(id - 1);
        (void)m.IsPlaying(id);
        if (i % 11 == 0) m.Resume(id - 3);
    }
    // The looping track goes on past its first round (a deadline rather than a hang if the music thread
    // never refills it).
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (track->Written() <= 5000 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    m.StopAll();
    int seen = callbacks.load();
    while (callbacks.load() < seen + 2) std::this_thread::yield();  // the mixer has run since
    stop.store(true);
    audio.join();
    feeder.SetTrack(nullptr);
    EXPECT_EQ(m.BusyVoices(), 0);
    EXPECT_FALSE(m.IsPlaying(1));
    EXPECT_GT(track->Written(), 5000u) << "the music thread kept the looping ring filled";
}

// Silence costs no wake-ups: the audio thread sleeps in Mix() once the last sound has played out, a sound
// started (or resumed) wakes it at once, and closing lets it go.
TEST(AudioMixer, AudioThreadSleepsWhileNothingSounds) {
    AudioMixer m;
    m.SleepWhenSilent();
    std::vector<int16_t> heard(2 * 44100);
    m.Record(heard.data(), heard.size());
    std::atomic<bool> stop{false};
    std::atomic<int> mixes{0};
    std::thread audio([&] {
        std::vector<int16_t> out(2 * 256);
        while (!stop.load()) {
            m.Mix(out.data(), 256);
            mixes.fetch_add(1);
        }
    });
    auto waitFor = [](auto done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return m.Sleeping(); })) << "silent from the start";
    EXPECT_EQ(mixes.load(), AudioMixer::kSilentMixes) << "the tail is mixed, then nothing";

    PcmSound s = Sound(std::vector<int16_t>(1000, 300), 1);
    ASSERT_TRUE(m.PlayEffect(s, 1, 1));
    ASSERT_TRUE(waitFor([&] { return !m.IsPlaying(1) && m.Sleeping(); })) << "played, then asleep again";
    size_t at = 0;
    while (at < m.Recorded() && heard[at] == 0) ++at;
    ASSERT_LT(at, m.Recorded());
    EXPECT_EQ(at, 2u * 256 * AudioMixer::kSilentMixes)
        << "the sound starts with the first buffer after waking";
    EXPECT_EQ(heard[at + 2 * 999], 300);

    auto track = MusicStream::FromSource(std::make_unique<RampSource>(100000, 1, 44100), 44100, true, 4096);
    track->Fill();
    m.PlayMusic(track.get(), 1, 2);
    m.Pause(2);
    ASSERT_TRUE(waitFor([&] { return m.Sleeping(); })) << "a paused track keeps nothing awake";
    int before = mixes.load();
    m.Resume(2);
    ASSERT_TRUE(waitFor([&] { return mixes.load() > before + 2; })) << "resuming wakes it";

    m.StopAll();
    ASSERT_TRUE(waitFor([&] { return m.Sleeping(); }));
    stop.store(true);
    m.Close();
    audio.join();
}

}  // namespace
