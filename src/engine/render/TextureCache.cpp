#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

namespace engine {

int TextureCache::SizeStep(float pixelExtent) {
    static const int kSteps[] = {32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048};
    for (int s : kSteps)
        if (float(s) >= pixelExtent) return s;
    return kSteps[std::size(kSteps) - 1];
}

TexturePtr TextureCache::Get(std::string_view path, float pixelExtent) {
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(path), Entry{}).first;
        Load(it->first, it->second);
    }
    Entry& e = it->second;
    if (e.failed) return nullptr;
    if (e.svg && pixelExtent > 0) {
        int step = SizeStep(pixelExtent);
        if (step > e.rasterStep) {
            if (TexturePtr t = RasteriseSvg(it->first, e.svgSource, step)) {
                e.texture = std::move(t);
                e.rasterStep = step;
            }
        }
    }
    return e.texture;
}

TexturePtr TextureCache::GetExact(std::string_view path, int w, int h) {
    TexturePtr base = Get(path);
    if (!base || w <= 0 || h <= 0) return base;
    auto it = entries_.find(path);
    if (it == entries_.end() || !it->second.svg) return base;
    std::string key = std::string(path) + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto e = exact_.find(key); e != exact_.end()) return e->second;
    if (exact_.size() >= 256) exact_.clear();
    ++decodes_;
    SDL_RWops* rw = SDL_RWFromConstMem(it->second.svgSource.data(), int(it->second.svgSource.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) return base;
    TexturePtr t = renderer_->CreateTexture(s);
    SDL_FreeSurface(s);
    if (!t) return base;
    exact_.emplace(std::move(key), t);
    return t;
}

void TextureCache::Load(const std::string& path, Entry& e) {
    auto file = Resources::Find(path, {".png", ".jpg", ".svg"});
    if (!file) {
        e.failed = true;
        Log::Error("texture not found: " + path);
        return;
    }
    if (file->extension() == ".svg") {
        auto source = Resources::ReadFile(*file);
        if (!source) {
            e.failed = true;
            Log::Error("texture unreadable: " + file->string());
            return;
        }
        e.svg = true;
        e.svgSource = std::move(*source);
        // A first raster at a middling size, so that a caller that gives no size still gets a picture.
        e.rasterStep = SizeStep(128);
        e.texture = RasteriseSvg(path, e.svgSource, e.rasterStep);
        if (!e.texture) e.failed = true;
        return;
    }
    ++decodes_;
    SDL_Surface* s = IMG_Load(file->string().c_str());
    if (!s) {
        e.failed = true;
        Log::Error("texture decode failed: " + file->string() + ": " + IMG_GetError());
        return;
    }
    e.texture = renderer_->CreateTexture(s);
    SDL_FreeSurface(s);
    if (!e.texture) e.failed = true;
}

TexturePtr TextureCache::RasteriseSvg(const std::string& path, const std::string& source, int step) {
    ++decodes_;
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), int(source.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, step, step) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
        Log::Error("texture decode failed: " + path + ": " + IMG_GetError());
        return nullptr;
    }
    TexturePtr t = renderer_->CreateTexture(s);
    SDL_FreeSurface(s);
    return t;
}

TexturePtr TextureCache::FromBytes(std::string_view bytes, std::string_view what) {
    if (bytes.empty()) {
        Log::Error("texture decode failed: " + std::string(what) + ": no data");
        return nullptr;
    }
    ++decodes_;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Error("texture decode failed: " + std::string(what) + ": " + IMG_GetError());
        return nullptr;
    }
    TexturePtr t = renderer_->CreateTexture(s);
    SDL_FreeSurface(s);
    return t;
}

}  // namespace engine
