#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Presentation.h"

namespace fizzant {
namespace {

// One window and picture with the placement expected for them. The target is in window pixels as
// left, top, right and bottom, the last two lying just outside.
struct Case {
    Size window;
    Size picture;
    bool linear;
    Rect target;
    int32_t factor;  // 0: fitted
};

// Full screen on today's desktops and windows made larger.
const Case kCases[] = {
    // 4K: twice whole, or filling the height when filtered.
    {{3840, 2160}, {1024, 768}, false, {896, 312, 2944, 1848}, 2},
    {{3840, 2160}, {1024, 768}, true, {480, 0, 3360, 2160}, 0},
    {{3840, 2160}, {800, 600}, false, {720, 180, 3120, 1980}, 3},
    // No whole factor above 1: 1:1 in the middle, or fitted.
    {{1366, 768}, {800, 600}, false, {283, 84, 1083, 684}, 1},
    {{1366, 768}, {800, 600}, true, {171, 0, 1195, 768}, 0},
    {{1920, 1080}, {800, 600}, false, {560, 240, 1360, 840}, 1},
    {{1920, 1080}, {800, 600}, true, {240, 0, 1680, 1080}, 0},
    {{1280, 1024}, {1024, 768}, false, {128, 128, 1152, 896}, 1},
    {{1280, 1024}, {1024, 768}, true, {0, 32, 1280, 992}, 0},
    // A window of the picture's size, or made two or three times as large.
    {{800, 600}, {800, 600}, false, {0, 0, 800, 600}, 1},
    {{800, 600}, {800, 600}, true, {0, 0, 800, 600}, 1},
    {{2048, 1536}, {1024, 768}, false, {0, 0, 2048, 1536}, 2},
    {{2048, 1536}, {1024, 768}, true, {0, 0, 2048, 1536}, 2},
    {{2400, 1800}, {800, 600}, false, {0, 0, 2400, 1800}, 3},
    // A window smaller than the picture shows it all, shrunk.
    {{800, 600}, {1024, 768}, false, {0, 0, 800, 600}, 0},
    {{1024, 600}, {1024, 768}, false, {112, 0, 912, 600}, 0},
};

TEST(Presentation, TargetByDesktopPictureAndFilter) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.picture.width << "x" << c.picture.height << " on " << c.window.width << "x"
                                        << c.window.height << (c.linear ? " linear" : ""));
        const Presentation p = PresentPicture(c.window, c.picture, c.linear);
        EXPECT_EQ(p.target, c.target);
        EXPECT_EQ(p.factor, c.factor);
        EXPECT_EQ(p.picture, c.picture);
        EXPECT_EQ(PictureToWindow(p, {0, 0, c.picture.width, c.picture.height}), c.target);
    }
}

TEST(Presentation, PointerAtEachCornerIsThePicturesCornerPixel) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.picture.width << "x" << c.picture.height << " on " << c.window.width << "x"
                                        << c.window.height << (c.linear ? " linear" : ""));
        const Presentation p = PresentPicture(c.window, c.picture, c.linear);
        const Rect& t = p.target;
        const int32_t w = c.picture.width, h = c.picture.height;
        EXPECT_EQ(WindowToPicture(p, {t.left, t.top}), (Point{0, 0}));
        EXPECT_EQ(WindowToPicture(p, {t.right - 1, t.top}), (Point{w - 1, 0}));
        EXPECT_EQ(WindowToPicture(p, {t.left, t.bottom - 1}), (Point{0, h - 1}));
        EXPECT_EQ(WindowToPicture(p, {t.right - 1, t.bottom - 1}), (Point{w - 1, h - 1}));
        // One window pixel beyond the picture lies beyond its edge.
        const Point before = WindowToPicture(p, {t.left - 1, t.top - 1});
        const Point after = WindowToPicture(p, {t.right, t.bottom});
        if (t.left > 0) {
            EXPECT_LT(before.x, 0);
        }
        if (t.top > 0) {
            EXPECT_LT(before.y, 0);
        }
        if (t.right < c.window.width) {
            EXPECT_GE(after.x, w);
        }
        if (t.bottom < c.window.height) {
            EXPECT_GE(after.y, h);
        }
    }
}

