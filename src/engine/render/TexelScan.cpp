/*
 * Scans 32-bit texels with alpha in the top byte. One row at a time it premultiplies colours and
 * finds visible and single-colour spans; over several rows it merges those spans into a box, or
 * grows an opaque box out from the centre. Nothing is kept between calls.
 */
#include "engine/render/TexelScan.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// The pitch counts texels, not bytes, since it is added to a uint32_t pointer.
inline const uint32_t* Row(const TexelView& v, int y) {
    return v.pixels + static_cast<size_t>(y) * v.pitch;
}

}  // namespace

bool TexelScan::PremultiplyRow(uint32_t* p, int count) {
    bool opaque = true;
    for (int i = 0; i < count; ++i) {
        uint32_t a = p[i] >> 24;
        if (a == 255) continue;
        opaque = false;
        if (a == 0) {
            p[i] = 0;
            continue;
        }
        // Divides by 255 with rounding, using only shifts: channel 200 at alpha 128 gives x =
        // 25728, then (25728 + 100) >> 8 = 100, as 100.4 rounds.
        auto mul = [a](uint32_t ch) {
            uint32_t x = ch * a + 128;
            return (x + (x >> 8)) >> 8;
        };
        p[i] = a << 24 | mul((p[i] >> 16) & 0xFF) << 16 | mul((p[i] >> 8) & 0xFF) << 8 | mul(p[i] & 0xFF);
    }
    return opaque;
}

// A fully transparent row ends with both values at count, an empty span that VisibleBox skips.
// Columns are stored in 16 bits, so count must stay within 65535.
void TexelScan::VisibleSpan(const uint32_t* p, int count, uint16_t& first, uint16_t& end) {
    int a = 0, b = count;
    while (a < b && (p[a] >> 24) == 0) ++a;
    while (b > a && (p[b - 1] >> 24) == 0) --b;
    first = static_cast<uint16_t>(a);
    end = static_cast<uint16_t>(b);
}

void TexelScan::FlatSpan(const uint32_t* p, int count, uint16_t& first, uint16_t& end) {
    int best = 0, bestEnd = 0;
    for (int i = 0; i < count;) {
        int e = i + 1;
        while (e < count && p[e] == p[i]) ++e;
        // The strict comparison keeps the leftmost of equally long runs.
        if ((p[i] >> 24) == 255 && e - i > best) {
            best = e - i;
            bestEnd = e;
        }
        i = e;
    }
    first = static_cast<uint16_t>(bestEnd - best);
    end = static_cast<uint16_t>(bestEnd);
}

void TexelScan::VisibleBox(const uint16_t* spans, int lo, int hi, int& x0, int& y0, int& x1, int& y1) {
    x0 = 0xFFFF;
    y0 = y1 = x1 = 0;
    for (int y = lo; y <= hi; ++y) {
        int a = spans[2 * y], b = spans[2 * y + 1];
        if (a >= b) continue;
        // A non-empty span ends at 1 or more, so x1 is still 0 only until the first visible row is
        // met.
        if (x1 == 0) y0 = y;
        y1 = y + 1;
        x0 = std::min(x0, a);
        x1 = std::max(x1, b);
    }
}

Rect TexelScan::OpaqueInside(const TexelView& src) {
    int w = src.x1 - src.x0, h = src.y1 - src.y0;
    if (w <= 0 || h <= 0) return {};
    int cx = src.x0 + w / 2, cy = src.y0 + h / 2;
    auto opaque = [&](int x, int y) { return (Row(src, y)[x] >> 24) == 255; };
    if (!opaque(cx, cy)) return {};
    // Each row's opaque run through the centre column; then the rows from the centre outwards, keeping
    // the box of the largest area that all their runs cover.
    std::vector<int> left(size_t(h), 0), right(size_t(h), -1);
    for (int y = src.y0; y < src.y1; ++y) {
        if (!opaque(cx, y)) continue;
        int l = cx, r = cx;
        while (l > src.x0 && opaque(l - 1, y)) --l;
        while (r + 1 < src.x1 && opaque(r + 1, y)) ++r;
        // Rows whose centre texel is not opaque keep right = -1, which stops the growth below.
        left[size_t(y - src.y0)] = l;
        right[size_t(y - src.y0)] = r;
    }
    int top = cy - src.y0, bottom = top, l = left[size_t(top)], r = right[size_t(top)];
    long long bestArea = 0;
    Rect best;
    while (true) {
        long long area = (long long)(r - l + 1) * (bottom - top + 1);
        // Growing can shrink the area before it pays off: one row of 10 gives 10, two rows cut to
        // 4 give 8, three give 12.
        if (area > bestArea) {
            bestArea = area;
            best = {float(l), float(src.y0 + top), float(r - l + 1), float(bottom - top + 1)};
        }
        // Grow towards the side whose next row is wider, while the centre column stays opaque.
        bool up = top > 0 && right[size_t(top - 1)] >= 0,
             down = bottom + 1 < h && right[size_t(bottom + 1)] >= 0;
        if (!up && !down) break;
        // This is the shared width less one. Both runs contain the centre column, so it is at
        // least 0 and beats the -1 of a blocked side; ties go up.
        int nu = up ? std::min(r, right[size_t(top - 1)]) - std::max(l, left[size_t(top - 1)]) : -1;
        int nd = down ? std::min(r, right[size_t(bottom + 1)]) - std::max(l, left[size_t(bottom + 1)]) : -1;
        int row = nu >= nd ? --top : ++bottom;
        l = std::max(l, left[size_t(row)]);
        r = std::min(r, right[size_t(row)]);
    }
    return best;
}

}  // namespace engine
