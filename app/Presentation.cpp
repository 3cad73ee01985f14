#include "app/Presentation.h"

#include <algorithm>

namespace fizzant {

namespace {

// Division rounding toward minus infinity, and toward plus infinity.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// A window's margin for its frame when the desktop is measured for it.
constexpr int32_t kFrameMarginX = 20;
constexpr int32_t kFrameMarginY = 40;

}  // namespace

Presentation PresentPicture(Size window, Size picture, bool linearFilter) {
    Presentation p;
    p.picture = picture;
    if (picture.width <= 0 || picture.height <= 0 || window.width <= 0 || window.height <= 0) {
        p.target = {0, 0, picture.width, picture.height};
        return p;
    }
    const int32_t whole = std::min(window.width / picture.width, window.height / picture.height);
    Size size;
    if (whole >= 1 && !linearFilter) {
        p.factor = whole;
        size = {picture.width * whole, picture.height * whole};
    } else {
        // As large as fits with the picture's shape, rounded to whole pixels.
        p.factor = 0;
        const int64_t w = picture.width, h = picture.height, W = window.width, H = window.height;
        if (W * h <= H * w) {
            size = {window.width, static_cast<int32_t>((h * W + w / 2) / w)};
        } else {
            size = {static_cast<int32_t>((w * H + h / 2) / h), window.height};
        }
        // A fit that comes out a whole multiple needs no filtering.
        if (whole >= 1 && size == Size{picture.width * whole, picture.height * whole}) p.factor = whole;
    }
    const int32_t left = (window.width - size.width) / 2;
    const int32_t top = (window.height - size.height) / 2;
    p.target = {left, top, left + size.width, top + size.height};
    return p;
}

Point WindowToPicture(const Presentation& p, Point window) {
    const int64_t dx = window.x - p.target.left, dy = window.y - p.target.top;
    if (p.factor >= 1) {
        return {static_cast<int32_t>(FloorDiv(dx, p.factor)), static_cast<int32_t>(FloorDiv(dy, p.factor))};
    }
    // The picture pixel under the window pixel's centre, so that the corners
    // of the target map to the picture's corner pixels at any scale.
    const int64_t tw = std::max(p.target.Width(), 1), th = std::max(p.target.Height(), 1);
    return {static_cast<int32_t>(FloorDiv((2 * dx + 1) * p.picture.width, 2 * tw)),
            static_cast<int32_t>(FloorDiv((2 * dy + 1) * p.picture.height, 2 * th))};
}

Rect PictureToWindow(const Presentation& p, const Rect& r) {
    const Rect& t = p.target;
    if (p.factor >= 1) {
        return {t.left + r.left * p.factor, t.top + r.top * p.factor, t.left + r.right * p.factor,
                t.top + r.bottom * p.factor};
    }
    const int64_t w = std::max(p.picture.width, 1), h = std::max(p.picture.height, 1);
    const int64_t tw = t.Width(), th = t.Height();
    return {t.left + static_cast<int32_t>(FloorDiv(r.left * tw, w)), t.top + static_cast<int32_t>(FloorDiv(r.top * th, h)),
            t.left + static_cast<int32_t>(CeilDiv(r.right * tw, w)), t.top + static_cast<int32_t>(CeilDiv(r.bottom * th, h))};
}

int32_t UsableWindowScale(int32_t chosen, Size picture, Size desktop) {
    int32_t k = std::max(chosen, 1);
    while (k > 1 && (int64_t{picture.width} * k + kFrameMarginX > desktop.width ||
                     int64_t{picture.height} * k + kFrameMarginY > desktop.height)) {
        --k;
    }
    return k;
}

}  // namespace fizzant
