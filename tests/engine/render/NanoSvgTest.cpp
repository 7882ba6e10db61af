// The game's own SVG rasteriser draws every picture of the game exactly as SDL2_image does (same size,
// same pixel format, the same bytes), and refuses what it cannot read without crashing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/SvgRaster.h"

using engine::SvgRaster;

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// SDL_RWFromConstMem reads the string in place, so source must stay alive until the stream is
// closed. The loader leaves closing to its caller, and the returned surface, null on failure, is
// for the caller to free.
SDL_Surface* ByImageLibrary(const std::string& source, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), int(source.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// An empty text when the two are the same picture, else what differs.
std::string Differs(SDL_Surface* a, SDL_Surface* b) {
    // A missing surface counts as a difference even when both are null, so a picture that neither
    // side can draw fails the comparison.
    if (!a || !b) return std::string("missing: ") + (a ? "" : "ours ") + (b ? "" : "SDL2_image");
    if (a->w != b->w || a->h != b->h) return "size";
    if (a->format->format != b->format->format) return "format";
    // Rows are compared over w * 4 bytes, which leaves out any padding included in the pitch. That
    // length assumes four bytes per pixel.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + size_t(y) * a->pitch,
                        static_cast<Uint8*>(b->pixels) + size_t(y) * b->pitch, size_t(a->w) * 4) != 0)
            return "pixels of row " + std::to_string(y);
    return "";
}

}  // namespace

TEST(NanoSvgTest, EveryPictureOfTheGameMatchesSdlImage) {
    // Besides a square and an uneven stretch, the sizes leave one or both sides zero, where the
    // two rasterisers must also arrive at the same dimensions.
    struct Size {
        int w, h;
    } sizes[] = {{96, 96}, {301, 173}, {0, 64}, {80, 0}, {0, 0}};
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TINSU_SOURCE_DIR "/resources")) {
        if (entry.path().extension() != ".svg") continue;
        std::string source = ReadFile(entry.path());
        ++pictures;
        for (const Size& size : sizes) {
            SDL_Surface* ours = SvgRaster::Rasterise(source, size.w, size.h, 1);
            SDL_Surface* theirs = ByImageLibrary(source, size.w, size.h);
            EXPECT_EQ(Differs(ours, theirs), "") << entry.path() << " at " << size.w << "x" << size.h;
            if (ours) SDL_FreeSurface(ours);
            if (theirs) SDL_FreeSurface(theirs);
        }
    }
    // Without this check, a folder holding no pictures would pass with nothing compared.
    EXPECT_GT(pictures, 20);
}

TEST(NanoSvgTest, UnreadableDocumentsAreRefused) {
    const std::string cases[] = {
        "",
        "not svg at all",
        "<svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"></svg>",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><path d=\"M 1 1 L\"/>",
        std::string("<svg viewBox=\"0 0 10 10\">") + std::string(3000, '<') + "</svg>",
        "<svg viewBox=\"0 0 10 10\"><path d=\"M0 0h5v5z\" fill=\"url(#g",  // read past the end before
        "<svg viewBox=\"0 0 10 10\"><path d=\"M0 0h5v5z\" fill=\"url(#g\"/></svg>",
    };
    // Either outcome is accepted: a surface must have the requested width, and a refusal must
    // leave a reason in SDL's error text.
    for (const std::string& source : cases) {
        SDL_Surface* s = SvgRaster::Rasterise(source, 32, 32);
        if (s) {  // some are drawn as the empty pictures they are; none may crash
            EXPECT_EQ(s->w, 32);
            SDL_FreeSurface(s);
        } else {
            EXPECT_STRNE(SDL_GetError(), "") << source.substr(0, 40);
        }
    }
    // The spaces alone fill the limit, so the tags push the document over it, and the error must
    // name the size as the cause.
    std::string huge = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">" +
                       std::string(SvgRaster::kMaxSourceBytes, ' ') + "</svg>";
    EXPECT_EQ(SvgRaster::Rasterise(huge, 32, 32), nullptr);
    EXPECT_NE(std::string(SDL_GetError()).find("larger than"), std::string::npos) << SDL_GetError();
}
