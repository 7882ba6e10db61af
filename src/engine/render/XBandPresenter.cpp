#include "engine/render/XBandPresenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <string>

#include "engine/log/Log.h"

// Xlib's own view of a display (for extension writers: its output buffer, below). Last, since it defines
// min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace engine {

struct XBandPresenter::X {
    Display* display = nullptr;
    ::Window window = 0;
    ::Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    XImage* image = nullptr;  // over the pixels last shown (not owning them)

    ~X() {
        Forget();
        if (gc) XFreeGC(display, gc);
    }
    void Forget() {
        if (!image) return;
        image->data = nullptr;  // the pixels are the renderer's
        XDestroyImage(image);
        image = nullptr;
    }
    // An image header over `rows`; kept while the rows stay where they are.
    XImage* ImageOver(const PixelView& rows) {
        if (image && image->data == reinterpret_cast<char*>(rows.pixels) && image->width == rows.width &&
            image->height == rows.height && image->bytes_per_line == rows.pitch * 4)
            return image;
        Forget();
        image =
            XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, reinterpret_cast<char*>(rows.pixels),
                         unsigned(rows.width), unsigned(rows.height), 32, rows.pitch * 4);
        if (!image) return nullptr;
        // The pixels are in this machine's byte order; Xlib reorders them for a server of the other.
        image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        if (image->bits_per_pixel != 32) Forget();
        return image;
    }
};

bool XBandPresenter::TakesPixelsAsTheyAre(const Layout& v) {
    return v.rgbClass && (v.depth == 24 || v.depth == 32) && v.bitsPerPixel == 32 && v.red == 0xFF0000 &&
           v.green == 0xFF00 && v.blue == 0xFF;
}

namespace {

int BitsPerPixel(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    int bits = 0;
    for (int i = 0; formats && i < count; ++i)
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    if (formats) XFree(formats);
    return bits;
}

}  // namespace

std::unique_ptr<XBandPresenter> XBandPresenter::ForWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto x = std::make_unique<X>();
    x->display = info.info.x11.display;
    x->window = info.info.x11.window;
    XWindowAttributes a;
    if (!x->display || !XGetWindowAttributes(x->display, x->window, &a) || !a.visual) return nullptr;
    Layout v{a.visual->c_class == TrueColor || a.visual->c_class == DirectColor,
             a.depth,
             BitsPerPixel(x->display, a.depth),
             a.visual->red_mask,
             a.visual->green_mask,
             a.visual->blue_mask};
    if (!TakesPixelsAsTheyAre(v)) {
        Log::Info("the window's visual (" + std::to_string(a.depth) +
                  " bits) is not drawn in bands: it keeps SDL's window surface");
        return nullptr;
    }
    x->visual = a.visual;
    x->depth = a.depth;
    x->gc = XCreateGC(x->display, x->window, 0, nullptr);
    if (!x->gc) return nullptr;
    return std::unique_ptr<XBandPresenter>(new XBandPresenter(window, std::move(x)));
}

XBandPresenter::XBandPresenter(SDL_Window* window, std::unique_ptr<X> x)
    : window_(window), x_(std::move(x)) {}

XBandPresenter::~XBandPresenter() = default;

void XBandPresenter::Size(int& width, int& height) const {
    // X11 has no scaling between window units and pixels: the window's size is its pixels.
    SDL_GetWindowSizeInPixels(window_, &width, &height);
}

void XBandPresenter::Show(const PixelView& rows, const PixelBox& box) {
    PixelBox b = box.Intersect({rows.left, rows.top, rows.left + rows.width, rows.top + rows.height});
    if (b.Empty() || !rows.pixels) return;
    XImage* image = x_->ImageOver(rows);
    if (!image) return;
    // A box as wide as its rows (a band laid out at the damaged rect's width) goes out as one request
    // straight from them; a narrower one is gathered row by row by Xlib.
    XPutImage(x_->display, x_->window, x_->gc, image, b.x0 - rows.left, b.y0 - rows.top, b.x0, b.y0,
              unsigned(b.x1 - b.x0), unsigned(b.y1 - b.y0));
}

void XBandPresenter::Flush() {
    // An image larger than Xlib's buffer went out as it was put; only smaller requests wait in the
    // buffer. With nothing left there a flush would only read the connection (Xlib's flush also looks for
    // events), which the rest or the next frame's pump does anyway.
    Display* d = x_->display;
    if (d->bufptr != d->buffer) XFlush(d);
}

}  // namespace engine
