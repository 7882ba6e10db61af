#pragma once
// Pictures by resource path ("animal/3", "ui/next"), found as .png, .jpg or .svg through `Resources`.
//
// Bitmaps are decoded once. SVGs are read once and rasterised only when they are drawn, at the size they
// are drawn at: `Get` takes the largest pixel extent the caller is about to draw, rounded up to a size
// step, and the picture is drawn again only when it is needed larger than the cached raster (never every
// frame, never smaller). Rasters keep the picture's aspect ratio inside a square of the step size.
// `GetExact` gives a raster of an exact size, for drawing one texel a pixel.
//
// Rasters are memory (a full-screen one is 3.5 MiB): `EndFrame` lets go of the SVG rasters that no one
// holds and that were not asked for in the last `kKeepFrames` frames, so the pictures of a window that is
// hidden or covered go, and come back (rasterised again) when it shows. A widget that keeps its picture on
// screen holds the texture it drew. When a picture is drawn at a new exact size, its rasters of other
// sizes that no one holds go at once (a picture that settled after a resize or a move). A picture whose
// exact raster went and was asked for again (a card's face, closed a while and turned again) comes back
// often: its small exact rasters (up to `kReturnKeepBytes`) are kept for `kReturnKeepFrames` from then on.
//
// A path that is not found, or a file that does not decode, logs one error per path and gives none; the
// widget then draws nothing. Main thread only; the cache must not outlive its renderer.
//
// A widget that asks for its picture every frame keeps a `Slot`: the lookups through it find the picture's
// entry again without hashing the path, for as long as the path is the same and the cache was not cleared.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TextureCache {
    struct Entry;

public:
    static constexpr int kKeepFrames = 90;
    static constexpr int kReturnKeepFrames = 900;
    static constexpr size_t kReturnKeepBytes = 64 * 1024;

    // What a lookup by path found last, kept by the one asking. Checked on every use against the path
    // asked for and the cache's clears (a new cache never takes an old slot for its own), so a slot is
    // never wrong, at worst looked up again.
    class Slot {
    private:
        friend class TextureCache;
        Entry* entry_ = nullptr;
        const std::string* path_ = nullptr;  // the entry's key
        uint64_t epoch_ = 0;
    };

    explicit TextureCache(Renderer& renderer);

    // The picture at `path`, rasterised (for SVG) to cover at least `pixelExtent` pixels on its longer
    // side; 0 means "any size" (SVG: whatever is cached, else a middling raster).
    TexturePtr Get(std::string_view path, float pixelExtent = 0);

    // The picture rasterised to fit exactly inside w x h pixels, keeping its aspect (SVG; a bitmap is
    // returned as it is). For drawing one texel a pixel where scaled copies are slow (the software
    // renderer); these rasters are kept per size.
    TexturePtr GetExact(std::string_view path, int w, int h);
    // The exact raster of that size if one is cached (nothing is rasterised), else none.
    TexturePtr FindExact(std::string_view path, int w, int h);

    // The picture's own proportions as a size (SVG: its view box, read without rasterising when the view
    // box alone sizes it; a bitmap: its pixels); {0, 0} when it cannot be loaded.
    Vec2 NaturalSize(std::string_view path);

    // The same four through a slot, giving a reference to the cache's own pointer (copied only by the one
    // that keeps it).
    const TexturePtr& Get(Slot& slot, std::string_view path, float pixelExtent = 0);
    const TexturePtr& GetExact(Slot& slot, std::string_view path, int w, int h);
    const TexturePtr& FindExact(Slot& slot, std::string_view path, int w, int h);
    Vec2 NaturalSize(Slot& slot, std::string_view path);
    // Whether the slot was filled by this cache, since its last clear, for this path.
    bool Holds(const Slot& slot, std::string_view path) const {
        return slot.epoch_ == epoch_ && slot.entry_ && *slot.path_ == path;
    }
    // Counts up, to a number no other cache had, whenever what a lookup may give changes (a picture loaded,
    // a raster made or let go, the cache cleared): a widget may keep what it was given while it holds.
    uint64_t Version() const { return version_; }

    // True when a picture exists at `path` (it is loaded, or a load is attempted, as by Get).
    bool Has(std::string_view path) { return Get(path) != nullptr; }

    // A texture from encoded bytes (PNG or JPEG, e.g. an icon downloaded at run time). Not cached.
    // None on failure, with one error line naming `what`.
    TexturePtr FromBytes(std::string_view bytes, std::string_view what = "picture");

    // Once per frame: ages the rasters and lets go of the stale ones (see above).
    void EndFrame();

    void Clear();
    size_t Size() const { return entries_.size(); }
    // How many times a picture was decoded or rasterised (tests check that steady drawing costs none).
    int DecodeCount() const { return decodes_; }
    // How many rasters (stepped and exact) are held now.
    size_t RasterCount() const;

    // The SVG raster size used for a drawn extent: steps of about 1.5x from 32 to 2048 pixels.
    static int SizeStep(float pixelExtent);

private:
    struct Exact {
        int w = 0, h = 0;
        TexturePtr texture;
        long long lastUsed = 0;
    };
    struct Entry {
        TexturePtr texture;
        bool failed = false;
        bool svg = false;
        int rasterStep = 0;      // SVG: the step the current texture was drawn at
        long long stepUsed = 0;  // SVG: when the stepped texture was last given out
        std::string svgSource;   // SVG: the file, kept to rasterise again
        Vec2 natural{0, 0};      // SVG: the view box's size, once read
        long long lastUsed = 0;
        std::vector<Exact> exact;
        bool exactWent = false;             // an exact raster of it went for want of use
        long long exactKeep = kKeepFrames;  // how long its exact rasters stay unused
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Entry* Find(std::string_view path, Slot* slot = nullptr);
    const TexturePtr& Stepped(Entry& e, std::string_view path, float pixelExtent);
    const TexturePtr& ExactOf(Entry& e, std::string_view path, int w, int h);
    const TexturePtr* Cached(Entry& e, int w, int h);
    Vec2 Natural(Entry& e, std::string_view path);
    void Fill(Slot& slot, std::pair<const std::string, Entry>& entry) const;
    void Changed();
    void Load(const std::string& path, Entry& entry);
    TexturePtr RasteriseSvg(const std::string& path, const std::string& source, int w, int h);

    Renderer* renderer_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
    long long frame_ = 0;
    int decodes_ = 0;
    uint64_t epoch_ = 0;    // the slots filled since the last clear carry it
    uint64_t version_ = 0;  // see Version()
};

}  // namespace engine
