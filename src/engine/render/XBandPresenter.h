#pragma once
// XBandPresenter: shows the bands of a banded SoftRenderer in an X11 window with XPutImage, straight from
// the band's own pixels. SDL's window surface on X11 is a shared-memory image of the whole window, sent
// with a round trip to the server (XSync) every frame; this keeps no copy of the window and waits for
// nothing: the bands go out with one flush after the last of a frame.
//
// Only for an X11 window whose visual takes 0x??RRGGBB pixels as they are (TrueColor or DirectColor, 24 or 32
// bits deep, 32 bits a pixel, red 0xFF0000, green 0xFF00, blue 0xFF): anything else (Wayland, another visual,
// an X call that fails) gets none, and the window keeps SDL's window surface. Main thread only.
#include <memory>

#include "engine/render/BandPresenter.h"

struct SDL_Window;

namespace engine {

class XBandPresenter final : public BandPresenter {
public:
    // What decides whether a visual takes our pixels as they are.
    struct Layout {
        // TrueColor, or DirectColor: SDL prefers that one where the server has it (for gamma ramps) and
        // gives it a straight ramp, so its own window surface puts the very same pixel values there.
        bool rgbClass = false;
        int depth = 0;
        int bitsPerPixel = 0;  // of the server's images of that depth
        unsigned long red = 0, green = 0, blue = 0;
    };
    static bool TakesPixelsAsTheyAre(const Layout& v);

    // None when the window cannot be shown this way (see above).
    static std::unique_ptr<XBandPresenter> ForWindow(SDL_Window* window);
    ~XBandPresenter() override;
    XBandPresenter(const XBandPresenter&) = delete;
    XBandPresenter& operator=(const XBandPresenter&) = delete;

    void Size(int& width, int& height) const override;
    void Show(const PixelView& rows, const PixelBox& box) override;
    void Flush() override;

private:
    struct X;
    XBandPresenter(SDL_Window* window, std::unique_ptr<X> x);

    SDL_Window* window_;
    std::unique_ptr<X> x_;
};

}  // namespace engine
