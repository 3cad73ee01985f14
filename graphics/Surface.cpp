// Surface storage and its rectangle operations: copy, tiling, darkening,
// fills, outlines and the mask conversion.
#include "graphics/Surface.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

#include "base/Files.h"

namespace fizzant {
namespace {

// Pixel counts beyond this are refused rather than attempted (2^30 words, 4 GiB).
constexpr int64_t kMaxStoragePixels = int64_t{1} << 30;

int32_t Clamp64(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

// Both sizes are zeroed before anything can fail, so after a false return the sizes and the buffer
// agree that there is no storage. The old pixels are given up even then.
bool Surface::Allocate(int32_t w, int32_t h) {
    storage_ = {};
    storageWidth_ = 0;
    storageHeight_ = 0;
    // Multiplied in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass the limit below.
    const int64_t count = int64_t{w} * h;
    if (count > kMaxStoragePixels) return false;
    try {
        storage_.assign(static_cast<size_t>(count), 0);
    } catch (const std::bad_alloc&) {
        storage_ = {};
        return false;
    }
    storageWidth_ = w;
    storageHeight_ = h;
    return true;
}

// Takes effect in the next Resize that finds no storage. While storage exists the mode stays 2,
// and Resize then replaces the storage each time, because keeping it needs mode 1.
void Surface::UseDesktopSizing(Size desktopSize) {
    sizingMode_ = 2;
    desktopSize_ = desktopSize;
}

bool Surface::Resize(int32_t w, int32_t h) {
    assert(w >= 0 && h >= 0 && "Surface::Resize takes a size, not a rectangle");
    w = std::max(w, 0);
    h = std::max(h, 0);
    bool ok = true;
    // With a desktop size of 1024 by 768, a first Resize(640, 480) gets that larger storage with
    // pitch 1024 and mode 1; a later Resize(800, 600) then fits and keeps buffer and pixels.
    if (!HasStorage()) {
        if (sizingMode_ == 2) {
            ok = Allocate(desktopSize_.width, desktopSize_.height);
        } else {
            ok = Allocate(w, h);
        }
        sizingMode_ = 1;
    }
    width_ = w;
    height_ = h;
    clip_ = {0, 0, w, h};
    if (ok && sizingMode_ == 1 && storageWidth_ >= w && storageHeight_ >= h) return true;
    // Reached when the storage is too small for w by h, or when the first attempt failed; the
    // exact size is then tried.
    ok = Allocate(w, h);
    if (!ok) {
        // Without storage nothing may be drawn: a zero logical size keeps every clipped
        // operation away from the missing pixels.
        width_ = 0;
        height_ = 0;
        clip_ = {};
    }
    return ok;
}

BitmapError Surface::LoadBitmap(std::span<const uint8_t> bmpFile) {
    // The whole file is checked before the surface changes; then decoded in place.
    BitmapInfo info;
    const BitmapError error = CheckBitmap(bmpFile, info);
    if (error != BitmapError::None) return error;
    if (!Resize(info.width, info.height)) return BitmapError::OutOfMemory;
    DecodeCheckedBitmap(bmpFile, Row(0), Pitch());
    return BitmapError::None;
}

bool Surface::Copy(Surface& dst, const Surface& src, Rect rect, Point srcPoint) {
    if (srcPoint == kNoSourcePoint) srcPoint = {rect.left, rect.top};
    // Offset from destination to source coordinates, in 64 bits so that no point overflows.
    const int64_t ox = int64_t{srcPoint.x} - rect.left;
    const int64_t oy = int64_t{srcPoint.y} - rect.top;
    const Rect srcArea{Clamp64(-ox), Clamp64(-oy), Clamp64(-ox + src.storageWidth_), Clamp64(-oy + src.storageHeight_)};
    const Rect r = rect.Intersect({0, 0, dst.storageWidth_, dst.storageHeight_}).Intersect(srcArea);
    if (r.IsEmpty()) return true;
    const size_t bytes = sizeof(Pixel) * static_cast<size_t>(r.Width());
    const int32_t sx = static_cast<int32_t>(r.left + ox);
    const int32_t sy = static_cast<int32_t>(r.top + oy);
    // Within one surface an overlapping block moving down is copied bottom row first.
    const bool upward = (&dst == &src) && sy < r.top;
    for (int32_t k = 0; k < r.Height(); ++k) {
        const int32_t j = upward ? r.Height() - 1 - k : k;
        std::memmove(dst.Row(r.top + j) + r.left, src.Row(sy + j) + sx, bytes);
    }
    return true;
}

void Surface::TileFill(Surface& dst, const Surface& tile, Rect rect, Point phase) {
    const int32_t tw = tile.storageWidth_;
    const int32_t th = tile.storageHeight_;
    if (tw <= 0 || th <= 0) return;
    // The remainder takes the sign of the phase: -3 with tiles 10 wide gives -3, then 7, the same
    // grid line one tile on.
    int32_t px = phase.x % tw;
    if (px < 0) px += tw;
    int32_t py = phase.y % th;
    if (py < 0) py += th;
    // The first tile must start at or before the rectangle's edge: left 100 and px 7 give 107,
    // moved back to 97.
    int64_t x0 = int64_t{rect.left} + px;
    if (x0 > rect.left) x0 -= tw;
    int64_t y0 = int64_t{rect.top} + py;
    if (y0 > rect.top) y0 -= th;
    // Only the tiles that meet the destination's storage are visited; the grid stays
    // anchored to the rectangle.
    const Rect visible = rect.Intersect({0, 0, dst.storageWidth_, dst.storageHeight_});
    if (visible.IsEmpty()) return;
    // Skips whole tiles left of the visible part: from x0 -203 with tiles 10 wide, 200 is added,
    // and the tile at -3 still covers column 0.
    if (visible.left > x0) x0 += (visible.left - x0) / tw * tw;
    if (visible.top > y0) y0 += (visible.top - y0) / th * th;
    for (int64_t x = x0; x < visible.right; x += tw) {
        for (int64_t y = y0; y < visible.bottom; y += th) {
            const Rect square{static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + tw),
                              static_cast<int32_t>(y + th)};
            const Rect part = square.Intersect(rect);
            if (part.IsEmpty()) continue;
            // A tile cut by the rectangle's edge starts inside its picture: part.left 100 and
            // square.left 97 read from tile column 3. Copy does the clipping to storage.
            Copy(dst, tile, part, {part.left - square.left, part.top - square.top});
        }
    }
}

void Surface::Darken(Rect rect, double factor) {
    if (factor > 0.99) return;
    if (factor < 0.01) {
        FillRect(rect, {0, 0, 0});
        return;
    }
    const Rect r = rect.Intersect(clip_);
    if (r.IsEmpty()) return;
    // The same product for every channel value, worked out once.
    uint32_t scaled[256];
    // Truncated, so 255 at factor 0.5 gives 127. The factor is at most 0.99 here, so no entry
    // exceeds 255 and none spills into the next channel.
    for (uint32_t c = 0; c < 256; ++c) scaled[c] = static_cast<uint32_t>(c * factor);
    for (int32_t y = r.top; y < r.bottom; ++y) {
        Pixel* p = Row(y);
        for (int32_t x = r.left; x < r.right; ++x) {
            const Pixel v = p[x];
            p[x] = (scaled[(v >> 16) & 0xFF] << 16) | (scaled[(v >> 8) & 0xFF] << 8) | scaled[v & 0xFF];
        }
    }
}

void Surface::FillRect(Rect rect, Colour colour) {
    const Rect r = rect.Intersect(clip_);
    if (r.IsEmpty()) return;
    const Pixel value = colour.ToPixel();
    for (int32_t y = r.top; y < r.bottom; ++y) std::fill(Row(y) + r.left, Row(y) + r.right, value);
}

void Surface::DrawOutline(Rect rect, Colour topLeft, Colour bottomRight) {
    const auto [l, t, r, b] = rect;
    FillRect({l, t, r - 1, t + 1}, topLeft);  // top row, x = l .. r - 2
    FillRect({l, t, l + 1, b - 1}, topLeft);  // left column, y = t .. b - 2
    FillRect({r - 1, t, r, b}, bottomRight);  // right column, y = t .. b - 1
    FillRect({l, b - 1, r, b}, bottomRight);  // bottom row, x = l .. r - 1
}

void Surface::MaskFromBlue() {
    for (int32_t y = 0; y < height_; ++y) {
        Pixel* p = Row(y);
        // Grey has equal channels, so 0x808080 becomes 0x80. Running it twice changes nothing
        // more.
        for (int32_t x = 0; x < width_; ++x) p[x] &= 0xFF;
    }
}

std::vector<uint8_t> EncodeBitmap24(const Surface& surface) {
    if (!surface.HasStorage()) return EncodeBitmap24(nullptr, 0, 0, 0);
    // The pitch goes along with the logical size, since storage rows can be wider than the
    // picture.
    return EncodeBitmap24(surface.Row(0), surface.Width(), surface.Height(), surface.Pitch());
}

}  // namespace fizzant
