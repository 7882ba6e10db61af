#pragma once
// RasterAhead: pictures rasterised ahead of the frame that first draws them, on worker threads. At start-up
// the window's size is known (from the stored placement) before SDL has started, which takes milliseconds
// of waiting on the display server; the full-window background, the largest raster of the first frame, is
// drawn meanwhile. The texture cache then takes the finished rows instead of drawing the picture itself.
//
// A raster is the same pixels as SvgRaster draws on the spot (the same rasteriser, the same bands): only
// where it is drawn changes. One is taken only for its exact path and size; a request of another size
// drops it and the picture is drawn as usual. Start, Take and Clear are called on one thread at a time:
// the start-up's first rasters are started on a worker of its own (App::Run), which the main thread joins
// before it takes any; everything else is on the main thread.
#include <string>
#include <string_view>

namespace engine {

class RowSink;

class RasterAhead {
public:
    // Starts drawing `source` (an SVG document) fitted inside w x h for `path`, on a worker thread. A
    // document whose size does not come from its view box alone is not started (it is drawn as usual).
    static void Start(std::string path, std::string source, int w, int h);

    // When `path` was started: waits for it and forgets it. If it was started at w x h and drew, its rows
    // go into `sink` (Begin, rows, Drawn: copied in bands on threads, as the rasteriser's bands come) and
    // `drawn` says whether the sink took them; true. False when nothing was started for that path and size:
    // the caller draws it itself.
    static bool Take(std::string_view path, int w, int h, RowSink& sink, bool& drawn);

    // How many rasters are started and not taken.
    static size_t Pending();
    // Started and taken since the process began (the start-up trace reports them).
    struct Tally {
        int started = 0, taken = 0;
    };
    static Tally Counts();
    // Waits for and drops every raster not taken (the first frame is shown; or the run ends), and lets go
    // of the rows of those taken.
    static void Clear();
};

}  // namespace engine
