#pragma once
// RunRows: a picture's texels kept as runs along each row, for large pictures that are mostly flat colour
// (the full-window backgrounds, big rounded panels, wide labels): a run of one colour costs two words
// however long it is, and the rest is kept texel for texel. The texels come back exactly as they went in.
// Drawing reads a row's part back in order (SoftBlit decodes the rows it draws), which costs about what
// copying them costs.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class RunRows {
public:
    // The w x h texels (`pitch` texels a row) as runs, when that takes at most `maxBytes`; false (and `out`
    // left empty) otherwise.
    static bool Encode(const uint32_t* pixels, int w, int h, int pitch, size_t maxBytes, RunRows& out);

    // The rows of `below` (as wide as these) added under these: a picture encoded band by band, each band
    // on the thread that drew it, is put together without going over its texels again.
    void Append(const RunRows& below);

    // Lets go of the room kept for growing.
    void Shrink() {
        words_.shrink_to_fit();
        rowStart_.shrink_to_fit();
    }

    // Texels [x, x + n) of row y into `out` (inside the picture).
    void Decode(int y, int x, int n, uint32_t* out) const;

    // The runs of texels [x, x + n) of row y in order, without copying them: `f(at, count, texels,
    // colour)` for each part, `at` counted from x; `texels` points at the part's texels kept one by one,
    // or is null for a run of `colour`. Drawing a run of one colour is a fill (or nothing, transparent).
    template <class F>
    void Walk(int y, int x, int n, F&& f) const {
        const uint32_t* p = words_.data() + rowStart_[size_t(y)];
        int pos = 0, end = x + n;
        while (pos < end) {
            uint32_t head = *p++;
            bool literal = (head & kLiteral) != 0;
            int len = int(head & ~kLiteral);
            int from = pos > x ? pos : x, to = pos + len < end ? pos + len : end;
            if (from < to) f(from - x, to - from, literal ? p + (from - pos) : nullptr, literal ? 0u : *p);
            p += literal ? len : 1;
            pos += len;
        }
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    size_t Bytes() const { return (words_.capacity() + rowStart_.capacity()) * sizeof(uint32_t); }

private:
    // Per row, in order: a word with the run's length, its top bit set for texels given one by one; then
    // the run's colour, or its texels.
    static constexpr uint32_t kLiteral = 0x80000000u;
    std::vector<uint32_t> words_;
    std::vector<uint32_t> rowStart_;  // where each row's runs begin in words_
    int width_ = 0, height_ = 0;
};

}  // namespace engine
