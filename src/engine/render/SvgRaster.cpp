#include "engine/render/SvgRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/ImageHeader.h"
#include "engine/render/NanoSvg.h"
#include "engine/render/RowSink.h"
#include "engine/render/SdlLeftovers.h"
#include "engine/render/SurfaceRows.h"
#include "engine/scene/Math.h"

namespace engine {
namespace {

constexpr int kMaxBands = 8;

// The document read and fitted inside w x h. `caller`: on the calling (main) thread, where what a failed
// load leaves is freed. Band threads do not track: they only draw documents with a view box, which never
// fail that way, and priming SDL's error text on a thread SDL did not start leaks it when the thread ends.
TinsuSvg* Parse(std::string_view source, int w, int h, bool caller = true) {
    if (source.size() > SvgRaster::kMaxSourceBytes) {
        SDL_SetError("SVG document larger than %d bytes", int(SvgRaster::kMaxSourceBytes));
        return nullptr;
    }
    if (!caller) return TinsuSvgParse(source.data(), source.size(), w, h);
    SdlLeftovers leftovers;
    TinsuSvg* svg = TinsuSvgParse(source.data(), source.size(), w, h);
    if (!svg) leftovers.Release();  // whatever a failed parse left behind
    return svg;
}

struct SvgFree {
    void operator()(TinsuSvg* svg) const { TinsuSvgFree(svg); }
};
using SvgPtr = std::unique_ptr<TinsuSvg, SvgFree>;

// Rows [first, first + rows) of the sink drawn from `svg`, clipped to the sink's width.
bool DrawRows(TinsuSvg* svg, RowSink& sink, int width, int first, int rows) {
    return TinsuSvgDraw(svg, sink.Row(first), width, rows, sink.Pitch()) && sink.Drawn(first, rows);
}

// w x h brought within the raster caps, keeping its aspect: beyond them the picture is drawn from a
// smaller raster, stretched.
void Cap(int& w, int& h) {
    if (w <= 0 || h <= 0 || ImageHeader::Allowed(w, h)) return;
    double f = std::min({double(ImageHeader::kMaxSide) / w, double(ImageHeader::kMaxSide) / h,
                         std::sqrt(double(ImageHeader::kMaxPixels) / (double(w) * double(h)))});
    w = std::max(1, int(w * f));
    h = std::max(1, int(h * f));
}

// Where the root <svg ...> tag is: [open, close) of its text.
bool RootTag(std::string_view source, size_t& open, size_t& close) {
    open = source.find("<svg");
    if (open == std::string_view::npos) return false;
    close = source.find('>', open);
    return close != std::string_view::npos;
}

// The value of attribute `name` inside a tag, or npos.
size_t AttributeValue(std::string_view tag, std::string_view name, size_t& end) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n' ||
                                    tag[at - 1] == '\r');
        size_t eq = at + name.size();
        while (eq < tag.size() && tag[eq] == ' ') ++eq;
        if (!wordStart || eq >= tag.size() || tag[eq] != '=') continue;
        size_t q = eq + 1;
        while (q < tag.size() && tag[q] == ' ') ++q;
        if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return std::string_view::npos;
        end = tag.find(tag[q], q + 1);
        return end == std::string_view::npos ? end : q + 1;
    }
    return std::string_view::npos;
}

}  // namespace

bool SvgRaster::ViewBoxOnly(std::string_view source, float box[4]) {
    size_t open = 0, close = 0, end = 0;
    if (!RootTag(source, open, close)) return false;
    std::string_view tag = source.substr(open, close - open);
    if (AttributeValue(tag, "width", end) != std::string_view::npos ||
        AttributeValue(tag, "height", end) != std::string_view::npos)
        return false;
    size_t value = AttributeValue(tag, "viewBox", end);
    if (value == std::string_view::npos) return false;
    std::string numbers(tag.substr(value, end - value));
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    const char* p = numbers.c_str();
    for (int i = 0; i < 4; ++i) {
        char* next = nullptr;
        box[i] = std::strtof(p, &next);
        if (next == p) return false;
        p = next;
    }
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(box[i]) || std::fabs(box[i]) > 1e7f) return false;  // "inf", or absurd
    return box[2] > 0 && box[3] > 0;
}

