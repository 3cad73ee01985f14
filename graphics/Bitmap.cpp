// Our BMP reader and writers. Every field read from a file is checked against
// the bytes actually given before anything is indexed with it.
#include "graphics/Bitmap.h"

#include <algorithm>
#include <utility>

namespace fizzant {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr int32_t kPixelsPerMetre = 2835;  // 72 dots per inch

// Neither getter checks bounds, so the caller must first make sure that the bytes from at onwards
// exist.
uint16_t Get16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
uint32_t Get32(std::span<const uint8_t> b, size_t at) {
    // Each byte is widened to unsigned before its shift, because a byte of 0x80 or more shifted by
    // 24 would not fit a signed int.
    return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) | (uint32_t{b[at + 3]} << 24);
}

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Where the parts of a checked file lie.
struct Layout {
    // Check fills these fields together as its last step, so they hold usable values only after it
    // has returned None.
    BitmapInfo info;
    size_t paletteOffset = 0;  // bytes from the file's start
    size_t pixelOffset = 0;    // bytes from the file's start
    size_t stride = 0;         // bytes per stored row, padded to 4
};

bool IsKnownInfoHeader(uint32_t size) {
    // BITMAPINFOHEADER and its later extensions, which keep its first 40 bytes.
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// The order of the tests matters: each length test comes before the reads that depend on it, and
// out is written only once all of them have passed.
BitmapError Check(std::span<const uint8_t> file, Layout& out) {
    if (file.size() < 2) return BitmapError::Truncated;
    if (file[0] != 'B' || file[1] != 'M') return BitmapError::NotABitmap;
    // The info header's size occupies bytes 14 to 17, so 18 bytes must exist before it can be
    // read.
    if (file.size() < kFileHeaderSize + 4) return BitmapError::Truncated;
    const uint32_t pixelOffset = Get32(file, 10);
    const uint32_t headerSize = Get32(file, 14);
    if (!IsKnownInfoHeader(headerSize)) return BitmapError::UnsupportedHeader;
    // An accepted header has at least 40 bytes, so the file now has at least 54, which covers the
    // fixed fields below; the last of them ends at byte 49.
    if (file.size() < kFileHeaderSize + headerSize) return BitmapError::Truncated;

    const int32_t width = static_cast<int32_t>(Get32(file, 18));
    const int32_t height = static_cast<int32_t>(Get32(file, 22));
    const uint16_t planes = Get16(file, 26);
    const uint16_t bits = Get16(file, 28);
    const uint32_t compression = Get32(file, 30);
    const uint32_t imageSize = Get32(file, 34);
    const uint32_t coloursUsed = Get32(file, 46);

    if (planes != 1 || (bits != 8 && bits != 24) || compression != 0) return BitmapError::UnsupportedFormat;
    // Widening before the negation matters for the most negative 32-bit height, whose positive
    // counterpart does not fit in 32 bits.
    const int64_t rows = height < 0 ? -int64_t{height} : int64_t{height};
    if (width <= 0 || rows == 0 || width > kMaxBitmapSide || rows > kMaxBitmapSide) {
        return BitmapError::BadDimensions;
    }

    int64_t paletteSize = 0;
    if (bits == 8) {
        // A count of zero stands for the full 256 entries. In a 24-bit file the count is ignored
        // and the palette size stays 0.
        paletteSize = coloursUsed == 0 ? 256 : int64_t{coloursUsed};
        if (paletteSize > 256) return BitmapError::BadPalette;
    }
    // The sums are done in 64 bits, so large header values cannot wrap round and slip past the
    // comparisons.
    const int64_t paletteOffset = kFileHeaderSize + int64_t{headerSize};
    const int64_t paletteEnd = paletteOffset + 4 * paletteSize;
    if (paletteEnd > static_cast<int64_t>(file.size())) return BitmapError::Truncated;
    // A gap between the palette and the pixels is allowed; only an overlap is refused.
    if (pixelOffset < paletteEnd) return BitmapError::BadOffset;

    // Rounds the row's bits up to whole 32-bit words. A width of 5 at 24 bits gives (120 + 31) /
    // 32 = 4 words, or 16 bytes; at 8 bits it gives 71 / 32 = 2 words, or 8 bytes.
    const int64_t stride = (int64_t{width} * bits + 31) / 32 * 4;
    const int64_t dataSize = stride * rows;
    // A stated size of zero is accepted as unspecified, and one larger than the rows need passes
    // too, since the rows are located by stride alone.
    if (imageSize != 0 && imageSize < dataSize) return BitmapError::SizeMismatch;
    if (int64_t{pixelOffset} + dataSize > static_cast<int64_t>(file.size())) return BitmapError::Truncated;

    out.info = {width, static_cast<int32_t>(rows), bits, height < 0, static_cast<int>(paletteSize)};
    out.paletteOffset = static_cast<size_t>(paletteOffset);
    out.pixelOffset = pixelOffset;
    out.stride = static_cast<size_t>(stride);
    return BitmapError::None;
}

}  // namespace

