#pragma once
// RowSink: where a picture drawn in row bands goes, band by band as each is done (SvgRaster's band threads
// write their rows straight into a texture's own pixels, with no picture assembled on the way).
struct SDL_Surface;

namespace engine {

class RowSink {
public:
    virtual ~RowSink() = default;
    // The whole picture's size, once, before any rows (the caller's thread); false refuses it.
    virtual bool Begin(int w, int h) = 0;
    // Rows [first, first + count) of the picture: the top `count` rows of `band` (straight alpha, at least
    // the picture's width). Called from several threads at once, for rows that never overlap; false when
    // the band cannot be taken (its layout).
    virtual bool Rows(int first, int count, SDL_Surface* band) = 0;
};

}  // namespace engine