// Where the factor is whole, every window pixel of a picture pixel's square
// maps back to it, so the fan sits under the hand wherever it is.
TEST(Presentation, WholeFactorsMapEverySquareBack) {
    const Presentation p = PresentPicture({3840, 2160}, {1024, 768}, false);
    ASSERT_EQ(p.factor, 2);
    for (const Point pixel : {Point{0, 0}, Point{511, 383}, Point{1023, 767}, Point{37, 700}}) {
        // Picture pixel (511, 383) starts at 896 + 1022 = 1918 and 312 + 766 = 1078, and covers
        // two window pixels each way. Going back, (1919 - 896) / 2 is 511 again.
        const Rect square = PictureToWindow(p, {pixel.x, pixel.y, pixel.x + 1, pixel.y + 1});
        EXPECT_EQ(square.Width(), 2);
        for (int32_t y = square.top; y < square.bottom; ++y) {
            for (int32_t x = square.left; x < square.right; ++x) EXPECT_EQ(WindowToPicture(p, {x, y}), pixel);
        }
    }
}

// A fitted picture's changed rectangle covers at least every window pixel
// that shows part of it.
TEST(Presentation, FittedRectanglesCoverTheirPixels) {
    const Presentation p = PresentPicture({1366, 768}, {800, 600}, true);
    const Rect changed{101, 57, 133, 89};
    const Rect shown = PictureToWindow(p, changed);
    for (int32_t y = p.target.top; y < p.target.bottom; y += 3) {
        for (int32_t x = p.target.left; x < p.target.right; x += 3) {
            const Point q = WindowToPicture(p, {x, y});
            const bool inside =
                q.x >= changed.left && q.x < changed.right && q.y >= changed.top && q.y < changed.bottom;
            if (inside) {
                EXPECT_TRUE(x >= shown.left && x < shown.right && y >= shown.top && y < shown.bottom) << x << "," << y;
            }
        }
    }
}

// A picture of distinct pixels, and a window's pixels to draw it into.
Surface Noise(Size size, uint32_t seed) {
    Surface s;
    s.Resize(size.width, size.height);
    uint32_t x = seed;
    for (int32_t row = 0; row < size.height; ++row) {
        for (int32_t col = 0; col < size.width; ++col) {
            x = x * 1664525u + 1013904223u;
            // The shift leaves 24 bits, so the top byte of the pixel is zero. The numbers run on
            // row by row, so the same size and seed always give the same picture and another seed
            // gives a different one.
            s.At(col, row) = x >> 8;
        }
    }
    return s;
}

struct Window {
    explicit Window(Size s) : size(s), pixels(static_cast<size_t>(s.width) * s.height, 0xABCDEFu) {}
    PixelTarget Target() { return {pixels.data(), size.width, size, {}}; }
    Pixel At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * size.width + x]; }
    Size size;
    std::vector<Pixel> pixels;
};

// Full screen fills the height where no whole factor above 1 fits and the
// picture at 1:1 would leave more than half the screen black, and keeps the
// whole factor elsewhere; the share of the screen covered is printed for the
// record.
TEST(Presentation, FullScreenFillsWhatAWholeFactorLeavesMostlyBlack) {
    struct FillCase {
        Size screen;
        Rect target;
        int32_t factor;
    };
    const FillCase cases[] = {
        {{1366, 768}, {171, 0, 1195, 768}, 1},      // 1:1 covers 75 %: kept
        {{1920, 1080}, {240, 0, 1680, 1080}, 0},    // 1:1 would cover 38 %
        {{2560, 1440}, {320, 0, 2240, 1440}, 0},    // 1:1 would cover 21 %
        {{3840, 2160}, {896, 312, 2944, 1848}, 2},  // x2 covers 38 %, every pixel sharp: kept
        {{2048, 1536}, {0, 0, 2048, 1536}, 2},      // x2 fills it
        {{1280, 1024}, {128, 128, 1152, 896}, 1},   // 1:1 covers 60 %
    };
    const Size picture{1024, 768};
    for (const FillCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        const Presentation p = PresentPicture(c.screen, picture, false, true);
        EXPECT_EQ(p.factor, c.factor);
        if (c.factor == 1) {
            EXPECT_EQ(p.target.Width(), picture.width);
        } else {
            EXPECT_EQ(p.target, c.target);
        }
        const double share = double(p.target.Width()) * p.target.Height() / (double(c.screen.width) * c.screen.height);
        const Presentation before = PresentPicture(c.screen, picture, false);
        const double was =
            double(before.target.Width()) * before.target.Height() / (double(c.screen.width) * c.screen.height);
        std::printf("full screen %dx%d: %.0f %% covered (whole factor alone: %.0f %%)\n", c.screen.width,
                    c.screen.height, share * 100, was * 100);
        if (c.factor != 0) {
            EXPECT_EQ(p, before) << "a whole factor kept";
            continue;
        }
        EXPECT_GE(share, 0.5);
        // A window is never filled this way.
        EXPECT_EQ(PresentPicture(c.screen, picture, false, false), before);
    }
}

