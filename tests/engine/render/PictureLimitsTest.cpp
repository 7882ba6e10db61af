// Pictures whose size would cost gigabytes are refused or drawn smaller, and pictures that do not parse
// leave nothing behind.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ImageHeader.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SvgRaster.h"
#include "engine/render/TextureCache.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// The start of a PNG of w x h pixels: signature and header chunk, nothing to decode after it.
std::string PngHeader(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += char((v >> shift) & 0xFF);
    return b + std::string("\x08\x06\0\0\0", 5);
}

// A JPEG with an EXIF-like segment before its frame header.
std::string JpegHeader(uint16_t w, uint16_t h) {
    std::string b(
        "\xFF\xD8\xFF\xE1\x00\x06"
        "abcd"
        "\xFF\xC0\x00\x11\x08",
        15);
    b += char(h >> 8), b += char(h & 0xFF), b += char(w >> 8), b += char(w & 0xFF);
    return b + std::string(12, '\0');
}

TEST(ImageHeaderTest, ReadsTheSizeOfPngAndJpegBeforeDecoding) {
    int w = 0, h = 0;
    ASSERT_TRUE(ImageHeader::Size(PngHeader(100000, 100000), w, h));
    EXPECT_EQ(w, 100000);
    EXPECT_EQ(h, 100000);
    ASSERT_TRUE(ImageHeader::Size(JpegHeader(640, 480), w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_FALSE(ImageHeader::Size("<svg/>", w, h));
    EXPECT_FALSE(ImageHeader::Size(std::string("\xFF\xD8\xFF\xE1\x00", 5), w, h));  // cut short
    EXPECT_TRUE(ImageHeader::Allowed(1920, 1080));
    EXPECT_FALSE(ImageHeader::Allowed(100000, 100000));
    EXPECT_FALSE(ImageHeader::Allowed(16000, 10));
}

// A PNG of 100,000 x 100,000 pixels asked for 7 GB (40 decoded): refused from its header.
TEST(PictureLimitsTest, AHugeBitmapIsRefusedBeforeItIsDecoded) {
    testsupport::LogCapture log;
    RecordingRenderer renderer;
    TextureCache cache(renderer);
    EXPECT_EQ(cache.FromBytes(PngHeader(100000, 100000), "icon"), nullptr);
    EXPECT_EQ(cache.DecodeCount(), 0);
    EXPECT_EQ(log.Count(LogType::Error, "100000 x 100000"), 1);
}

const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 20"><rect width="10" height="20" fill="#f00"/></svg>)";

TEST(PictureLimitsTest, AHugeSvgRasterIsDrawnSmallerWithItsAspect) {
    SDL_Surface* s = SvgRaster::Rasterise(kSquare, 50000, 100000);
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_TRUE(ImageHeader::Allowed(s->w, s->h)) << s->w << " x " << s->h;
    EXPECT_NEAR(double(s->h) / s->w, 2.0, 0.01);
    SDL_FreeSurface(s);
}

// A view box of "inf" reached integer casts of the band sizes.
TEST(PictureLimitsTest, AViewBoxThatIsNotFiniteIsNotBanded) {
    float box[4];
    for (const char* view : {"0 0 inf 10", "0 0 nan 10", "0 0 1e39 10", "0 inf 10 10"}) {
        std::string svg = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox=")") + view +
                          R"("><rect width="10" height="10"/></svg>)";
        EXPECT_FALSE(SvgRaster::ViewBoxOnly(svg, box)) << view;
        SDL_Surface* s = SvgRaster::Rasterise(svg, 800, 800, 4);
        if (s) SDL_FreeSurface(s);
    }
}

TEST(PictureLimitsTest, ADocumentTooLargeIsRefused) {
    std::string big = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)") +
                      std::string(SvgRaster::kMaxSourceBytes, ' ') + "</svg>";
    EXPECT_EQ(SvgRaster::Rasterise(big, 100, 100), nullptr);
}

// SDL_image forgot the image it parsed from a document without a size (LeakSanitizer saw it at exit of
// the sanitizer build; this test is what it runs).
TEST(PictureLimitsTest, DocumentsThatDoNotParseLeaveNothingBehind) {
    for (const char* bad : {"garbage", "<svg></svg>", "<svg viewBox='0 0 0 0'></svg>", ""}) {
        EXPECT_EQ(SvgRaster::Rasterise(bad, 64, 64), nullptr) << bad;
        EXPECT_EQ(SvgRaster::Rasterise(bad, 800, 800, 4), nullptr) << bad;
    }
    SDL_Surface* s = SvgRaster::Rasterise(kSquare, 32, 64);  // and a good one still draws
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
}

}  // namespace