SDL_Surface* SvgRaster::Rasterise(std::string_view source, int w, int h, int bands) {
    SurfaceRows rows;
    return RasteriseInto(source, w, h, rows, bands) ? rows.Take() : nullptr;
}

bool SvgRaster::RasteriseInto(std::string_view source, int w, int h, RowSink& sink, int bands,
                              bool mainThread) {
    Cap(w, h);
    // In one piece: as the rasteriser gives it.
    auto whole = [&]() {
        SvgPtr svg(Parse(source, w, h, mainThread));
        if (!svg) return false;
        int outW = TinsuSvgWidth(svg.get()), outH = TinsuSvgHeight(svg.get());
        return sink.Begin(outW, outH) && DrawRows(svg.get(), sink, outW, 0, outH);
    };
    float box[4];
    // A large document is parsed once, in one piece: every band would parse its own copy.
    if (source.size() > kBandedSourceBytes) bands = 1;
    if (bands <= 0) {
        bands = 1;
        if (w > 0 && h > 0 && w * h >= kBandedPixels)
            bands = std::clamp(int(std::thread::hardware_concurrency()), 1, kMaxBands);
    }
    if (bands <= 1 || w <= 0 || h <= 0 || !ViewBoxOnly(source, box)) return whole();

    // The whole picture's size, as the rasteriser works it out, and the rows of each band.
    float scale = std::min(float(w) / box[2], float(h) / box[3]);
    int outW = ToPixel(std::ceil(box[2] * scale)), outH = ToPixel(std::ceil(box[3] * scale));
    if (outW <= 0 || outH <= 0 || outW > w + 1 || outH > h + 1) return whole();
    bands = std::min(bands, outH / 16);
    if (bands <= 1) return whole();
    size_t open = 0, close = 0, end = 0;
    RootTag(source, open, close);
    size_t value = AttributeValue(source.substr(open, close - open), "viewBox", end) + open;
    end += open;
    if (!sink.Begin(outW, outH)) return false;

    // Each band thread draws its rows straight into the sink and finishes them there.
    std::vector<char> done(size_t(bands), 0);
    std::vector<int> firstRow(size_t(bands) + 1);
    for (int b = 0; b <= bands; ++b) firstRow[size_t(b)] = outH * b / bands;
    auto draw = [&](int b) {
        int r0 = firstRow[size_t(b)], rows = firstRow[size_t(b) + 1] - r0;
        char view[128];
        std::snprintf(view, sizeof view, "%.9g %.9g %.9g %.9g", double(box[0]),
                      double(box[1] + float(r0) / scale), double(box[2]), double(float(rows) / scale));
        std::string band;
        band.reserve(source.size() + 64);
        band.append(source.substr(0, value)).append(view).append(source.substr(end));
        SvgPtr part(Parse(band, outW, rows, b == 0 && mainThread));
        // A band that would come out smaller than its rows is left to the plain way below.
        done[size_t(b)] = part && TinsuSvgWidth(part.get()) >= outW && TinsuSvgHeight(part.get()) >= rows &&
                          DrawRows(part.get(), sink, outW, r0, rows);
    };
    std::vector<std::thread> threads;
    for (int b = 1; b < bands; ++b)
        threads.emplace_back([&draw, b] {
            draw(b);
            SDL_TLSCleanup();  // SDL keeps an error text per thread; these threads are not SDL's own
        });
    draw(0);
    for (std::thread& t : threads) t.join();
    if (std::find(done.begin(), done.end(), 0) == done.end()) return true;

    // Something did not come out as expected: the plain way, when it gives the same size.
    SvgPtr svg(Parse(source, w, h, mainThread));
    return svg && TinsuSvgWidth(svg.get()) == outW && TinsuSvgHeight(svg.get()) == outH &&
           DrawRows(svg.get(), sink, outW, 0, outH);
}

}  // namespace engine
