#pragma once
// The software renderer's textures (SoftRenderer::SoftTexture): premultiplied texels in main memory, or,
// for a large picture that is mostly flat colour, runs along its rows (RunRows) with the texels read back
// only while it is drawn turned; and the RowSink that fills a new one (SoftRenderer::TextureRows), into
// whose own pixels the SVG rasteriser's band threads draw. Only SoftRenderer.cpp includes this.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/render/RowSink.h"
#include "engine/render/RunRows.h"
#include "engine/render/SoftRenderer.h"
#include "engine/render/TexelScan.h"

namespace engine {

class SoftRenderer::SoftTexture final : public Texture {
public:
    SoftTexture(SoftRenderer* owner, int w, int h)
        : Texture(w, h), owner_(owner), pixels_(std::make_unique_for_overwrite<uint32_t[]>(size_t(w) * h)) {
        owner_->live_.insert(this);
    }
    ~SoftTexture() override {
        if (owner_) {
            owner_->live_.erase(this);
            owner_->readBack_.erase(this);
        }
    }
    // The renderer is going away: the pixels go with it.
    void Orphan() {
        pixels_.reset();
        runs_.reset();
        owner_ = nullptr;
    }
    uint32_t* Pixels() const { return pixels_.get(); }
    // It has texels to draw (as pixels or as runs).
    bool Live() const { return pixels_ || runs_; }
    size_t Bytes() const override {
        return (pixels_ ? size_t(Width()) * size_t(Height()) * 4 : 0) + (runs_ ? runs_->Bytes() : 0) +
               (spans.capacity() + flats_.capacity()) * sizeof(uint16_t);
    }
    // Large pictures that are mostly flat colour, and flat ones of any size (rounded shapes), are kept as
    // runs when that takes at most a quarter of the texels' memory; the texels then go.
    static constexpr size_t kCompactTexels = 16 * 1024;
    bool WorthRuns() const { return flat || size_t(Width()) * size_t(Height()) >= kCompactTexels; }
    // Rows [first, first + count) as runs, or false when they do not shrink enough.
    bool EncodeRows(int first, int count, RunRows& out) const {
        size_t bytes = size_t(Width()) * size_t(count) * 4;
        return RunRows::Encode(pixels_.get() + size_t(first) * size_t(Width()), Width(), count, Width(),
                               bytes / 4, out);
    }
    void Adopt(std::unique_ptr<RunRows> runs) {
        runs_ = std::move(runs);
        runs_->Shrink();
        pixels_.reset();
    }
    TexelView View() const {
        return {pixels_.get(),
                Width(),
                0,
                0,
                Width(),
                Height(),
                opaque,
                ToPixel(opaqueBox.x),
                ToPixel(opaqueBox.y),
                ToPixel(opaqueBox.x + opaqueBox.w),
                ToPixel(opaqueBox.y + opaqueBox.h),
                spans.empty() ? nullptr : spans.data(),
                pixels_ ? nullptr : runs_.get()};  // the texels when they are at hand
    }
    // The view with every texel at hand, for the affine mapping (which samples anywhere) and for stretches
    // of pictures up to kStretchTexels (a card turning is squeezed a little more each frame and reads every
    // row of itself: one read back instead of every row decoded again each frame): a picture kept as runs
    // is read back whole and keeps those texels while it is drawn so (see ForgetTexels).
    static constexpr size_t kStretchTexels = 512 * 512;
    bool ReadBackToStretch() const { return runs_ && size_t(Width()) * size_t(Height()) <= kStretchTexels; }
    TexelView FullView() {
        if (!runs_) return View();
        if (!pixels_) {
            pixels_ = std::make_unique_for_overwrite<uint32_t[]>(size_t(Width()) * size_t(Height()));
            for (int y = 0; y < Height(); ++y)
                runs_->Decode(y, 0, Width(), pixels_.get() + size_t(y) * size_t(Width()));
            owner_->readBack_.insert(this);
        }
        turned_ = true;
        return View();
    }
    // Each row's longest run of one opaque texel, worked out from the texels at hand the first time the
    // picture is squeezed (a card turning fills the flat inside of its rows instead of sampling it).
    const uint16_t* Flats() {
        if (flats_.empty() && pixels_ && Width() <= 0xFFFF) {
            flats_.resize(size_t(Height()) * 2);
            for (int y = 0; y < Height(); ++y)
                TexelScan::FlatSpan(pixels_.get() + size_t(y) * size_t(Width()), Width(),
                                    flats_[2 * size_t(y)], flats_[2 * size_t(y) + 1]);
        }
        return flats_.empty() ? nullptr : flats_.data();
    }
    // The box outside which every texel is transparent, from the rows' spans, worked out the first time
    // the picture is drawn turned (it walks only the pixels over the box), into `v`.
    void AddVisibleBox(TexelView& v) {
        if (!visibleKnown_ && !spans.empty()) {
            TexelScan::VisibleBox(spans.data(), 0, Height() - 1, visible_[0], visible_[1], visible_[2],
                                  visible_[3]);
            visibleKnown_ = true;
        }
        if (!visibleKnown_) return;
        v.visible = true;
        v.vx0 = visible_[0];
        v.vy0 = visible_[1];
        v.vx1 = visible_[2];
        v.vy1 = visible_[3];
    }
    // Once a frame: the texels read back go again when it was not drawn from them in the frame; true then.
    bool ForgetTexels() {
        if (turned_) {
            turned_ = false;
            return false;
        }
        if (runs_) pixels_.reset();
        return true;
    }

