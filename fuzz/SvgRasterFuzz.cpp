// Any SVG text (a picture in the resource bundle is outside input) is drawn or refused, never a crash,
// in one piece and in bands.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/SvgRaster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view source(reinterpret_cast<const char*>(data), size);
    for (int bands : {1, 3}) {
        if (SDL_Surface* s = engine::SvgRaster::Rasterise(source, 48, 40, bands)) SDL_FreeSurface(s);
    }
    return 0;
}
