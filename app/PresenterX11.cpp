// The surface path on an X display, without a window surface: the picture is
// sent with plain image puts straight from its own pixels, and a scaled one a
// band at a time from a small buffer, so no window-sized copy of the picture
// is kept, whatever the window's size.
#include <SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "app/Presentation.h"
#include "app/Presenter.h"
#include "base/Diagnostics.h"

#include <SDL_syswm.h>  // after our own headers: it brings Xlib's macros

namespace fizzant {

namespace {

// At most this many window pixels are drawn before they are sent.
constexpr int32_t kBandPixels = 64 * 1024;

// libX11, loaded by SDL; looked up there so the game needs no link to it.
struct XCalls {
    Status (*getWindowAttributes)(Display*, ::Window, XWindowAttributes*) = nullptr;
    GC (*defaultGcOfScreen)(Screen*) = nullptr;
    int (*defaultDepthOfScreen)(Screen*) = nullptr;
    Status (*initImage)(XImage*) = nullptr;
    int (*putImage)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned) = nullptr;
    int (*flush)(Display*) = nullptr;
    bool Ok() const {
        return getWindowAttributes != nullptr && defaultGcOfScreen != nullptr && defaultDepthOfScreen != nullptr &&
               initImage != nullptr && putImage != nullptr && flush != nullptr;
    }
};

const XCalls& Calls() {
    static const XCalls calls = [] {
        XCalls c;
        if (void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
            c.getWindowAttributes =
                reinterpret_cast<decltype(c.getWindowAttributes)>(dlsym(x11, "XGetWindowAttributes"));
            c.defaultGcOfScreen = reinterpret_cast<decltype(c.defaultGcOfScreen)>(dlsym(x11, "XDefaultGCOfScreen"));
            c.defaultDepthOfScreen =
                reinterpret_cast<decltype(c.defaultDepthOfScreen)>(dlsym(x11, "XDefaultDepthOfScreen"));
            c.initImage = reinterpret_cast<decltype(c.initImage)>(dlsym(x11, "XInitImage"));
            c.putImage = reinterpret_cast<decltype(c.putImage)>(dlsym(x11, "XPutImage"));
            c.flush = reinterpret_cast<decltype(c.flush)>(dlsym(x11, "XFlush"));
            dlclose(x11);  // it stays loaded: SDL holds it
        }
        return c;
    }();
    return calls;
}

class X11Presenter final : public Presenter {
public:
    X11Presenter(SDL_Window* window, Display* display, ::Window xwindow, GC gc, int depth)
        : window_(window), display_(display), xwindow_(xwindow), gc_(gc), depth_(depth) {}

    bool Present(const Surface& picture, std::span<const Rect> changed, const Rect& target) override {
        const Size size{picture.Width(), picture.Height()};
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const Size window{w, h};
        const Rect all{0, 0, w, h};
        const bool whole = forget_ || window != windowSize_ || target != target_;
        windowSize_ = window;
        target_ = target;
        forget_ = false;
        if (whole) Black(all, target);
        const Rect shown = target.Intersect(all);
        if (Size{target.Width(), target.Height()} == size) {
            // At the picture's own size the rows go out of the picture itself.
            XImage image = Image(const_cast<Pixel*>(picture.Row(0)), {picture.Pitch(), size.height});
            const std::vector<SDL_Rect> rects =
                whole ? std::vector<SDL_Rect>{{shown.left, shown.top, shown.Width(), shown.Height()}}
                      : WindowRects(changed, size, target);
            for (const SDL_Rect& r : rects) {
                const Rect d = Rect{r.x, r.y, r.x + r.w, r.y + r.h}.Intersect(shown);
                if (d.IsEmpty()) continue;
                Calls().putImage(display_, xwindow_, gc_, &image, d.left - target.left, d.top - target.top, d.left,
                                 d.top, static_cast<unsigned>(d.Width()), static_cast<unsigned>(d.Height()));
            }
        } else {
            const Presentation p = PresentationAt(size, target);
            const Rect everything{0, 0, size.width, size.height};
            const std::vector<SDL_Rect> rects =
                whole ? std::vector<SDL_Rect>{{0, 0, size.width, size.height}} : WindowRects(changed, size, everything);
            for (const SDL_Rect& r : rects) {
                const Rect from{r.x, r.y, r.x + r.w, r.y + r.h};
                const Rect d = PresentedRect(p, from, window);
                ForEachBand(d, [&](const PixelTarget& band) { DrawPresented(picture, p, from, band); });
            }
        }
        Calls().flush(display_);
        return true;
    }

