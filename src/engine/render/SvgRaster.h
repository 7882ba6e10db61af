#pragma once
// SvgRaster: an SVG document drawn into pixels by nanosvg (NanoSvg, exactly as SDL2_image draws it with
// IMG_LoadSizedSVG_RW: the picture's aspect kept inside the asked size), with large pictures drawn in
// horizontal bands on several threads. The rasteriser is single-threaded and a full-screen background
// alone takes tens of milliseconds, most of the first frame. A band is the same document with its view
// box narrowed to the band's rows, so every band is drawn exactly as its rows of the whole picture are;
// documents whose size is not given by their view box alone are drawn in one piece. Documents over
// kMaxSourceBytes are refused (nanosvg bounds the nesting itself).
//
// Called on the main thread (RasteriseInto also on a worker); the band threads are joined before it returns.
#include <cstddef>
#include <string_view>

struct SDL_Surface;

namespace engine {

class RowSink;

class SvgRaster {
public:
    // Rasters at least this many pixels are drawn in bands (when the machine has the threads).
    static constexpr int kBandedPixels = 384 * 384;
    // Documents larger than this are refused; larger than kBandedSourceBytes are drawn in one piece, since
    // each band parses the document anew (the game's pictures are a few kilobytes).
    static constexpr size_t kMaxSourceBytes = size_t(2) << 20;
    static constexpr size_t kBandedSourceBytes = size_t(128) << 10;

    // The picture fitted inside w x h (a new ARGB surface the caller frees), or null with SDL's
    // error set. `bands` 0 picks a count for the machine; 1 draws in one piece. A size beyond the raster caps
    // (ImageHeader) gives a smaller raster of the same aspect.
    static SDL_Surface* Rasterise(std::string_view source, int w, int h, int bands = 0);
    // The same picture handed to `sink` band by band, each from the thread that drew it; false (with the
    // error set) when it could not be drawn or the sink refused it. `mainThread` false: called on a worker
    // thread (RasterAhead), where what a failed load leaves is not tracked.
    static bool RasteriseInto(std::string_view source, int w, int h, RowSink& sink, int bands = 0,
                              bool mainThread = true);

    // The document's view box ("min-x min-y width height") when its size comes from it alone (the root
    // element has a view box and no width or height); false otherwise.
    static bool ViewBoxOnly(std::string_view source, float box[4]);
};

}  // namespace engine
