#pragma once
// Where the game's picture goes in a window bigger than itself, and where a
// pointer over that window lies in the picture. The game always draws at its
// chosen size (800 x 600 or 1024 x 768); a window of another size (full screen
// on the desktop's own mode, a window made two or three times the size) shows
// it scaled and centred on black:
//   - by the largest whole factor that fits, each picture pixel a square of
//     window pixels (at least 1:1, so a window only a little larger shows the
//     picture unscaled in its middle);
//   - filtered, as large as fits, keeping the picture's shape: sharp-bilinear,
//     that is enlarged by the whole factor at least the size needed, each
//     pixel a square, and brought down to it with linear filtering, so that
//     only the pixels' edges are mixed. Chosen with linear filtering, and on
//     a full screen where no whole factor above 1 fits and the picture at
//     1:1 would leave more than half of it black (1024 x 768 on 1920 x 1080
//     or 2560 x 1440, for instance);
//   - in a window smaller than the picture, shrunk to fit either way.
// Plain C++: the window code gathers the sizes and applies the result.
#include <cstdint>

#include "graphics/Surface.h"

namespace fizzant {

struct Presentation {
    Size picture;        // the game's picture, pixels
    Rect target;         // where it goes in the window, window pixels
    int32_t factor = 1;  // the whole factor; 0 when the picture is fitted, with linear filtering

    friend bool operator==(const Presentation&, const Presentation&) = default;
};

// The presentation of a picture in a window of the given size. fillSmall:
// a picture at 1:1 (no whole factor above 1 fitting) that would cover less
// than half the window gives way to the filtered fit.
Presentation PresentPicture(Size window, Size picture, bool linearFilter, bool fillSmall = false);
// The presentation that puts a picture at `target`: by a whole factor where
// the target is a whole multiple of the picture, fitted otherwise.
Presentation PresentationAt(Size picture, const Rect& target);

// The picture pixel under a window pixel: exact for whole factors, and for
// fitted pictures the pixel whose scaled square holds the point. Points on
// the black around the picture map outside it, the way a pointer beyond the
// picture's edge would.
Point WindowToPicture(const Presentation& p, Point window);

// The window rectangle that shows a picture rectangle (grown to whole window
// pixels where the factor is not whole).
Rect PictureToWindow(const Presentation& p, const Rect& picture);

// Pixels of a window to draw into: rows of `pitch` pixels, 0x00RRGGBB. They
// may be a band of the window only: `origin` is the window pixel that the
// first one shows, and nothing outside the band is drawn.
struct PixelTarget {
    Pixel* pixels = nullptr;
    int32_t pitch = 0;  // pixels from one row to the next
    Size size;
    Point origin;
};

// Draws the part of the presented picture that shows `changed` (picture
// pixels) into the window's pixels, and returns the window rectangle drawn.
// Each window pixel is worked out from the whole picture the same way
// whatever rectangle it is drawn for, so drawing only what changed gives the
// very pixels a redraw of everything would: whole factors repeat each picture
// pixel, fitted pictures mix the four nearest, sharp-bilinear (a changed
// pixel reaches the window pixels around its own square, so those are drawn
// too).
Rect DrawPresented(const Surface& picture, const Presentation& p, const Rect& changed, const PixelTarget& out);
// The window rectangle DrawPresented draws for `changed` in a window of the
// given size, band or not: so a caller can draw it a band at a time.
Rect PresentedRect(const Presentation& p, const Rect& changed, Size window);

// The window's size factor that is used for a chosen one: the largest up to
// the choice whose window (with a frame's margin) fits the desktop; at least 1.
int32_t UsableWindowScale(int32_t chosen, Size picture, Size desktop);

// The factor the dialogs are drawn at: the game window's own factor, or in
// full screen the largest whole factor the desktop holds for the picture; in
// a window raised to the desktop's own scale where it reports one (`dpi`
// dots per inch, 96 to a factor of one, nearest whole factor; 0: none),
// never above what the desktop holds.
int32_t DialogScaleFor(int32_t windowScale, bool fullScreen, float dpi, Size picture, Size desktop);

}  // namespace fizzant
