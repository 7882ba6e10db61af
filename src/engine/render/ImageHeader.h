#pragma once
// ImageHeader: the pixel size a PNG or JPEG says it has, read from its header before anything is decoded,
// so a picture of 100,000 x 100,000 pixels (a few kilobytes on disk, 40 GB decoded) is refused instead of
// asked for.
#include <string_view>

namespace engine {

class ImageHeader {
public:
    // Rasters beyond this many pixels (or this long a side) are not made; a full-screen picture is 2 M.
    static constexpr long long kMaxPixels = 4096LL * 4096LL;
    static constexpr int kMaxSide = 8192;

    // True with w and h set for a PNG or JPEG whose header gives its size; false for anything else.
    static bool Size(std::string_view bytes, int& w, int& h);
    // Whether a raster of w x h is within the caps above.
    static bool Allowed(long long w, long long h) {
        return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
    }
};

}  // namespace engine
