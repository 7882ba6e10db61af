// SoftBlit::Stretch: an upright picture drawn at another size, bilinear (a card turning is one squeezed
// across).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/BlitRows.h"
#include "engine/render/RunRows.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/SoftPixels.h"

namespace engine {

using namespace pixels;

namespace {

// Rows of a picture kept as runs, read back for one Stretch call: texels [first, end) of a row, at their
// own columns, so the result is indexed like a row of texels. Each of the two slots keeps the row it read
// last (an enlarged picture reads the same rows for several pixel rows), and a row the other slot read is
// taken over from it (going down, a pixel row's upper texel row is the lower one of the row above).
struct RunScratch {
    std::vector<uint32_t> texels[2];
    int y[2] = {-1, -1};

    void Forget() { y[0] = y[1] = -1; }
    const uint32_t* Row(const RunRows& runs, int row, int first, int end, int slot) {
        if (y[slot] != row && y[1 - slot] == row) {
            texels[0].swap(texels[1]);
            std::swap(y[0], y[1]);
        }
        std::vector<uint32_t>& t = texels[slot];
        if (y[slot] != row) {
            if (t.size() < size_t(end)) t.resize(size_t(end));
            runs.Decode(row, first, end - first, t.data() + first);
            y[slot] = row;
        }
        return t.data();
    }
};

// For each texel a row's columns read, the first column that samples it or a texel right of it (`From`),
// and the first whose two texels reach it or past it (`Reaching`): the taps only move right, so the
// columns over a row's span, its opaque part or its flat run are looked up, not searched for.
struct ColumnsAt {
    std::vector<uint32_t> from, reaching;
    int base = 0;
    size_t count = 0;

