#include "app/Presentation.h"

#include <algorithm>
#include <vector>

#include "rules/GameOptions.h"

namespace fizzant {

namespace {

// Division rounding toward minus infinity, and toward plus infinity.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
// The floor mirrored: CeilDiv(7, 2) is -FloorDiv(-7, 2) = -(-4) = 4, where plain division gives 3.
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// A window's margin for its frame when the desktop is measured for it.
constexpr int32_t kFrameMarginX = 20;
constexpr int32_t kFrameMarginY = 40;

}  // namespace

Presentation PresentPicture(Size window, Size picture, bool linearFilter, bool fillSmall) {
    Presentation p;
    p.picture = picture;
    if (picture.width <= 0 || picture.height <= 0 || window.width <= 0 || window.height <= 0) {
        p.target = {0, 0, picture.width, picture.height};
        return p;
    }
    const int32_t whole = std::min(window.width / picture.width, window.height / picture.height);
    Size size;
    // The picture at 1:1 leaving more than half the window black gives way to a filtered fit.
    const bool small =
        fillSmall && whole == 1 && int64_t{2} * picture.width * picture.height < int64_t{window.width} * window.height;
    if (whole >= 1 && !linearFilter && !small) {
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

Presentation PresentationAt(Size picture, const Rect& target) {
    Presentation p;
    p.picture = picture;
    p.target = target;
    const int32_t tw = target.Width(), th = target.Height();
    const bool whole = picture.width > 0 && picture.height > 0 && tw % picture.width == 0 && th % picture.height == 0 &&
                       tw / picture.width == th / picture.height && tw > 0;
    p.factor = whole ? tw / picture.width : 0;
    return p;
}

Point WindowToPicture(const Presentation& p, Point window) {
    const int64_t dx = window.x - p.target.left, dy = window.y - p.target.top;
    if (p.factor >= 1) {
        // Flooring keeps points left of or above the target outside the picture: at factor 2, dx =
        // -1 gives -1, where plain division would give column 0.
        return {static_cast<int32_t>(FloorDiv(dx, p.factor)), static_cast<int32_t>(FloorDiv(dy, p.factor))};
    }
    // The picture pixel under the window pixel's centre, so that the corners
    // of the target map to the picture's corner pixels at any scale.
    const int64_t tw = std::max(p.target.Width(), 1), th = std::max(p.target.Height(), 1);
    // Numerator and denominator are doubled to hold the half pixel in integers. With 800 columns
    // shown on 1440, dx = 1439 gives 2879 * 800 / 2880, column 799, and dx = -1 gives -1.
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
    return {t.left + static_cast<int32_t>(FloorDiv(r.left * tw, w)),
            t.top + static_cast<int32_t>(FloorDiv(r.top * th, h)),
            t.left + static_cast<int32_t>(CeilDiv(r.right * tw, w)),
            t.top + static_cast<int32_t>(CeilDiv(r.bottom * th, h))};
}

namespace {

// Where a fitted picture's window column or row samples the picture, in
// 1/256 picture pixels: the centre of the window pixel mapped back, so the
// picture's edges fall on the target's.
int64_t SampleAt(int64_t windowIndex, int64_t pictureSize, int64_t targetSize) {
    // Subtracting 128, half a picture pixel, makes 0 mean the centre of pixel 0. From 800 to 1440,
    // index 0 gives 71 - 128 = -57, which the caller clamps, and index 1 gives 213 - 128 = 85, so
    // 85/256 of pixel 1 is mixed into pixel 0.
    return ((2 * windowIndex + 1) * pictureSize * 256) / (2 * targetSize) - 128;
}

// Sharp-bilinear: the picture enlarged by the whole factor k at least the
// target's size, each pixel a k by k square, then filtered down to the
// target. Only across a pixel's edge, within half an enlarged pixel of it,
// are two pixels mixed; the rest of each pixel stays its own colour.
uint32_t SharpMix(uint32_t f, int64_t k) {  // f of 256 towards the next pixel
    if (k <= 1) return f;
    return static_cast<uint32_t>(std::clamp<int64_t>((static_cast<int64_t>(f) - 128) * k + 128, 0, 256));
}

// Red and blue share one multiplication: the weights add up to 256, so each product fits in 16
// bits and blue can't spill into red. The top byte comes out 0.
Pixel Mix(Pixel a, Pixel b, uint32_t f) {  // f of 256 towards b
    const uint32_t rb = ((a & 0xFF00FFu) * (256 - f) + (b & 0xFF00FFu) * f) >> 8;
    const uint32_t g = ((a & 0x00FF00u) * (256 - f) + (b & 0x00FF00u) * f) >> 8;
    return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

}  // namespace

Rect PresentedRect(const Presentation& p, const Rect& changed, Size window) {
    const Rect whole{0, 0, p.picture.width, p.picture.height};
    const Rect r = changed.Intersect(whole);
    if (r.IsEmpty()) return {};
    const Rect all{0, 0, window.width, window.height};
    if (p.factor >= 1) return PictureToWindow(p, r).Intersect(all);
    // A fitted picture: every window pixel whose four samples may include a
    // changed pixel.
    const Rect grown{std::max(r.left - 1, 0), std::max(r.top - 1, 0), std::min(r.right + 1, whole.right),
                     std::min(r.bottom + 1, whole.bottom)};
    return PictureToWindow(p, grown).Intersect(p.target).Intersect(all);
}

Rect DrawPresented(const Surface& picture, const Presentation& p, const Rect& changed, const PixelTarget& out) {
    const Rect whole{0, 0, picture.Width(), picture.Height()};
    if (!picture.HasStorage() || out.pixels == nullptr || p.picture != Size{whole.right, whole.bottom}) return {};
    const Rect band{out.origin.x, out.origin.y, out.origin.x + out.size.width, out.origin.y + out.size.height};
    const Rect d = PresentedRect(p, changed, {band.right, band.bottom}).Intersect(band);
    if (d.IsEmpty()) return {};
    // The band's pixels of window row y from column d.left on.
    const auto rowOf = [&](int32_t y) {
        return out.pixels + static_cast<ptrdiff_t>(y - band.top) * out.pitch + (d.left - band.left);
    };
    const Rect& t = p.target;
    if (p.factor >= 1) {
        const int32_t k = p.factor;
        for (int32_t y = d.top; y < d.bottom; ++y) {
            const Pixel* src = picture.Row((y - t.top) / k);
            Pixel* dst = rowOf(y);
            for (int32_t x = d.left; x < d.right; ++x) dst[x - d.left] = src[(x - t.left) / k];
        }
        return d;
    }
    const int64_t w = whole.right, h = whole.bottom, tw = t.Width(), th = t.Height();
    const int64_t k = std::max(CeilDiv(tw, w), CeilDiv(th, h));
    std::vector<int32_t> column(static_cast<size_t>(d.Width()));
    std::vector<uint32_t> columnMix(column.size());
    for (int32_t x = d.left; x < d.right; ++x) {
        const int64_t u = std::clamp<int64_t>(SampleAt(x - t.left, w, tw), 0, (w - 1) * 256);
        column[static_cast<size_t>(x - d.left)] = static_cast<int32_t>(u >> 8);
        columnMix[static_cast<size_t>(x - d.left)] = SharpMix(static_cast<uint32_t>(u & 255), k);
    }
    for (int32_t y = d.top; y < d.bottom; ++y) {
        const int64_t v = std::clamp<int64_t>(SampleAt(y - t.top, h, th), 0, (h - 1) * 256);
        const int32_t row = static_cast<int32_t>(v >> 8);
        const uint32_t rowMix = SharpMix(static_cast<uint32_t>(v & 255), k);
        const Pixel* upper = picture.Row(row);
        const Pixel* lower = picture.Row(std::min<int32_t>(row + 1, whole.bottom - 1));
        Pixel* dst = rowOf(y);
        for (int32_t x = d.left; x < d.right; ++x) {
            const size_t i = static_cast<size_t>(x - d.left);
            const int32_t c = column[i];
            const int32_t c1 = std::min<int32_t>(c + 1, whole.right - 1);
            dst[i] = Mix(Mix(upper[c], upper[c1], columnMix[i]), Mix(lower[c], lower[c1], columnMix[i]), rowMix);
        }
    }
    return d;
}

int32_t UsableWindowScale(int32_t chosen, Size picture, Size desktop) {
    int32_t k = std::max(chosen, 1);
    // The products are 64-bit so a huge choice can't overflow. For 800 x 600 on a 2560 x 1440
    // desktop, 3 needs 1840 rows and fails, and 2 needs 1620 x 1240 and fits. Factor 1 is accepted
    // untested, even on a smaller desktop.
    while (k > 1 && (int64_t{picture.width} * k + kFrameMarginX > desktop.width ||
                     int64_t{picture.height} * k + kFrameMarginY > desktop.height)) {
        --k;
    }
    return k;
}

int32_t DialogScaleFor(int32_t windowScale, bool fullScreen, float dpi, Size picture, Size desktop) {
    const int32_t largest = UsableWindowScale(GameOptions::kMaxWindowScale, picture, desktop);
    if (fullScreen) return largest;
    int32_t k = std::max<int32_t>(windowScale, 1);
    if (dpi > 0 && dpi < 96.0f * 16) k = std::max(k, static_cast<int32_t>(dpi / 96.0f + 0.5f));
    return std::clamp(k, 1, std::max(largest, std::max<int32_t>(windowScale, 1)));
}

}  // namespace fizzant
