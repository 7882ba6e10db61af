/*
 * Reads the pixel size from fixed offsets in a PNG, or by walking a JPEG's segments, without
 * decoding a pixel. The size is reported as found, zero included, so the limits of Allowed are
 * still the caller's to apply.
 */
#include "engine/render/ImageHeader.h"

#include <cstdint>

namespace engine {
namespace {

uint32_t Big32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}
uint32_t Big16(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 8 | uint32_t(uint8_t(b[at + 1]));
}

}  // namespace

bool ImageHeader::Size(std::string_view b, int& w, int& h) {
    // PNG: the signature, then the IHDR chunk with width and height.
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) &&
        b.substr(12, 4) == "IHDR") {
        uint32_t pw = Big32(b, 16), ph = Big32(b, 20);
        // A side of 0x80000000 or more would not fit an int, so it is pinned to INT32_MAX and
        // stays too large for Allowed.
        w = pw > uint32_t(INT32_MAX) ? INT32_MAX : int(pw);
        h = ph > uint32_t(INT32_MAX) ? INT32_MAX : int(ph);
        return true;
    }
    // JPEG: walk the markers to the first start-of-frame, which holds height then width.
    if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (uint8_t(b[at]) != 0xFF) return false;
        uint8_t marker = uint8_t(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        uint32_t length = Big16(b, at + 2);
        if (length < 2) return false;
        // C4, C8 and CC fall inside the range but carry no frame size, so they are skipped by
        // length.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return false;
            h = int(Big16(b, at + 5));
            w = int(Big16(b, at + 7));
            return true;
        }
        // The length counts its own two bytes but not the marker's: from 2, a length of 16 leads
        // to 20.
        at += 2 + length;
    }
    return false;
}

}  // namespace engine