// The results are string literals, so callers must not free them. A value outside the enumeration
// falls through to the last return.
const char* Describe(BitmapError error) {
    switch (error) {
    case BitmapError::None: return "no error";
    case BitmapError::Truncated: return "the file ends too early";
    case BitmapError::NotABitmap: return "not a BMP file";
    case BitmapError::UnsupportedHeader: return "unsupported bitmap header";
    case BitmapError::UnsupportedFormat: return "not an uncompressed 8-bit or 24-bit bitmap";
    case BitmapError::BadDimensions: return "bad bitmap dimensions";
    case BitmapError::BadPalette: return "bad palette size";
    case BitmapError::PaletteIndexOutOfRange: return "a pixel names a colour past the palette";
    case BitmapError::BadOffset: return "the pixel data starts inside the headers";
    case BitmapError::SizeMismatch: return "the image size does not match its rows";
    case BitmapError::OutOfMemory: return "out of memory";
    }
    return "unknown bitmap error";
}

// Pixel values are not looked at, so a file accepted here can still be refused by CheckBitmap. On
// failure info keeps its old contents.
BitmapError ReadBitmapInfo(std::span<const uint8_t> file, BitmapInfo& info) {
    Layout layout;
    const BitmapError error = Check(file, layout);
    if (error == BitmapError::None) info = layout.info;
    return error;
}

namespace {

// Every pixel of an 8-bit file names a colour of its palette.
bool IndicesInPalette(std::span<const uint8_t> file, const Layout& layout) {
    const BitmapInfo& info = layout.info;
    // A 24-bit file has no indices, and with 256 entries no byte can lie past the end, so both
    // skip the scan.
    if (info.bitsPerPixel != 8 || info.paletteSize == 256) return true;
    const size_t w = static_cast<size_t>(info.width);
    uint8_t largest = 0;
    for (int32_t y = 0; y < info.height; ++y) {
        const uint8_t* row = file.data() + layout.pixelOffset + layout.stride * static_cast<size_t>(y);
        // Only the first w bytes of a row count, as the padding may hold anything. One comparison
        // at the end then suffices: with 16 entries, a largest index of 15 passes and 16 fails.
        for (size_t x = 0; x < w; ++x) largest = std::max(largest, row[x]);
    }
    return largest < info.paletteSize;
}

}  // namespace

BitmapError CheckBitmap(std::span<const uint8_t> file, BitmapInfo& info) {
    Layout layout;
    const BitmapError error = Check(file, layout);
    if (error != BitmapError::None) return error;
    if (!IndicesInPalette(file, layout)) return BitmapError::PaletteIndexOutOfRange;
    info = layout.info;
    return BitmapError::None;
}

void DecodeCheckedBitmap(std::span<const uint8_t> file, uint32_t* pixels, ptrdiff_t pitch) {
    Layout layout;
    // The layout is worked out again because CheckBitmap does not hand it out. If the headers are
    // refused, the pixels are left untouched and the caller is not told.
    if (Check(file, layout) != BitmapError::None) return;
    const BitmapInfo& info = layout.info;

    uint32_t palette[256] = {};
    for (int i = 0; i < info.paletteSize; ++i) {
        const size_t at = layout.paletteOffset + 4 * static_cast<size_t>(i);
        // Entries are stored blue, green, red, with a fourth byte that is ignored: 10 20 30 in hex
        // becomes 0x302010.
        palette[i] = (uint32_t{file[at + 2]} << 16) | (uint32_t{file[at + 1]} << 8) | file[at];
    }

    const size_t w = static_cast<size_t>(info.width);
    for (int32_t y = 0; y < info.height; ++y) {
        // Output runs top row first, so a bottom-up file is read from its last stored row: with
        // height 3, y = 0 takes stored row 2.
        const int32_t stored = info.topDown ? y : info.height - 1 - y;
        const uint8_t* row = file.data() + layout.pixelOffset + layout.stride * static_cast<size_t>(stored);
        uint32_t* dst = pixels + pitch * y;
        if (info.bitsPerPixel == 8) {
            // An index past the palette (refused by CheckBitmap) reads black.
            for (size_t x = 0; x < w; ++x) dst[x] = palette[row[x]];
        } else {
            for (size_t x = 0; x < w; ++x) {
                const uint8_t* p = row + 3 * x;
                dst[x] = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
            }
        }
    }
}

