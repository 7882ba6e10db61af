#pragma once
// A screen for a banded SoftRenderer in tests: it keeps every band it is shown in a picture of its own
// (what a window would show), and checks that each box it is given lies in the rows it came with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/BandPresenter.h"

namespace testsupport {

class KeptBands : public engine::BandPresenter {
public:
    KeptBands(int width, int height) { Resize(width, height); }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
        screen.assign(size_t(width) * size_t(height), 0);
    }
    void Size(int& width, int& height) const override {
        width = width_;
        height = height_;
    }
    void Show(const engine::PixelView& rows, const engine::PixelBox& box) override {
        ++shows;
        EXPECT_TRUE(box.x0 >= rows.left && box.x1 <= rows.left + rows.width && box.y0 >= rows.top &&
                    box.y1 <= rows.top + rows.height)
            << "a box outside its band";
        EXPECT_TRUE(rows.left >= 0 && rows.left + rows.width <= width_ && rows.pitch >= rows.width)
            << "a band outside the screen";
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
                screen[size_t(y) * size_t(width_) + size_t(x)] =
                    rows.pixels[size_t(y - rows.top) * size_t(rows.pitch) + size_t(x - rows.left)] & 0xFFFFFF;
        widest = std::max(widest, rows.width);
        pixels = std::max(pixels, size_t(rows.pitch) * size_t(rows.height));
    }
    void Flush() override { ++flushes; }

    std::vector<uint32_t> screen;  // 0x00RRGGBB
    int shows = 0, flushes = 0;
    int widest = 0;     // the widest band shown
    size_t pixels = 0;  // the most pixels a band shown held

private:
    int width_ = 0, height_ = 0;
};

}  // namespace testsupport
