// Our BMP reader on arbitrary bytes: it must refuse or decode without reading
// out of bounds, agree with its own header check, and what it decodes must come
// back unchanged through our 24-bit writer.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/Surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fizzant;
    const std::span<const uint8_t> bytes(data, size);
    DecodedBitmap decoded;
    const BitmapError error = DecodeBitmap(bytes, decoded);
    BitmapInfo info;
    const BitmapError headerError = ReadBitmapInfo(bytes, info);
    if (error != BitmapError::None) {
        // Only a bad palette index is found past the headers.
        const BitmapError expected = error == BitmapError::PaletteIndexOutOfRange ? BitmapError::None : error;
        if (headerError != expected) std::abort();
        if (!decoded.pixels.empty()) std::abort();
        return 0;
    }
    if (headerError != BitmapError::None) std::abort();
    if (decoded.pixels.size() != static_cast<size_t>(info.width) * static_cast<size_t>(info.height)) std::abort();

    Surface surface;
    if (surface.LoadBitmap(bytes) != BitmapError::None) std::abort();
    const std::vector<uint8_t> again = EncodeBitmap24(surface);
    DecodedBitmap back;
    if (DecodeBitmap(again, back) != BitmapError::None) std::abort();
    if (back.pixels != decoded.pixels) std::abort();
    return 0;
}
