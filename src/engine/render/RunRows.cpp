/*
 * Packs rows of texels into words_ as runs and literal stretches, and reads them back. Encode puts
 * a header word before each part, Walk reads those headers for Decode, and rowStart_ lets it begin
 * at any row. Append joins pictures that were encoded apart.
 */
#include "engine/render/RunRows.h"

#include <algorithm>
#include <cstring>

#include "engine/render/PixelFill.h"

namespace engine {
namespace {

// A run of one colour pays off from three texels on (two words against three).
constexpr int kMinRun = 3;

int RunAt(const uint32_t* row, int x, int w) {
    int e = x + 1;
    while (e < w && row[e] == row[x]) ++e;
    return e - x;
}

}  // namespace

bool RunRows::Encode(const uint32_t* pixels, int w, int h, int pitch, size_t maxBytes, RunRows& out) {
    out = RunRows{};
    if (!pixels || w <= 0 || h <= 0 || pitch < w) return false;
    size_t maxWords = maxBytes / sizeof(uint32_t);
    if (size_t(h) > maxWords) return false;
    maxWords -= size_t(h);  // the row starts
    std::vector<uint32_t> words;
    std::vector<uint32_t> starts(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = pixels + size_t(y) * size_t(pitch);
        starts[size_t(y)] = uint32_t(words.size());
        for (int x = 0; x < w;) {
            int run = RunAt(row, x, w);
            if (run >= kMinRun) {
                words.push_back(uint32_t(run));
                words.push_back(row[x]);
                x += run;
            } else {
                // Short runs are gathered into one literal until a run worth keeping begins. For A
                // A B C C C C, `end` goes from 2 to 3 and stops at the four Cs: the words are
                // literal 3, A, A, B, then 4, C.
                int end = x + run;
                while (end < w) {
                    int next = RunAt(row, end, w);
                    if (next >= kMinRun) break;
                    end += next;
                }
                words.push_back(kLiteral | uint32_t(end - x));
                words.insert(words.end(), row + x, row + end);
                x = end;
            }
            // Stops as soon as the budget is passed; `out` is filled only after the last row, so
            // it is still empty here.
            if (words.size() > maxWords) return false;
        }
        if (words.size() > uint32_t(-1) / 2) return false;
    }
    words.shrink_to_fit();
    out.words_ = std::move(words);
    out.rowStart_ = std::move(starts);
    out.width_ = w;
    out.height_ = h;
    return true;
}

void RunRows::Append(const RunRows& below) {
    if (height_ == 0) width_ = below.width_;
    // The starts in `below` count from its own first word. With 10 words already here, a start of
    // 4 becomes 14, so the size is read before the insert.
    uint32_t base = uint32_t(words_.size());
    words_.insert(words_.end(), below.words_.begin(), below.words_.end());
    for (uint32_t start : below.rowStart_) rowStart_.push_back(base + start);
    height_ += below.height_;
}

void RunRows::Decode(int y, int x, int n, uint32_t* out) const {
    Walk(y, x, n, [out](int at, int count, const uint32_t* texels, uint32_t colour) {
        if (texels)
            std::memcpy(out + at, texels, size_t(count) * sizeof(uint32_t));
        else
            FillPixels(out + at, count, colour);
    });
}

}  // namespace engine
