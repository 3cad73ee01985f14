// The surface path's X presenter on a real X display (ctest runs it under
// an Xvfb of its own and says so in FIZZANT_OWN_X_DISPLAY; elsewhere it is
// skipped): what the window shows, read back
// from the X server, is the picture drawn the way every other path draws it,
// black around it, at its own size, scaled by whole factors and fitted, sent
// whole, by its changes and after the window lost its contents.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/Presentation.h"
#include "app/Presenter.h"

#include <SDL_syswm.h>  // after our own headers: it brings Xlib's macros
#include <X11/Xutil.h>

namespace fizzant {
namespace {

Surface Noise(Size size, uint32_t seed) {
    Surface s;
    EXPECT_TRUE(s.Resize(size.width, size.height));
    uint32_t x = seed;
    for (int32_t row = 0; row < size.height; ++row) {
        for (int32_t col = 0; col < size.width; ++col) {
            x = x * 1664525u + 1013904223u;
            s.At(col, row) = x >> 8;
        }
    }
    return s;
}

class X11Present : public ::testing::Test {
protected:
    void SetUp() override {
        // Only on a display of its own: on a desktop other windows may cover it.
        if (std::getenv("FIZZANT_OWN_X_DISPLAY") == nullptr || std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display of its own";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no X display: " << SDL_GetError();
        up_ = true;
    }
    void TearDown() override {
        presenter_.reset();
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        if (up_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A shown window of the given size at the screen's corner, and its presenter.
    void Open(Size size) {
        presenter_.reset();
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        window_ = SDL_CreateWindow("present", 0, 0, size.width, size.height, SDL_WINDOW_BORDERLESS);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        size_ = size;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info));
        display_ = info.info.x11.display;
        xwindow_ = info.info.x11.window;
        // Read back only once the server shows it.
        XWindowAttributes a{};
        for (int i = 0; i < 500; ++i) {
            SDL_PumpEvents();
            XGetWindowAttributes(display_, xwindow_, &a);
            if (a.map_state == IsViewable) break;
            SDL_Delay(10);
        }
        ASSERT_EQ(a.map_state, IsViewable);
        presenter_ = MakeX11Presenter(window_);
        ASSERT_NE(presenter_, nullptr) << "Xvfb's 24-bit screen takes the X presenter";
    }

    // The window's pixels as the server has them, 0x00RRGGBB.
    std::vector<Pixel> Shown() const {
        XImage* image = XGetImage(display_, xwindow_, 0, 0, static_cast<unsigned>(size_.width),
                                  static_cast<unsigned>(size_.height), AllPlanes, ZPixmap);
        std::vector<Pixel> pixels;
        if (image == nullptr) return pixels;
        for (int32_t y = 0; y < size_.height; ++y) {
            for (int32_t x = 0; x < size_.width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFFu);
        }
        XDestroyImage(image);
        return pixels;
    }

    // The window as a whole redraw of `picture` presented `p` makes it.
    std::vector<Pixel> Expected(const Surface& picture, const Presentation& p) const {
        std::vector<Pixel> pixels(static_cast<size_t>(size_.width) * size_.height, 0);
        DrawPresented(picture, p, {0, 0, picture.Width(), picture.Height()}, {pixels.data(), size_.width, size_, {}});
        return pixels;
    }

    bool up_ = false;
    SDL_Window* window_ = nullptr;
    Size size_;
    Display* display_ = nullptr;
    ::Window xwindow_ = 0;
    std::unique_ptr<Presenter> presenter_;
};

TEST_F(X11Present, ShowsWhatAWholeRedrawDrawsAtEverySizeWholeByChangesAndAfterALoss) {
    struct Case {
        Size window, picture;
        bool linear;
    };
    const Case cases[] = {
        {{1024, 768}, {1024, 768}, false},  // its own size, straight from the picture
        {{1100, 800}, {1024, 768}, false},  // 1:1 in black borders
        {{1600, 1200}, {800, 600}, false},  // a whole factor, many bands
        {{1366, 768}, {800, 600}, true},    // fitted, sharp-bilinear
    };
    const Rect changes[] = {{100, 90, 164, 154}, {0, 0, 7, 9}, {790, 590, 1024, 768}, {399, 299, 401, 301}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.picture.width << " in " << c.window.width << (c.linear ? " linear" : ""));
        Open(c.window);
        if (HasFatalFailure()) return;
        const Presentation p = PresentPicture(c.window, c.picture, c.linear);
        Surface picture = Noise(c.picture, 1);
        ASSERT_TRUE(presenter_->Present(picture, {}, p.target));
        EXPECT_TRUE(Shown() == Expected(picture, p)) << "the first present sends everything";

        // Changes, each told: the window is the new picture.
        const Surface fresh = Noise(c.picture, 2);
        std::vector<Rect> told;
        for (const Rect& r : changes) {
            const Rect in = r.Intersect({0, 0, c.picture.width, c.picture.height});
            for (int32_t y = in.top; y < in.bottom; ++y) {
                for (int32_t x = in.left; x < in.right; ++x) picture.At(x, y) = fresh.At(x, y);
            }
            told.push_back(r);
        }
        ASSERT_TRUE(presenter_->Present(picture, told, p.target));
        EXPECT_TRUE(Shown() == Expected(picture, p)) << "the changes were sent";

        // The window's contents lost behind the presenter's back: after
        // Forget a present with no changes gives it all back.
        GC gc = XCreateGC(display_, xwindow_, 0, nullptr);
        XSetForeground(display_, gc, 0x090909);
        XFillRectangle(display_, xwindow_, gc, 0, 0, static_cast<unsigned>(c.window.width),
                       static_cast<unsigned>(c.window.height));
        XFreeGC(display_, gc);
        presenter_->Forget();
        ASSERT_TRUE(presenter_->Present(picture, {}, p.target));
        EXPECT_TRUE(Shown() == Expected(picture, p)) << "Forget sends the whole window";
    }
}

}  // namespace
}  // namespace fizzant