// Sharp-bilinear: the middle of every picture pixel's square keeps its colour,
// only a band at its edges mixes it with the next one.
TEST(Presentation, FilteredFitsKeepEachPixelsMiddleSharp) {
    const Surface picture = Noise({1024, 768}, 3);
    const Presentation p = PresentPicture({1920, 1080}, {1024, 768}, false, true);
    ASSERT_EQ(p.factor, 0);
    Window w({1920, 1080});
    DrawPresented(picture, p, {0, 0, 1024, 768}, w.Target());
    int own = 0, mixed = 0;
    for (int32_t y = p.target.top; y < p.target.bottom; y += 7) {
        for (int32_t x = p.target.left; x < p.target.right; x += 5) {
            const Point q = WindowToPicture(p, {x, y});
            (w.At(x, y) == picture.At(q.x, q.y) ? own : mixed) += 1;
        }
    }
    // At 1.41 times, enlarged twice: a quarter of the window pixels lie in the
    // middle of a pixel's square in both directions (plain linear filtering
    // would leave hardly any a picture pixel's own).
    EXPECT_GT(own * 5, own + mixed) << own << " own, " << mixed << " mixed";
    EXPECT_GT(mixed, 0);
}

TEST(Presentation, WholeFactorsRepeatEveryPixel) {
    const Surface picture = Noise({800, 600}, 7);
    const Presentation p = PresentPicture({2400, 1800}, {800, 600}, false);
    ASSERT_EQ(p.factor, 3);
    Window w({2400, 1800});
    EXPECT_EQ(DrawPresented(picture, p, {0, 0, 800, 600}, w.Target()), p.target);
    for (const Point q : {Point{0, 0}, Point{2399, 1799}, Point{1234, 567}, Point{3, 2}, Point{5, 5}}) {
        // Window pixel (1234, 567) must show picture pixel (411, 189), while (3, 2) shows (1, 0):
        // the column has just moved on and the row has not.
        EXPECT_EQ(w.At(q.x, q.y), picture.At(q.x / 3, q.y / 3)) << q.x << "," << q.y;
    }
}

// Drawing only what changed gives the pixels a redraw of everything gives,
// for whole factors and fitted pictures, and the black around the picture
// is never touched.
TEST(Presentation, ChangedRectanglesDrawWhatAWholeRedrawDraws) {
    struct DrawCase {
        Size window, picture;
        bool linear;
    };
    const DrawCase cases[] = {
        {{2048, 1536}, {1024, 768}, false}, {{3840, 2160}, {1024, 768}, false}, {{1366, 768}, {800, 600}, true},
        {{3840, 2160}, {1024, 768}, true},  {{1024, 600}, {1024, 768}, false},
    };
    const Rect changes[] = {{100, 90, 164, 154}, {0, 0, 7, 9}, {1000, 740, 1024, 768}, {399, 299, 401, 301}};
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width << " on " << c.window.width << (c.linear ? " linear" : ""));
        const Presentation p = PresentPicture(c.window, c.picture, c.linear);
        Surface picture = Noise(c.picture, 1);
        Window partly(c.window), wholly(c.window);
        DrawPresented(picture, p, {0, 0, c.picture.width, c.picture.height}, partly.Target());
        const Surface fresh = Noise(c.picture, 2);
        for (const Rect& r : changes) {
            const Rect in = r.Intersect({0, 0, c.picture.width, c.picture.height});
            for (int32_t y = in.top; y < in.bottom; ++y) {
                for (int32_t x = in.left; x < in.right; ++x) picture.At(x, y) = fresh.At(x, y);
            }
            const Rect drawn = DrawPresented(picture, p, r, partly.Target());
            EXPECT_EQ(drawn.IsEmpty(), in.IsEmpty());
        }
        DrawPresented(picture, p, {0, 0, c.picture.width, c.picture.height}, wholly.Target());
        EXPECT_TRUE(partly.pixels == wholly.pixels);
        // Drawn a tile at a time, each from its own small buffer, the window
        // gets the same pixels: what the X path sends band by band.
        const Rect everything{0, 0, c.picture.width, c.picture.height};
        const Rect d = PresentedRect(p, everything, c.window);
        Window tiled(c.window);
        for (int32_t y = d.top; y < d.bottom; y += 29) {
            for (int32_t x = d.left; x < d.right; x += 37) {
                const Rect tile = Rect{x, y, x + 37, y + 29}.Intersect(d);
                std::vector<Pixel> buffer(static_cast<size_t>(tile.Width()) * tile.Height(), 0x123456u);
                DrawPresented(picture, p, everything,
                              {buffer.data(), tile.Width(), {tile.Width(), tile.Height()}, {tile.left, tile.top}});
                for (int32_t row = 0; row < tile.Height(); ++row) {
                    std::copy_n(
                        buffer.begin() + static_cast<ptrdiff_t>(row) * tile.Width(), tile.Width(),
                        tiled.pixels.begin() + static_cast<ptrdiff_t>(tile.top + row) * c.window.width + tile.left);
                }
            }
        }
        EXPECT_TRUE(tiled.pixels == wholly.pixels);
        if (p.target.left > 0) {
            EXPECT_EQ(wholly.At(p.target.left - 1, p.target.top), 0xABCDEFu);
        }
        if (p.target.top > 0) {
            EXPECT_EQ(wholly.At(p.target.left, p.target.top - 1), 0xABCDEFu);
        }
        // Enlarged, the corners show the picture's corners.
        const Rect& t = p.target;
        if (t.Width() < c.picture.width) continue;
        const int32_t w = c.picture.width, h = c.picture.height;
        EXPECT_EQ(wholly.At(t.left, t.top), picture.At(0, 0));
        EXPECT_EQ(wholly.At(t.right - 1, t.bottom - 1), picture.At(w - 1, h - 1));
    }
}

