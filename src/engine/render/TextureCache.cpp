#include "engine/render/TextureCache.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/RasterAhead.h"
#include "engine/render/SvgRaster.h"

namespace engine {
namespace {

// Rasters are large and freed in the middle of the heap, where the C library keeps what it got back
// mapped: after letting rasters go, the pages are handed back to the system.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Slots' epochs and versions are drawn from one count, so no two caches (nor one cache before and after
// a clear) ever share one: a cache made where an old one was cannot take the old one's slots.
uint64_t gStamps = 0;

const TexturePtr kNone;

}  // namespace

TextureCache::TextureCache(Renderer& renderer) : renderer_(&renderer) {
    epoch_ = ++gStamps;
    version_ = ++gStamps;
}

void TextureCache::Clear() {
    entries_.clear();
    epoch_ = ++gStamps;
    Changed();
}

void TextureCache::Fill(Slot& slot, std::pair<const std::string, Entry>& entry) const {
    slot.entry_ = &entry.second;
    slot.path_ = &entry.first;
    slot.epoch_ = epoch_;
}

void TextureCache::Changed() {
    version_ = ++gStamps;
}

int TextureCache::SizeStep(float pixelExtent) {
    static const int kSteps[] = {32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048};
    for (int s : kSteps)
        if (float(s) >= pixelExtent) return s;
    return kSteps[std::size(kSteps) - 1];
}

TextureCache::Entry* TextureCache::Find(std::string_view path, Slot* slot) {
    Entry* e = nullptr;
    if (slot && Holds(*slot, path)) {
        e = slot->entry_;
    } else {
        auto it = entries_.find(path);
        if (it == entries_.end()) {
            it = entries_.emplace(std::string(path), Entry{}).first;
            Load(it->first, it->second);
            Changed();
        }
        e = &it->second;
        if (slot) Fill(*slot, *it);  // map entries stay where they are until a clear
    }
    e->lastUsed = frame_;
    return e->failed ? nullptr : e;
}

TexturePtr TextureCache::Get(std::string_view path, float pixelExtent) {
    Entry* e = Find(path);
    return e ? Stepped(*e, path, pixelExtent) : nullptr;
}

const TexturePtr& TextureCache::Get(Slot& slot, std::string_view path, float pixelExtent) {
    Entry* e = Find(path, &slot);
    return e ? Stepped(*e, path, pixelExtent) : kNone;
}

const TexturePtr& TextureCache::Stepped(Entry& e, std::string_view path, float pixelExtent) {
    if (e.svg) {
        // With no size asked for, a middling raster, so that such a caller still gets a picture.
        int step = pixelExtent > 0 ? SizeStep(pixelExtent) : e.texture ? 0 : SizeStep(128);
        if (step > e.rasterStep || !e.texture) {
            if (TexturePtr t = RasteriseSvg(std::string(path), e.svgSource, step, step)) {
                e.texture = std::move(t);
                e.rasterStep = step;
                Changed();
            } else if (!e.texture) {
                e.failed = true;
                Changed();
            }
        }
        e.stepUsed = frame_;
    }
    return e.texture;
}

Vec2 TextureCache::NaturalSize(std::string_view path) {
    Entry* e = Find(path);
    return e ? Natural(*e, path) : Vec2{0, 0};
}

Vec2 TextureCache::NaturalSize(Slot& slot, std::string_view path) {
    Entry* e = Find(path, &slot);
    return e ? Natural(*e, path) : Vec2{0, 0};
}

Vec2 TextureCache::Natural(Entry& e, std::string_view path) {
    if (!e.svg) return e.texture ? e.texture->Size() : Vec2{0, 0};
    if (e.natural.x <= 0 || e.natural.y <= 0) {
        float box[4];
        if (SvgRaster::ViewBoxOnly(e.svgSource, box) && box[2] > 0 && box[3] > 0) {
            e.natural = {box[2], box[3]};
        } else if (const TexturePtr& t =
                       Stepped(e, path, 0)) {  // sized otherwise: a raster keeps the proportions
            e.natural = t->Size();
        }
    }
    return e.natural;
}

const TexturePtr* TextureCache::Cached(Entry& e, int w, int h) {
    for (Exact& x : e.exact) {
        if (x.w == w && x.h == h) {
            x.lastUsed = frame_;
            return &x.texture;
        }
    }
    return nullptr;
}

TexturePtr TextureCache::FindExact(std::string_view path, int w, int h) {
    // Finding never loads: a path not asked for before has no rasters.
    auto it = entries_.find(path);
    if (it == entries_.end()) return nullptr;
    const TexturePtr* t = Cached(it->second, w, h);
    return t ? *t : nullptr;
}

const TexturePtr& TextureCache::FindExact(Slot& slot, std::string_view path, int w, int h) {
    Entry* e = nullptr;
    if (Holds(slot, path)) {
        e = slot.entry_;
    } else {
        auto it = entries_.find(path);
        if (it == entries_.end()) return kNone;
        e = &it->second;
        Fill(slot, *it);
    }
    const TexturePtr* t = Cached(*e, w, h);
    return t ? *t : kNone;
}

TexturePtr TextureCache::GetExact(std::string_view path, int w, int h) {
    Entry* e = Find(path);
    return e ? ExactOf(*e, path, w, h) : nullptr;
}

const TexturePtr& TextureCache::GetExact(Slot& slot, std::string_view path, int w, int h) {
    Entry* e = Find(path, &slot);
    return e ? ExactOf(*e, path, w, h) : kNone;
}

const TexturePtr& TextureCache::ExactOf(Entry& e, std::string_view path, int w, int h) {
    if (!e.svg || w <= 0 || h <= 0) return Stepped(e, path, 0);
    if (const TexturePtr* t = Cached(e, w, h)) return *t;
    TexturePtr t = RasteriseSvg(std::string(path), e.svgSource, w, h);
    Changed();
    if (!t) {
        if (!e.texture) e.failed = true;  // it does not draw at all (logged once)
        return e.texture;
    }
    // The picture settled at a new size: its rasters of other sizes go unless someone still draws them
    // (a window resized passes through many sizes; the loop may rest before they would age out).
    size_t before = RasterCount();
    std::erase_if(e.exact, [](const Exact& x) { return x.texture.use_count() == 1; });
    if (e.texture && e.texture.use_count() == 1) {
        e.texture.reset();
        e.rasterStep = 0;
    }
    e.exact.push_back(Exact{w, h, std::move(t), frame_});
    if (e.exactWent) e.exactKeep = kReturnKeepFrames;  // asked for again after it went: it comes back
    if (RasterCount() <= before) ReturnFreedMemory();
    return e.exact.back().texture;
}

void TextureCache::EndFrame() {
    ++frame_;
    if (frame_ % 15 != 0) return;
    // Held by someone (a widget showing it): kept. Otherwise kept while asked for lately.
    auto stale = [this](const TexturePtr& t, long long used, long long keep) {
        return t && t.use_count() == 1 && frame_ - used > keep;
    };
    size_t before = RasterCount();
    for (auto& [path, e] : entries_) {
        if (!e.svg) continue;
        if (stale(e.texture, e.stepUsed, kKeepFrames)) {
            e.texture.reset();
            e.rasterStep = 0;
        }
        const long long keep = e.exactKeep;
        auto exactStale = [&](const Exact& x) {
            bool small = x.texture && x.texture->Bytes() <= kReturnKeepBytes;
            return stale(x.texture, x.lastUsed, small ? keep : kKeepFrames);
        };
        if (std::erase_if(e.exact, exactStale)) e.exactWent = true;
    }
    if (RasterCount() < before) {
        Changed();
        ReturnFreedMemory();
    }
}

size_t TextureCache::RasterCount() const {
    size_t n = 0;
    for (const auto& [path, e] : entries_) n += (e.texture ? 1 : 0) + e.exact.size();
    return n;
}

void TextureCache::Load(const std::string& path, Entry& e) {
    auto file = Resources::Find(path, {".png", ".jpg", ".svg"});
    if (!file) {
        e.failed = true;
        Log::Error("texture not found: " + path);
        return;
    }
    if (file->extension() == ".svg") {
        auto source = Resources::ReadFile(*file, SvgRaster::kMaxSourceBytes);
        if (!source) {
            e.failed = true;
            Log::Error("texture unreadable: " + file->string());
            return;
        }
        // Rasterised when it is first drawn, at the size it is drawn at.
        e.svg = true;
        e.svgSource = std::move(*source);
        return;
    }
    auto bytes = Resources::ReadFile(*file);
    if (!bytes) {
        e.failed = true;
        Log::Error("texture unreadable: " + file->string());
        return;
    }
    e.texture = FromBytes(*bytes, file->string());
    if (!e.texture) e.failed = true;
}

TexturePtr TextureCache::RasteriseSvg(const std::string& path, const std::string& source, int w, int h) {
    ++decodes_;
    // Drawn band by band straight into the texture where the renderer keeps its pixels in memory.
    // A raster started ahead of the frame (the first screen's background) is taken when it is this size.
    TexturePtr t = renderer_->CreateTextureFromRows([&](RowSink& rows) {
        bool drawn = false;
        return RasterAhead::Take(path, w, h, rows, drawn) ? drawn
                                                          : SvgRaster::RasteriseInto(source, w, h, rows);
    });
    if (!t) Log::Error("texture decode failed: " + path + ": " + SDL_GetError());
    return t;
}

TexturePtr TextureCache::FromBytes(std::string_view bytes, std::string_view what) {
    if (bytes.empty()) {
        Log::Error("texture decode failed: " + std::string(what) + ": no data");
        return nullptr;
    }
    int w = 0, h = 0;
    if (ImageHeader::Size(bytes, w, h) && !ImageHeader::Allowed(w, h)) {
        Log::Error("texture refused: " + std::string(what) + ": " + std::to_string(w) + " x " +
                   std::to_string(h) + " pixels is larger than a picture may be");
        return nullptr;
    }
    ++decodes_;
    SDL_RWops* rw =
        bytes.size() <= size_t(INT32_MAX) ? SDL_RWFromConstMem(bytes.data(), int(bytes.size())) : nullptr;
    SDL_Surface* s = ImageCodec::Load(rw);
    if (!s) {
        Log::Error("texture decode failed: " + std::string(what) + ": " + SDL_GetError());
        return nullptr;
    }
    if (!ImageHeader::Allowed(s->w, s->h)) {  // a format whose header we do not read
        SDL_FreeSurface(s);
        Log::Error("texture refused: " + std::string(what) + ": larger than a picture may be");
        return nullptr;
    }
    TexturePtr t = renderer_->CreateTexture(s);
    SDL_FreeSurface(s);
    return t;
}

}  // namespace engine