    static int Reach(const Tap& c) { return c.index + (c.weight ? 1 : 0); }
    void Build(const std::vector<Tap>& columns) {
        count = columns.size();
        base = columns.front().index;
        size_t n = size_t(columns.back().index + 2 - base) + 1;
        from.resize(n);
        reaching.resize(n);
        size_t a = 0, b = 0;
        for (size_t i = 0; i < n; ++i) {
            int t = base + int(i);
            while (a < count && columns[a].index < t) ++a;
            while (b < count && Reach(columns[b]) < t) ++b;
            from[i] = uint32_t(a);
            reaching[i] = uint32_t(b);
        }
    }
    size_t Look(const std::vector<uint32_t>& v, int t) const {
        if (t <= base) return 0;
        return size_t(t - base) < v.size() ? v[size_t(t - base)] : count;
    }
    size_t From(int t) const { return Look(from, t); }
    size_t Reaching(int t) const { return Look(reaching, t); }
};

// What a stretch draws with, worked out once per call.
struct Columns {
    const std::vector<Tap>& taps;
    const std::vector<uint64_t>& lanes;
    const ColumnsAt& at;
    size_t solidFirst, solidEnd;  // the columns over the opaque box's texels
};

// The rows of a picture squeezed across only, each on one texel row (a card turning): per row, its
// visible columns, those over opaque texels and those over its flat run, looked up; then the row drawn
// in one pass.
void SqueezedRows(PixelView dst, const PixelBox& area, const TexelView& src, const Tint& tint, bool straight,
                  const Columns& c, const std::vector<Tap>& rows) {
    // (All in locals: the row call could change anything the compiler cannot see.)
    const bool opaqueTint = tint.a == 256;
    const int width = area.x1 - area.x0, oy0 = src.oy0, oy1 = src.oy1;
    const Tap* taps = c.taps.data();
    const uint64_t* lanes = c.lanes.data();
    const size_t count = c.taps.size(), solidFirst = c.solidFirst, solidEnd = c.solidEnd;
    const uint32_t* from = c.at.from.data();
    const uint32_t* reaching = c.at.reaching.data();
    const int base = c.at.base, top = base + int(c.at.from.size());
    auto look = [&](const uint32_t* v, int t) {
        return t <= base ? size_t(0) : t < top ? size_t(v[t - base]) : count;
    };
    const uint16_t* spans = src.spans;
    const uint16_t* flats = opaqueTint ? src.flats : nullptr;
    const Tap* rowTaps = rows.data();
    const int rowCount = area.y1 - area.y0;
    uint32_t* d = Row(dst, area.y0) + area.x0;
    // The columns over the last row's span and flat run: a picture's rows mostly share them.
    int spanLo = -1, spanHi = -1, flatLo = -1, flatHi = -1;
    size_t spanFirst = 0, spanEnd = count, flatFirst = 0, flatEnd = 0;
    for (int y = 0; y < rowCount; ++y, d += dst.pitch) {
        const int i = rowTaps[y].index;
        // The target's rows are asked for ahead; the picture's are read top to bottom, one after the
        // other in memory, as the hardware prefetcher follows by itself.
        if (y + kAhead < rowCount) Prefetch(d + kAhead * dst.pitch, width);
        size_t first = 0, end = count;
        if (spans) {
            int lo = spans[2 * i], hi = spans[2 * i + 1];
            if (lo >= hi) continue;
            if (lo != spanLo || hi != spanHi) {
                spanFirst = look(reaching, lo);
                spanEnd = std::max(spanFirst, look(from, hi));
                spanLo = lo;
                spanHi = hi;
            }
            first = spanFirst;
            end = spanEnd;
        }
        size_t s0 = end, s1 = end;
        if (straight) {
            s0 = first;
        } else if (opaqueTint && i >= oy0 && i < oy1) {
            s0 = std::clamp(solidFirst, first, end);
            s1 = std::clamp(solidEnd, s0, end);
        }
        size_t f0 = first, f1 = first;
        if (flats) {
            int lo = flats[2 * i], hi = flats[2 * i + 1];
            if (lo != flatLo || hi != flatHi) {
                flatFirst = look(from, lo);
                flatEnd = look(reaching, hi);
                flatLo = lo;
                flatHi = hi;
            }
            f0 = std::clamp(flatFirst, first, end);
            f1 = std::clamp(flatEnd, f0, end);
        }
        BlitRows::Across(Row(src, i), taps + first, lanes + first, int(end - first), int(s0 - first),
                         int(s1 - first), int(f0 - first), int(f1 - first), tint, d + first);
    }
}

}  // namespace

void SoftBlit::Stretch(PixelView dst, PixelBox box, const TexelView& src, const Rect& texels,
                       const Rect& pixels, Tint tint) {
    if (tint.IsClear() || pixels.w <= 0 || pixels.h <= 0) return;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    Centres(pixels.x, pixels.x + pixels.w, x0, x1);
    Centres(pixels.y, pixels.y + pixels.h, y0, y1);
    PixelBox area = box.Intersect({x0, y0, x1, y1});
    if (area.Empty()) return;
    int loX = std::max(src.x0, ToPixel(std::floor(texels.x)));
    int hiX = std::min(src.x1, ToPixel(std::ceil(texels.x + texels.w))) - 1;
    int loY = std::max(src.y0, ToPixel(std::floor(texels.y)));
    int hiY = std::min(src.y1, ToPixel(std::ceil(texels.y + texels.h))) - 1;
    if (hiX < loX || hiY < loY) return;

    static std::vector<Tap> columns;
    static std::vector<uint64_t> lanes;  // the columns' weights, for the vector loops
    static std::vector<uint32_t> samples;
    columns.resize(size_t(area.x1 - area.x0));
    float sxScale = texels.w / pixels.w, syScale = texels.h / pixels.h;
    for (int x = area.x0; x < area.x1; ++x)
        columns[size_t(x - area.x0)] =
            TapAt(texels.x + (float(x) + 0.5f - pixels.x) * sxScale - 0.5f, loX, hiX);
    // The vector loops read texel index + 1 of every tap: there is one when the rect is two texels wide.
    bool wide = vectors && hiX > loX;
    if (wide) {
        lanes.resize(columns.size());
        samples.resize(columns.size());
        for (size_t k = 0; k < columns.size(); ++k) lanes[k] = BlitRows::Lanes(columns[k].weight);
    }
    bool straight = src.opaque && tint.IsWhite();
    int firstTexel = columns.front().index, texelSpan = columns.back().index + 2 - firstTexel;
    int runEnd = std::min(src.x1, firstTexel + texelSpan);  // the texels read of a row kept as runs
    static RunScratch runScratch;
    runScratch.Forget();
    // The columns that sample opaque texels only, where a row does (a run: the taps only move right).
    static ColumnsAt at;
    at.Build(columns);
    size_t solidFirst = at.From(src.ox0), solidEnd = std::max(solidFirst, at.Reaching(src.ox1));
    int spanLo = -1, spanHi = -1;
    size_t spanFirst = 0, spanEnd = 0;
    // Each pixel row's texel rows, once (the prefetch ahead reads them again). A row taken whole from the
    // texel row below is that row alone (the last row of a picture drawn at its own height).
    static std::vector<Tap> rows;
    rows.resize(size_t(area.y1 - area.y0));
    for (int y = area.y0; y < area.y1; ++y) {
        Tap r = TapAt(texels.y + (float(y) + 0.5f - pixels.y) * syScale - 0.5f, loY, hiY);
        rows[size_t(y - area.y0)] = r.weight == 256 ? Tap{r.index + 1, 0} : r;
    }
    if (wide && !src.runs &&
        std::all_of(rows.begin(), rows.end(), [](const Tap& r) { return r.weight == 0; })) {
        SqueezedRows(dst, area, src, tint, straight, {columns, lanes, at, solidFirst, solidEnd}, rows);
        return;
    }
    for (int y = area.y0; y < area.y1; ++y) {
        const Tap row = rows[size_t(y - area.y0)];
        const uint32_t* r0 = nullptr;
        const uint32_t* r1 = nullptr;
        if (src.runs) {
            r0 = runScratch.Row(*src.runs, row.index, firstTexel, runEnd, 0);
            r1 = row.weight ? runScratch.Row(*src.runs, row.index + 1, firstTexel, runEnd, 1) : r0;
        } else {
            r0 = Row(src, row.index);
            r1 = row.weight ? Row(src, row.index + 1) : r0;
        }
        uint32_t* d = Row(dst, y) + area.x0;
        if (!src.runs && y + kAhead < area.y1) {
            const Tap ahead = rows[size_t(y + kAhead - area.y0)];
            Prefetch(d + kAhead * dst.pitch, area.x1 - area.x0);
            Prefetch(Row(src, ahead.index) + firstTexel, std::min(texelSpan, hiX + 1 - firstTexel));
            if (ahead.weight)
                Prefetch(Row(src, ahead.index + 1) + firstTexel, std::min(texelSpan, hiX + 1 - firstTexel));
        }
        // Only the columns that reach a visible texel of the rows read (the rows of a picture often
        // share their span: the last one's columns are kept).
        size_t first = 0, end = columns.size();
        if (src.spans) {
            int lo = src.spans[2 * row.index], hi = src.spans[2 * row.index + 1];
            if (row.weight) {
                lo = std::min(lo, int(src.spans[2 * row.index + 2]));
                hi = std::max(hi, int(src.spans[2 * row.index + 3]));
            }
            if (lo >= hi) continue;
            if (lo != spanLo || hi != spanHi) {
                spanFirst = at.Reaching(lo);
                spanEnd = std::max(spanFirst, at.From(hi));
                spanLo = lo;
                spanHi = hi;
            }
            first = spanFirst;
            end = spanEnd;
        }
        // Inside the texels known opaque a sample is opaque too, and stays so under an opaque tint: it is
        // stored, the target not read.
        bool solidRow = tint.a == 256 && row.index >= src.oy0 && row.index + (row.weight ? 1 : 0) < src.oy1;
        if (wide) {
            // The columns over opaque texels are a run: sampled into the target; the rest blended.
            size_t s0 = end, s1 = end;
            if (straight) {
                s0 = first;
            } else if (solidRow) {
                s0 = std::clamp(solidFirst, first, end);
                s1 = std::clamp(solidEnd, s0, end);
            }
            auto blend = [&](size_t a, size_t b) {
                if (b <= a) return;
                BlitRows::Sample(r0, r1, row.weight, &columns[a], &lanes[a], int(b - a), samples.data());
                BlitRows::Over(d + a, samples.data(), int(b - a), tint);
            };
            if (row.weight == 0) {  // on one texel row: sampled and drawn in one pass
                BlitRows::Across(r0, &columns[first], &lanes[first], int(end - first), int(s0 - first),
                                 int(s1 - first), 0, 0, tint, d + first);
                continue;
            }
            blend(first, s0);
            if (s1 > s0) {
                BlitRows::Sample(r0, r1, row.weight, &columns[s0], &lanes[s0], int(s1 - s0), d + s0);
                if (!tint.IsWhite()) BlitRows::Tinted(d + s0, d + s0, int(s1 - s0), tint);
            }
            blend(s1, end);
            continue;
        }
        for (size_t k = first; k < end; ++k) {
            const Tap& c = columns[k];
            // A row that lands on a texel row (a card turning is squeezed across only) reads one row.
            uint32_t p = Sample(r0, r1, c.index, c.weight, row.weight);
            if (solidRow && c.index >= src.ox0 && c.index + (c.weight ? 1 : 0) < src.ox1)
                d[k] = tint.IsWhite() ? p : Tinted(p, tint);
            else
                Put(d + k, p, tint, straight);
        }
    }
}

}  // namespace engine