    void Forget() override { forget_ = true; }

private:
    // An image of our pixels (0x00RRGGBB, rows `size.width` apart) the X
    // library can send.
    XImage Image(Pixel* pixels, Size size) const {
        XImage image{};
        image.width = size.width;
        image.height = size.height;
        image.format = ZPixmap;
        image.data = reinterpret_cast<char*>(pixels);
        image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        image.bitmap_unit = 32;
        image.bitmap_bit_order = image.byte_order;
        image.bitmap_pad = 32;
        image.depth = depth_;
        image.bytes_per_line = size.width * static_cast<int>(sizeof(Pixel));
        image.bits_per_pixel = 32;
        image.red_mask = 0xFF0000;
        image.green_mask = 0x00FF00;
        image.blue_mask = 0x0000FF;
        Calls().initImage(&image);
        return image;
    }

    // Draws a window rectangle a band of rows at a time into the buffer
    // (`draw` fills the band), sending each band when it is drawn.
    template <typename Draw>
    void ForEachBand(const Rect& d, Draw&& draw) {
        if (d.IsEmpty()) return;
        const int32_t rows = std::clamp(kBandPixels / d.Width(), 1, d.Height());
        band_.resize(static_cast<size_t>(d.Width()) * rows);
        XImage image = Image(band_.data(), {d.Width(), rows});
        for (int32_t y = d.top; y < d.bottom; y += rows) {
            const int32_t n = std::min(rows, d.bottom - y);
            draw(PixelTarget{band_.data(), d.Width(), {d.Width(), n}, {d.left, y}});
            Calls().putImage(display_, xwindow_, gc_, &image, 0, 0, d.left, y, static_cast<unsigned>(d.Width()),
                             static_cast<unsigned>(n));
        }
    }

    // The window around the target, black.
    void Black(const Rect& all, const Rect& target) {
        const Rect t = target.Intersect(all);
        const Rect strips[] = {
            {all.left, all.top, all.right, t.IsEmpty() ? all.bottom : t.top},
            {all.left, t.IsEmpty() ? all.bottom : t.bottom, all.right, all.bottom},
            {all.left, t.top, t.left, t.bottom},
            {t.right, t.top, all.right, t.bottom},
        };
        for (const Rect& s : strips) {
            if (s.IsEmpty()) continue;
            ForEachBand(s, [](const PixelTarget& band) {
                std::fill_n(band.pixels, static_cast<size_t>(band.pitch) * band.size.height, Pixel{0});
            });
        }
    }

    SDL_Window* window_;  // not owned
    Display* display_;    // SDL's connection
    ::Window xwindow_;
    GC gc_;  // the screen's default one, the X library's own
    int depth_;
    Size windowSize_;
    Rect target_;
    bool forget_ = true;       // the next present sends the whole window
    std::vector<Pixel> band_;  // a band of window pixels on their way out
};

}  // namespace

std::unique_ptr<Presenter> MakeX11Presenter(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    const XCalls& calls = Calls();
    if (!calls.Ok()) return nullptr;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes{};
    if (calls.getWindowAttributes(display, info.info.x11.window, &attributes) == 0) return nullptr;
    // Our pixels as they are, on the screen's own depth (the default GC is
    // made for it): anything else takes SDL's window surface. SDL gives its
    // windows a direct-colour visual where there is one, with a colour map
    // that leaves each channel as it is, the way its own surface relies on.
    const Visual* v = attributes.visual;
    if (v == nullptr || attributes.depth != 24 || calls.defaultDepthOfScreen(attributes.screen) != 24 ||
        (v->c_class != TrueColor && v->c_class != DirectColor) || v->red_mask != 0xFF0000 ||
        v->green_mask != 0x00FF00 || v->blue_mask != 0x0000FF) {
        return nullptr;
    }
    return std::make_unique<X11Presenter>(window, display, info.info.x11.window,
                                          calls.defaultGcOfScreen(attributes.screen), attributes.depth);
}

}  // namespace fizzant
