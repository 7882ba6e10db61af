#pragma once
// RowSink: the memory a picture is drawn into, band by band. SvgRaster's band threads draw their rows
// straight into it (a texture's own pixels, with no picture assembled on the way and nothing copied) and
// tell it when each band is done, so that it can finish those rows (put them in its layout, premultiply)
// on the same thread while they are still in the cache.
#include <cstdint>

struct SDL_Surface;

namespace engine {

class RowSink {
public:
    virtual ~RowSink() = default;
    // The whole picture's size, once, before any rows (the caller's thread); false refuses it.
    virtual bool Begin(int w, int h) = 0;
    // Where row `y` of the picture goes: the width's pixels as the SVG rasteriser writes them (RGBA bytes,
    // straight alpha), rows `Pitch()` bytes apart. Valid from Begin until the sink is done with.
    virtual uint8_t* Row(int y) = 0;
    virtual int Pitch() const = 0;
    // Rows [first, first + count) have been drawn. Called from several threads at once, for rows that never
    // overlap; false when they cannot be taken (outside the picture).
    virtual bool Drawn(int first, int count) = 0;

    // The top `count` rows of `band` (at least the picture's width, any layout) copied in as rows
    // [first, first + count), then taken as drawn.
    bool CopyRows(int first, int count, SDL_Surface* band);

protected:
    int width_ = 0, height_ = 0;  // set by Begin
};

}  // namespace engine
