#include "engine/render/SoftBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/BlitRows.h"
#include "engine/render/PixelFill.h"
#include "engine/render/RunRows.h"
#include "engine/render/SoftPixels.h"

namespace engine {
namespace pixels {

bool vectors = BlitRows::Available();

}  // namespace pixels

using namespace pixels;

namespace {

// A see-through premultiplied colour over n pixels of the target.
void OverColour(uint32_t* d, int n, uint32_t c) {
    if (vectors) {
        BlitRows::OverColour(d, n, c);
        return;
    }
    uint32_t under = Under(c >> 24);
    for (int i = 0; i < n; ++i) d[i] = (c + Scale(d[i], under)) | kOpaque;
}

// n premultiplied texels, tinted, over the target.
void BlendRow(uint32_t* d, const uint32_t* s, int n, const Tint& tint) {
    if (n <= 0) return;
    if (vectors) {
        BlitRows::Over(d, s, n, tint);
    } else if (tint.IsWhite()) {
        for (int i = 0; i < n; ++i) d[i] = Over(s[i], d[i]);
    } else {
        for (int i = 0; i < n; ++i) d[i] = Over(Tinted(s[i], tint), d[i]);
    }
}

// Texels [sx, sx + n) of a row kept as runs, tinted, over the target, read from the runs as they lie: a
// run of one colour is a fill (nothing at all when it is transparent, a plain fill when it is opaque),
// the texels kept one by one are blended as a row of texels is. The same pixels as the row read back
// and blended.
void RunRow(uint32_t* d, const RunRows& runs, int row, int sx, int n, const Tint& tint) {
    const bool white = tint.IsWhite();
    runs.Walk(row, sx, n, [&](int at, int count, const uint32_t* texels, uint32_t colour) {
        uint32_t* to = d + at;
        if (texels) {
            BlendRow(to, texels, count, tint);
            return;
        }
        uint32_t c = white ? colour : Tinted(colour, tint);
        uint32_t a = c >> 24;
        if (a == 0) return;
        if (a == 255) {
            FillPixels(to, count, c);
            return;
        }
        OverColour(to, count, c);
    });
}

// Texels [sx, sx + n) of a row kept as runs, opaque and untinted, into the target: a run of one colour is
// a plain fill, the texels kept one by one a plain copy. The same pixels as the row read back.
void CopyRunRow(uint32_t* d, const RunRows& runs, int row, int sx, int n) {
    runs.Walk(row, sx, n, [d](int at, int count, const uint32_t* texels, uint32_t colour) {
        if (texels)
            std::memcpy(d + at, texels, size_t(count) * sizeof(uint32_t));
        else
            FillPixels(d + at, count, colour);
    });
}

}  // namespace

bool SoftBlit::UseVectors(bool on) {
    bool was = vectors;
    vectors = on && BlitRows::Available();
    return was;
}

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Tint Tint::From(Color c) {
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    float a = unit(c.a);
    auto fix = [](float v) { return static_cast<uint32_t>(std::lround(v * 256.0f)); };
    return {fix(unit(c.r) * a), fix(unit(c.g) * a), fix(unit(c.b) * a), fix(a)};
}

uint32_t SoftBlit::Premultiply(Color c) {
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    float a = unit(c.a);
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(v * 255.0f)); };
    return ch(a) << 24 | ch(unit(c.r) * a) << 16 | ch(unit(c.g) * a) << 8 | ch(unit(c.b) * a);
}

void SoftBlit::Fill(PixelView dst, PixelBox box, uint32_t c) {
    if (box.Empty() || (c >> 24) == 0) return;
    int n = box.x1 - box.x0;
    if ((c >> 24) == 255) {
        for (int y = box.y0; y < box.y1; ++y) FillPixels(Row(dst, y) + box.x0, n, c);
        return;
    }
    for (int y = box.y0; y < box.y1; ++y) OverColour(Row(dst, y) + box.x0, n, c);
}

void SoftBlit::Copy(PixelView dst, PixelBox box, const TexelView& src, int sx, int sy, Tint tint) {
    if (box.Empty() || tint.IsClear()) return;
    int n = box.x1 - box.x0;
    bool white = tint.IsWhite();
    for (int y = box.y0; y < box.y1; ++y) {
        uint32_t* d = Row(dst, y) + box.x0;
        int row = sy + (y - box.y0);
        if (src.runs) {
            if (white && src.opaque)  // straight into the target
                CopyRunRow(d, *src.runs, row, sx, n);
            else
                RunRow(d, *src.runs, row, sx, n, tint);
            continue;
        }
        const uint32_t* s = Row(src, row) + sx;
        if (y + kAhead < box.y1) {
            Prefetch(d + kAhead * dst.pitch, n);
            Prefetch(s + kAhead * src.pitch, n);
        }
        if (white && src.opaque) {
            std::memcpy(d, s, size_t(n) * sizeof(uint32_t));
            continue;
        }
        // Only the row's visible columns, and the part known opaque as a plain copy.
        int lo = 0, hi = n;
        if (src.spans) {
            lo = std::clamp(int(src.spans[2 * row]) - sx, 0, n);
            hi = std::clamp(int(src.spans[2 * row + 1]) - sx, lo, n);
        }
        // Opaque texels under an opaque tint hide the target: copied (tinted), not blended.
        int a = lo, b = lo;
        if (tint.a == 256 && row >= src.oy0 && row < src.oy1) {
            a = std::clamp(src.ox0 - sx, lo, hi);
            b = std::clamp(src.ox1 - sx, a, hi);
        }
        BlendRow(d + lo, s + lo, a - lo, tint);
        if (b > a && white) {
            std::memcpy(d + a, s + a, size_t(b - a) * sizeof(uint32_t));
        } else if (b > a && vectors) {
            BlitRows::Tinted(d + a, s + a, b - a, tint);
        } else {
            for (int i = a; i < b; ++i) d[i] = Tinted(s[i], tint);
        }
        BlendRow(d + b, s + b, hi - b, tint);
    }
}

}  // namespace engine