TEST(Presentation, WindowScaleKeepsToTheDesktop) {
    struct ScaleCase {
        int32_t chosen;
        Size picture;
        Size desktop;
        int32_t used;
    };
    const ScaleCase cases[] = {
        {1, {800, 600}, {3840, 2160}, 1},  {2, {800, 600}, {3840, 2160}, 2}, {3, {800, 600}, {3840, 2160}, 3},
        {3, {1024, 768}, {3840, 2160}, 2}, {3, {800, 600}, {2560, 1440}, 2}, {2, {800, 600}, {1920, 1080}, 1},
        {2, {1024, 768}, {2560, 1600}, 2}, {3, {800, 600}, {1366, 768}, 1},  {0, {800, 600}, {1366, 768}, 1},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(UsableWindowScale(c.chosen, c.picture, c.desktop), c.used)
            << "x" << c.chosen << " of " << c.picture.width << " on " << c.desktop.width << "x" << c.desktop.height;
    }
}

TEST(Presentation, DialogsScaleWithTheWindowOrTheDesktop) {
    struct DialogCase {
        int32_t windowScale;  // the game window's factor in use
        bool fullScreen;
        float dpi;  // 0: the desktop reports none
        Size desktop;
        int32_t dialogs;
    };
    const Size picture{1024, 768};
    const DialogCase cases[] = {
        {1, false, 96, {1024, 768}, 1},   {1, true, 96, {1024, 768}, 1},      // as the game always looked
        {1, true, 96, {1920, 1080}, 1},   {1, true, 0, {2560, 1440}, 1},      // no room for twice the picture
        {1, true, 96, {3840, 2160}, 2},   {2, false, 96, {3840, 2160}, 2},    // full screen or a x2 window on 4K
        {1, false, 96, {3840, 2160}, 1},  {1, false, 0, {3840, 2160}, 1},     // a small window, and no scale told
        {1, false, 192, {3840, 2160}, 2}, {1, false, 288, {3840, 2160}, 2},   // the desktop's scale, as it holds it
        {1, false, 144, {3840, 2160}, 2}, {1, false, 130, {3840, 2160}, 1},   // to the nearest whole factor
        {1, false, 192, {1920, 1080}, 1}, {1, false, 1e9f, {3840, 2160}, 1},  // too small a desktop; a silly figure
        {3, false, 96, {5120, 2880}, 3},  {1, true, 96, {5120, 2880}, 3},
    };
    for (const DialogCase& c : cases) {
        EXPECT_EQ(DialogScaleFor(c.windowScale, c.fullScreen, c.dpi, picture, c.desktop), c.dialogs)
            << "x" << c.windowScale << (c.fullScreen ? " full screen" : " window") << " at " << c.dpi << " dpi on "
            << c.desktop.width << "x" << c.desktop.height;
    }
}

}  // namespace
}  // namespace fizzant
