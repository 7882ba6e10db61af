/*
 * Decodes an Ogg Vorbis file in memory by giving libvorbisfile read, seek and tell callbacks over
 * a shared byte string and a position. Open() fixes the channels, the rate and the frame limit,
 * and Read() then holds each decoded piece to them. Read() and Rewind() share the count of frames
 * decoded, so the limit applies to one pass through the track and not to all its loops together.
 */
#include "engine/audio/OggDecoder.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/VorbisApi.h"

namespace engine {
namespace {

// Follows fread: the result counts whole items, not bytes, and a partial item at the end is left
// unread.
size_t ReadBytes(void* ptr, size_t size, size_t count, void* source) {
    auto* s = static_cast<OggDecoder::Source*>(source);
    if (size == 0) return 0;
    // Cannot wrap below zero, as SeekBytes() keeps `pos` within the file. Dividing what is left by
    // `size` also avoids an overflow in size * count.
    size_t left = s->bytes->size() - s->pos;
    size_t n = std::min(count, left / size);
    std::memcpy(ptr, s->bytes->data() + s->pos, n * size);
    s->pos += n * size;
    return n;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<OggDecoder::Source*>(source);
    auto size = static_cast<ogg_int64_t>(s->bytes->size());
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->pos) : size;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    // Tests the offset without first adding it to `base`, which could overflow. In a 100-byte file
    // at position 40, SEEK_CUR takes offsets from -40 to 60; landing exactly on the end is
    // allowed.
    if (offset < -base || offset > size - base) return -1;
    s->pos = static_cast<size_t>(base + offset);
    return 0;
}

long TellBytes(void* source) {
    return static_cast<long>(static_cast<OggDecoder::Source*>(source)->pos);
}

}  // namespace

std::unique_ptr<OggDecoder> OggDecoder::Open(std::shared_ptr<const std::string> bytes, double maxSeconds,
                                             std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!bytes) return fail("no data");
    if (bytes->size() > kMaxFileBytes)
        return fail("larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    std::string missing;
    const VorbisApi* api = VorbisApi::Load(&missing);
    if (!api) return fail("no Ogg Vorbis decoder: " + missing);

    std::unique_ptr<OggDecoder> d(new OggDecoder());
    d->api_ = api;
    d->source_.bytes = std::move(bytes);
    d->file_ = std::make_unique<OggVorbis_File>();
    // No close callback: `source_` owns the bytes. The library keeps the address of `source_`, so
    // the decoder must stay where it was allocated.
    ov_callbacks io{ReadBytes, SeekBytes, nullptr, TellBytes};
    if (api->OpenCallbacks(&d->source_, d->file_.get(), nullptr, 0, io) != 0)
        return fail("not an Ogg Vorbis file");
    // Set only after a successful open, so the destructor never clears a file that did not open.
    d->open_ = true;

    const vorbis_info* info = api->Info(d->file_.get(), -1);
    if (!info) return fail("no stream information");
    if (info->channels < 1 || info->channels > 2)
        return fail(std::to_string(info->channels) + " channels (one or two are played)");
    if (info->rate < kMinSoundRate || info->rate > kMaxSoundRate)
        return fail("a rate of " + std::to_string(info->rate) + " Hz");
    d->channels_ = info->channels;
    d->rate_ = static_cast<int>(info->rate);
    // A limit of 60 s at 44100 Hz gives 2646000 frames.
    d->maxFrames_ = static_cast<int64_t>(maxSeconds * d->rate_);
    // A chained file may change its format from one part to the next: only files of one format play.
    // (Each part is checked again while decoding, as the claimed lengths may lie.)
    ogg_int64_t total = api->PcmTotal(d->file_.get(), -1);
    if (total > d->maxFrames_)
        return fail("longer than " + std::to_string(static_cast<int>(maxSeconds)) + " s");
    return d;
}

OggDecoder::~OggDecoder() {
    if (open_) api_->Clear(file_.get());
}

int OggDecoder::Read(int16_t* out, int frames) {
    int done = 0;
    const int frameBytes = channels_ * 2;
    while (done < frames) {
        // A file exactly as long as the limit ends normally here; a longer one gives -1, even if
        // this call has already written frames.
        if (decoded_ >= maxFrames_) return AtEnd() ? done : -1;
        int want = static_cast<int>(std::min<int64_t>(frames - done, maxFrames_ - decoded_));
        int link = 0;
        // Asks for little-endian, 16-bit, signed samples. The library may return less than was
        // asked for, hence the loop.
        long got = api_->Read(file_.get(), reinterpret_cast<char*>(out + done * channels_), want * frameBytes,
                              0, 2, 1, &link);
        if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        // Frames decoded before the error are handed over first.
        if (got < 0) return done > 0 ? done : -1;
        if (got == 0) break;
        const vorbis_info* info = api_->Info(file_.get(), link);
        if (!info || info->channels != channels_ || info->rate != rate_) return -1;
        int n = static_cast<int>(got / frameBytes);
        done += n;
        decoded_ += n;
    }
    return done;
}

// The probe uses up a frame, which does no harm at the limit, where Read() gives out no more
// anyway. A decoding error counts as not at the end.
bool OggDecoder::AtEnd() {
    int16_t probe[2];
    int link = 0;
    long got;
    do {
        got = api_->Read(file_.get(), reinterpret_cast<char*>(probe), channels_ * 2, 0, 2, 1, &link);
    } while (got == OV_HOLE);
    return got == 0;
}

bool OggDecoder::Rewind() {
    decoded_ = 0;
    return api_->PcmSeek(file_.get(), 0) == 0;
}

}  // namespace engine
