#pragma once
// Our own BMP (device-independent bitmap) reader and writer. The reader takes
// uncompressed 8-bit paletted and 24-bit files, bottom row first or top-down, and
// refuses malformed data with a returned error without reading out of bounds: every
// size and offset is checked against the bytes given. The writers make the files
// the art generator builds in and the tool writes (24-bit, or 8-bit with a palette).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fizzant {

enum class BitmapError {
    None = 0,
    Truncated,               // the file ends before a header, the palette or the pixel rows
    NotABitmap,              // no "BM" signature
    UnsupportedHeader,       // an info header size we do not read
    UnsupportedFormat,       // not 8 or 24 bits per pixel, compressed, or more than one plane
    BadDimensions,           // width or height zero, negative width, or absurdly large
    BadPalette,              // palette count over 256, or the palette overlaps the pixel data
    PaletteIndexOutOfRange,  // a pixel names a palette entry the file does not have
    BadOffset,               // the pixel data starts inside the headers
    SizeMismatch,            // the stated image size is smaller than its rows need
    OutOfMemory,             // the surface could not take the picture's size
};

// A short English description, for diagnostics.
const char* Describe(BitmapError error);

// Largest width or height we accept, pixels.
inline constexpr int32_t kMaxBitmapSide = 16384;

struct BitmapInfo {
    int32_t width = 0;     // pixels
    int32_t height = 0;    // pixels (positive; see topDown)
    int bitsPerPixel = 0;  // 8 or 24
    bool topDown = false;  // rows stored top row first
    int paletteSize = 0;   // entries, 8-bit files only
};

struct DecodedBitmap {
    BitmapInfo info;
    std::vector<uint32_t> pixels;  // width * height words 0x00RRGGBB, top row first
};

// Reads and checks the headers only (the tool lists sizes with it).
BitmapError ReadBitmapInfo(std::span<const uint8_t> file, BitmapInfo& info);
// Decodes the whole file; `out` is only written on success.
BitmapError DecodeBitmap(std::span<const uint8_t> file, DecodedBitmap& out);
// The same in two steps, for storage of the caller's: CheckBitmap refuses
// what DecodeBitmap refuses (every palette index included) and gives the
// size; DecodeCheckedBitmap then writes the accepted file's pixels as
// DecodeBitmap would, `pitch` words from one row to the next.
BitmapError CheckBitmap(std::span<const uint8_t> file, BitmapInfo& info);
void DecodeCheckedBitmap(std::span<const uint8_t> file, uint32_t* pixels, ptrdiff_t pitch);

// A 24-bit bottom-up BMP file of width by height pixels (0x00RRGGBB words, top row
// first, `pitch` words from one row to the next).
std::vector<uint8_t> EncodeBitmap24(const uint32_t* pixels, int32_t width, int32_t height, int32_t pitch);
// An 8-bit bottom-up BMP with a 256-entry palette (0x00RRGGBB words); indices top row
// first, `pitch` bytes from one row to the next.
std::vector<uint8_t> EncodeBitmap8(const uint8_t* indices, int32_t width, int32_t height, int32_t pitch,
                                   std::span<const uint32_t, 256> palette);

// Writes bytes to a temporary name beside `path`, then renames it into place.
// False with a one-line reason in `error` when that fails.

}  // namespace fizzant
