#include "engine/render/RasterAhead.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "engine/render/RowSink.h"
#include "engine/render/SdlLeftovers.h"
#include "engine/render/SvgRaster.h"

namespace engine {
namespace {

// The rows as the rasteriser writes them, kept until the texture cache takes them.
class BufferRows final : public RowSink {
public:
    bool Begin(int w, int h) override {
        width_ = w;
        height_ = h;
        bytes_.resize(size_t(w) * size_t(h) * 4);
        return true;
    }
    uint8_t* Row(int y) override { return bytes_.data() + size_t(y) * size_t(Pitch()); }
    int Pitch() const override { return width_ * 4; }
    bool Drawn(int first, int count) override { return first >= 0 && count >= 0 && first + count <= height_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    std::vector<uint8_t> bytes_;
};

struct Job {
    std::string path;
    int w = 0, h = 0;
    BufferRows rows;
    std::future<bool> done;
};

std::vector<std::unique_ptr<Job>>& Jobs() {
    static std::vector<std::unique_ptr<Job>> jobs;
    return jobs;
}
// Taken: their rows are let go with Clear, after the first frame is shown, not while it is drawn.
std::vector<std::unique_ptr<Job>>& Spent() {
    static std::vector<std::unique_ptr<Job>> spent;
    return spent;
}
RasterAhead::Tally gTally;

// The finished rows into `sink`, in bands on threads: each copies its rows and finishes them in the sink
// (premultiplied, laid out) while they are in its cache, as the rasteriser's band threads do.
bool HandOver(BufferRows& from, RowSink& sink) {
    const int w = from.Width(), h = from.Height();
    if (!sink.Begin(w, h)) return false;
    int bands = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    bands = std::max(1, std::min(bands, h / 64));
    std::vector<char> ok(size_t(bands), 0);
    auto copy = [&](int b) {
        int r0 = h * b / bands, r1 = h * (b + 1) / bands;
        for (int y = r0; y < r1; ++y) std::memcpy(sink.Row(y), from.Row(y), size_t(w) * 4);
        ok[size_t(b)] = sink.Drawn(r0, r1 - r0);
    };
    std::vector<std::thread> threads;
    for (int b = 1; b < bands; ++b) threads.emplace_back(copy, b);
    copy(0);
    for (std::thread& t : threads) t.join();
    return std::find(ok.begin(), ok.end(), 0) == ok.end();
}

}  // namespace

void RasterAhead::Start(std::string path, std::string source, int w, int h) {
    float box[4];
    if (w <= 0 || h <= 0 || source.size() > SvgRaster::kMaxSourceBytes ||
        !SvgRaster::ViewBoxOnly(source, box))
        return;
    // SDL's memory functions are wrapped (once) here, on the main thread, before a worker allocates
    // through them: the main thread's own rasters wrap them on first use otherwise.
    { SdlLeftovers ready; }
    auto job = std::make_unique<Job>();
    job->path = std::move(path);
    job->w = w;
    job->h = h;
    Job* j = job.get();
    job->done = std::async(std::launch::async, [j, source = std::move(source)] {
        bool ok = SvgRaster::RasteriseInto(source, j->w, j->h, j->rows, 0, false);
        SDL_TLSCleanup();  // SDL keeps an error text per thread; this thread is not SDL's own
        return ok;
    });
    Jobs().push_back(std::move(job));
    ++gTally.started;
}

bool RasterAhead::Take(std::string_view path, int w, int h, RowSink& sink, bool& drawn) {
    auto& jobs = Jobs();
    auto it = std::find_if(jobs.begin(), jobs.end(), [&](const auto& j) { return j->path == path; });
    if (it == jobs.end()) return false;
    Job* job = it->get();
    Spent().push_back(std::move(*it));
    jobs.erase(it);
    bool ok = job->done.get();
    if (job->w != w || job->h != h) return false;  // asked at another size: drawn as usual
    if (!ok) return false;                         // the usual way says why
    drawn = HandOver(job->rows, sink);
    ++gTally.taken;
    return true;
}

RasterAhead::Tally RasterAhead::Counts() {
    return gTally;
}

size_t RasterAhead::Pending() {
    return Jobs().size();
}

void RasterAhead::Clear() {
    for (auto& job : Jobs()) job->done.wait();
    Jobs().clear();
    Spent().clear();
}

}  // namespace engine
