#pragma once
// BandPresenter: where a banded SoftRenderer sends what it drew, a band at a time, instead of keeping a
// copy of the whole window (XBandPresenter on X11; tests keep the bands in a picture of their own).
// Main thread only.
#include "engine/render/SoftBlit.h"

namespace engine {

class BandPresenter {
public:
    virtual ~BandPresenter() = default;
    // The size of what is shown, in pixels (the window's, now).
    virtual void Size(int& width, int& height) const = 0;
    // Puts the pixels of `box` (inside the rows of `rows`, 0x??RRGGBB) on screen at the same place.
    virtual void Show(const PixelView& rows, const PixelBox& box) = 0;
    // Once a frame, after its last band: what was shown goes out.
    virtual void Flush() = 0;
};

}  // namespace engine
