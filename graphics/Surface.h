#pragma once
// Surface: one 32-bit pixel buffer (0x00RRGGBB words) with its storage rule,
// and the rectangle operations on it: copy, darken, fill, outline, tiling.
// Plain C++; every operation clips first, so any rectangle is safe to pass.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "graphics/Bitmap.h"

namespace fizzant {

using Pixel = uint32_t;  // 0x00RRGGBB: blue bits 0-7, green 8-15, red 16-23, 24-31 zero

// Half-open rectangle: left and top inside, right and bottom outside.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    // The common part; an empty result may have any coordinates.
    constexpr Rect Intersect(const Rect& o) const {
        return {left > o.left ? left : o.left, top > o.top ? top : o.top, right < o.right ? right : o.right,
                bottom < o.bottom ? bottom : o.bottom};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int32_t width = 0;
    int32_t height = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

// "No source point" for Copy: the source point equals the destination's top-left.
inline constexpr Point kNoSourcePoint{-999999, -999999};

// A colour given to a fill or an outline, as (R, G, B).
struct Colour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    constexpr Pixel ToPixel() const { return (Pixel{r} << 16) | (Pixel{g} << 8) | Pixel{b}; }
};

// The desktop size the first allocation takes in sizingMode 2 unless told
// otherwise: the largest window the game uses.
inline constexpr Size kDefaultDesktopSize{1024, 768};

class Surface {
public:
    Surface() = default;  // no storage until the first Resize

    // Sets the logical size and clip (0, 0, w, h). sizingMode 1 keeps a storage that
    // is large enough, with its contents and pitch; otherwise a new all-black storage
    // of exactly w by h. The first allocation in sizingMode 2 takes the desktop size
    // and switches to sizingMode 1. False when the allocation fails (the surface then
    // has no storage and must not be drawn on).
    bool Resize(int32_t w, int32_t h);

    // sizingMode 2: the first Resize allocates desktopSize (at least the largest window).
    void UseDesktopSizing(Size desktopSize = kDefaultDesktopSize);
    int32_t SizingMode() const { return sizingMode_; }

    // Decodes a BMP file (8-bit paletted or 24-bit) and takes its size and pixels, top
    // row first. On an error the surface is unchanged.
    BitmapError LoadBitmap(std::span<const uint8_t> bmpFile);

    // Copies rect of dst from src, srcPoint landing on rect's top-left (kNoSourcePoint:
    // the same coordinates). Clipped to both storages only, not to the logical sizes.
    static bool Copy(Surface& dst, const Surface& src, Rect rect, Point srcPoint = kNoSourcePoint);
    // Covers rect of dst with tiles (tile size = the tile's storage size) on a grid whose
    // lines pass through (rect.left + phase.x, rect.top + phase.y). Columns outer, rows inner.
    static void TileFill(Surface& dst, const Surface& tile, Rect rect, Point phase);

    // factor > 0.99: nothing; < 0.01: black; else each channel truncated to c * factor.
    void Darken(Rect rect, double factor);
    void FillRect(Rect rect, Colour colour);
    // The 1-pixel border of rect: top row and left column in topLeft, right column and
    // bottom row in bottomRight.
    void DrawOutline(Rect rect, Colour topLeft, Colour bottomRight);
    // Each pixel (over the logical size) becomes its own blue channel: a grey mask
    // picture becomes alpha values 0..255.
    void MaskFromBlue();

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    Rect Clip() const { return clip_; }
    int32_t StorageWidth() const { return storageWidth_; }
    int32_t StorageHeight() const { return storageHeight_; }
    int32_t Pitch() const { return storageWidth_; }  // pixels from one row to the next
    bool HasStorage() const { return !storage_.empty(); }

    // Row y of the storage (0 <= y < StorageHeight()), StorageWidth() pixels long.
    Pixel* Row(int32_t y) { return storage_.data() + static_cast<ptrdiff_t>(y) * storageWidth_; }
    const Pixel* Row(int32_t y) const { return storage_.data() + static_cast<ptrdiff_t>(y) * storageWidth_; }
    Pixel& At(int32_t x, int32_t y) { return Row(y)[x]; }
    Pixel At(int32_t x, int32_t y) const { return Row(y)[x]; }
    // The whole storage, rows of Pitch() pixels.
    std::span<Pixel> Storage() { return storage_; }
    std::span<const Pixel> Storage() const { return storage_; }

private:
    bool Allocate(int32_t w, int32_t h);

    int32_t width_ = 0;                       // logical width, pixels
    int32_t height_ = 0;                      // logical height, pixels
    Rect clip_;                               // always (0, 0, width, height)
    std::vector<Pixel> storage_;              // rows top to bottom, pitch storageWidth_
    int32_t storageWidth_ = 0;                // pixels
    int32_t storageHeight_ = 0;               // pixels
    int32_t sizingMode_ = 1;                  // 1: keep a large enough storage; 2: first allocation at desktop size
    Size desktopSize_ = kDefaultDesktopSize;  // used by sizingMode 2
};

// The logical width by height of a surface as a 24-bit BMP file, and the same written
// to a file (temporary name, then renamed into place).
std::vector<uint8_t> EncodeBitmap24(const Surface& surface);

}  // namespace fizzant
