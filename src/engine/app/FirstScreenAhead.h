#pragma once
// FirstScreenAhead: the first screen's full-window pictures rasterised while SDL starts. The game names the
// templates its first screen shows over the whole window (App::Run's `firstScreen`); in each, the pictures
// that fill and crop a node stretched over the whole of the template are the window's background, drawn at
// the window's size. Once the window's size is known (the stored placement, before SDL has started), those
// rasters are started on worker threads (RasterAhead) and the first frame takes them when it draws them at
// exactly that size. Start runs on the start-up's worker while the main thread starts SDL (nothing else
// reads templates or starts rasters meanwhile); Plan on any one thread.
#include <string>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Node;

class FirstScreenAhead {
public:
    struct Picture {
        std::string path;
        int w = 0, h = 0;  // the raster's size in pixels
    };

    // The cover pictures of `tree` on a window of w x h pixels, with their raster sizes; only SVG pictures
    // whose size comes from their view box (their raster size is known without drawing them).
    static std::vector<Picture> Plan(const Node& tree, int w, int h);

    // Starts the rasters of the cover pictures of each template (loaded, and kept loaded) for a window of
    // w x h pixels.
    static void Start(const std::vector<std::string>& templates, int w, int h);
};

}  // namespace engine