BitmapError DecodeBitmap(std::span<const uint8_t> file, DecodedBitmap& out) {
    BitmapInfo info;
    const BitmapError error = CheckBitmap(file, info);
    if (error != BitmapError::None) return error;
    // The side limit was enforced by the check, so the product is at most 16384 * 16384 words.
    // Decoding into a local vector leaves out alone if the allocation throws.
    std::vector<uint32_t> pixels(static_cast<size_t>(info.width) * static_cast<size_t>(info.height));
    DecodeCheckedBitmap(file, pixels.data(), info.width);
    out.info = info;
    out.pixels = std::move(pixels);
    return BitmapError::None;
}

namespace {

// File and info headers of an uncompressed bottom-up bitmap.
std::vector<uint8_t> Headers(int32_t width, int32_t height, int bits, uint32_t paletteSize, size_t stride) {
    // The pixels follow the palette directly: at byte 54 without one, at 14 + 40 + 4 * 256 = 1078
    // with 256 entries.
    const uint32_t pixelOffset = static_cast<uint32_t>(kFileHeaderSize + kInfoHeaderSize + 4 * paletteSize);
    const uint32_t imageSize = static_cast<uint32_t>(stride * static_cast<size_t>(height));
    std::vector<uint8_t> b;
    // Room for the whole file is reserved here, so the encoders can append palette and rows
    // without reallocating.
    b.reserve(pixelOffset + imageSize);
    b.push_back('B');
    b.push_back('M');
    Put32(b, pixelOffset + imageSize);  // file size
    Put32(b, 0);                        // reserved
    Put32(b, pixelOffset);
    Put32(b, kInfoHeaderSize);
    Put32(b, static_cast<uint32_t>(width));
    // A positive height marks the rows as bottom-up, which is why both encoders must append the
    // last row first.
    Put32(b, static_cast<uint32_t>(height));
    Put16(b, 1);  // planes
    Put16(b, static_cast<uint32_t>(bits));
    Put32(b, 0);  // uncompressed
    Put32(b, imageSize);
    Put32(b, kPixelsPerMetre);
    Put32(b, kPixelsPerMetre);
    Put32(b, paletteSize);  // colours used
    Put32(b, 0);            // colours important: all
    return b;
}

}  // namespace

std::vector<uint8_t> EncodeBitmap24(const uint32_t* pixels, int32_t width, int32_t height, int32_t pitch) {
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and gets a stride of 16, so one
    // zero byte is appended per row.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> b = Headers(width, height, 24, 0, stride);
    for (int32_t y = height - 1; y >= 0; --y) {
        // The cast makes the product pointer-sized, so a large image does not overflow 32 bits.
        const uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        for (int32_t x = 0; x < width; ++x) {
            // Blue goes first, then green and red; bits 24 to 31 of the word are dropped.
            b.push_back(static_cast<uint8_t>(row[x]));
            b.push_back(static_cast<uint8_t>(row[x] >> 8));
            b.push_back(static_cast<uint8_t>(row[x] >> 16));
        }
        for (size_t pad = static_cast<size_t>(width) * 3; pad < stride; ++pad) b.push_back(0);
    }
    return b;
}

std::vector<uint8_t> EncodeBitmap8(const uint8_t* indices, int32_t width, int32_t height, int32_t pitch,
                                   std::span<const uint32_t, 256> palette) {
    const size_t stride = (static_cast<size_t>(width) + 3) / 4 * 4;
    std::vector<uint8_t> b = Headers(width, height, 8, 256, stride);
    // The span's fixed extent guarantees exactly the 256 entries that the header announces and the
    // pixel offset allows for.
    for (const uint32_t colour : palette) {
        b.push_back(static_cast<uint8_t>(colour));
        b.push_back(static_cast<uint8_t>(colour >> 8));
        b.push_back(static_cast<uint8_t>(colour >> 16));
        b.push_back(0);
    }
    for (int32_t y = height - 1; y >= 0; --y) {
        const uint8_t* row = indices + static_cast<ptrdiff_t>(y) * pitch;
        b.insert(b.end(), row, row + width);
        for (size_t pad = static_cast<size_t>(width); pad < stride; ++pad) b.push_back(0);
    }
    return b;
}

}  // namespace fizzant