    bool flat = false;  // made as a picture of flat colour (CreateFlatTexture)
    bool opaque = false;
    Rect opaqueBox;               // texels all opaque (empty: none found)
    std::vector<uint16_t> spans;  // per row, the columns outside which it is transparent

private:
    SoftRenderer* owner_;
    std::unique_ptr<uint32_t[]> pixels_;
    std::unique_ptr<RunRows> runs_;
    std::vector<uint16_t> flats_;  // see Flats
    bool turned_ = false;          // drawn from texels read back since the last frame ended
    bool visibleKnown_ = false;    // see AddVisibleBox
    int visible_[4] = {};
};

// A new texture's own pixels as a RowSink: the rows are drawn straight into them, then put in place from
// the SVG rasteriser's layout (RGBA bytes to 0xAARRGGBB), premultiplied and each row's visible columns
// noted, by the thread that drew them. Bands may come from several threads at once (their rows never
// overlap); the texture itself is made and finished on the caller's.
class SoftRenderer::TextureRows final : public RowSink {
public:
    explicit TextureRows(SoftRenderer* owner) : owner_(owner) {}

    bool Begin(int w, int h) override { return Begin(w, h, false); }
    bool Begin(int w, int h, bool flat) {
        if (w <= 0 || h <= 0) return false;
        texture_ = std::make_shared<SoftTexture>(owner_, w, h);
        texture_->flat = flat;
        if (w <= 0xFFFF) texture_->spans.resize(size_t(h) * 2);
        width_ = w;
        height_ = h;
        return true;
    }

    uint8_t* Row(int y) override {
        return reinterpret_cast<uint8_t*>(texture_->Pixels() + size_t(y) * size_t(width_));
    }
    int Pitch() const override { return width_ * 4; }

    bool Drawn(int first, int count) override {
        SoftTexture* t = texture_.get();
        if (!t || first < 0 || count < 0 || first + count > height_) return false;
        bool opaque = true;
        for (int y = first; y < first + count; ++y) {
            uint32_t* row = t->Pixels() + size_t(y) * size_t(width_);
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(row);
            for (int x = 0; x < width_; ++x, bytes += 4) {
                row[x] = uint32_t(bytes[3]) << 24 | uint32_t(bytes[0]) << 16 | uint32_t(bytes[1]) << 8 |
                         uint32_t(bytes[2]);
            }
            opaque = TexelScan::PremultiplyRow(row, width_) && opaque;
            if (!t->spans.empty())
                TexelScan::VisibleSpan(row, width_, t->spans[2 * size_t(y)], t->spans[2 * size_t(y) + 1]);
        }
        if (!opaque) opaque_ = false;
        // A large picture is turned into runs band by band, by the threads that drew them.
        if (t->WorthRuns()) {
            Band band{first, count, {}, false};
            band.ok = t->EncodeRows(first, count, band.runs);
            std::lock_guard<std::mutex> lock(bandsMutex_);
            bands_.push_back(std::move(band));
        }
        return true;
    }

    // Rows of a surface in 0xAARRGGBB (straight alpha) taken in as they are, without the layout swap.
    bool TakeArgb(SDL_Surface* s) {
        SoftTexture* t = texture_.get();
        if (!t || s->w < width_ || s->h < height_ || s->format->format != SDL_PIXELFORMAT_ARGB8888)
            return false;
        bool locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
        bool opaque = true;
        for (int y = 0; y < height_; ++y) {
            uint32_t* row = t->Pixels() + size_t(y) * size_t(width_);
            std::memcpy(row, static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch, size_t(width_) * 4);
            opaque = TexelScan::PremultiplyRow(row, width_) && opaque;
            if (!t->spans.empty())
                TexelScan::VisibleSpan(row, width_, t->spans[2 * size_t(y)], t->spans[2 * size_t(y) + 1]);
        }
        if (locked) SDL_UnlockSurface(s);
        if (!opaque) opaque_ = false;
        return true;
    }

    // The texture, once all its rows are in.
    TexturePtr Finish() {
        if (!texture_) return nullptr;
        SoftTexture& t = *texture_;
        t.opaque = opaque_;
        if (t.opaque) std::vector<uint16_t>().swap(t.spans);  // nothing to skip
        t.opaqueBox =
            t.opaque ? Rect{0, 0, float(t.Width()), float(t.Height())} : TexelScan::OpaqueInside(t.View());
        if (t.WorthRuns()) Compact(t);
        return std::move(texture_);
    }

private:
    struct Band {
        int first = 0, count = 0;
        RunRows runs;
        bool ok = false;
    };

    // The bands' runs put together when every row came in once and each band shrank enough; else the
    // picture is encoded whole (rows taken another way, or drawn again after a band failed).
    void Compact(SoftTexture& t) {
        std::sort(bands_.begin(), bands_.end(),
                  [](const Band& a, const Band& b) { return a.first < b.first; });
        int next = 0;
        bool whole = true;
        for (const Band& b : bands_) {
            if (b.first != next) whole = false;
            next = b.first + b.count;
        }
        auto runs = std::make_unique<RunRows>();
        if (whole && next == t.Height()) {
            for (const Band& b : bands_) {
                if (!b.ok) return;  // a band that does not shrink: the picture is kept as texels
                runs->Append(b.runs);
            }
        } else if (!t.EncodeRows(0, t.Height(), *runs)) {
            return;
        }
        std::vector<Band>().swap(bands_);
        t.Adopt(std::move(runs));
    }

    SoftRenderer* owner_;
    std::shared_ptr<SoftTexture> texture_;
    std::atomic<bool> opaque_{true};
    std::mutex bandsMutex_;
    std::vector<Band> bands_;
};

}  // namespace engine
