/*
 * Checks reading and writing of BMP files held in memory, with no files on disk. Two small
 * pictures, one 24-bit and one 8-bit with a palette, are laid out byte by byte, so the decoder is
 * tested against known bytes and not only against its own encoder. Damaged copies of them must be
 * refused with the fitting BitmapError. Encoded pictures are then decoded again and compared pixel
 * by pixel. Decoded pixels are 0xRRGGBB with the top row first, whatever the row order in the
 * file.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/Surface.h"

namespace fizzant {
namespace {

// A 2 by 2, 24-bit, bottom-up file, byte by byte: rows of 6 bytes padded to 8.
const std::vector<uint8_t> kTiny24 = {
    'B',  'M',  70,   0,    0,    0,    0, 0, 0,  0, 54, 0, 0, 0,  // file header: size 70, pixels at 54
    40,   0,    0,    0,    2,    0,    0, 0, 2,  0, 0,  0,        // info header: 40 bytes, 2 by 2
    1,    0,    24,   0,    0,    0,    0, 0, 16, 0, 0,  0,        // 1 plane, 24 bits, uncompressed, 16 bytes
    0x13, 0x0B, 0,    0,    0x13, 0x0B, 0, 0,                      // 2835 pixels per metre each way
    0,    0,    0,    0,    0,    0,    0, 0,                      // colours used, important
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0,                      // bottom row: (3,2,1) (6,5,4) as B G R
    0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0, 0,                      // top row
};

// Writes the lowest byte first, as the format requires, whatever the byte order of the machine.
// For example 70 becomes 70, 0, 0, 0. The caller must make sure that at + 3 lies inside the
// vector, as nothing here checks it.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A 3 by 2 8-bit file with a palette of four colours; index i of row y is y * 3 + i mod 4.
std::vector<uint8_t> Small8(bool topDown) {
    // File header 14, info header 40, four palette entries of 4 bytes, and two rows of 3 indices
    // padded to 4: 78 bytes in all. The zero fill also supplies the fields not set below, such as
    // the compression, and the row padding.
    std::vector<uint8_t> b(14 + 40 + 16 + 2 * 4, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, 14 + 40 + 16);
    Put32(b, 14, 40);
    Put32(b, 18, 3);
    // A negative height marks rows stored from the top down.
    Put32(b, 22, topDown ? static_cast<uint32_t>(-2) : 2);
    b[26] = 1;
    b[28] = 8;
    Put32(b, 46, 4);  // colours used
    const uint32_t palette[4] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    for (int i = 0; i < 4; ++i) {
        // Palette entries are stored as blue, green, red and an unused zero, so 0xFF0000 becomes
        // 0, 0, 255, 0.
        b[54 + 4 * i] = static_cast<uint8_t>(palette[i]);
        b[55 + 4 * i] = static_cast<uint8_t>(palette[i] >> 8);
        b[56 + 4 * i] = static_cast<uint8_t>(palette[i] >> 16);
    }
    for (int y = 0; y < 2; ++y) {
        // In a bottom-up file the top row is stored last, so row 0 goes to stored row 1.
        const int stored = topDown ? y : 1 - y;
        for (int x = 0; x < 3; ++x) b[70 + 4 * stored + x] = static_cast<uint8_t>((y * 3 + x) % 4);
    }
    return b;
}

TEST(BitmapDecode, TwentyFourBitBottomUpWithPadding) {
    DecodedBitmap out;
    ASSERT_EQ(DecodeBitmap(kTiny24, out), BitmapError::None);
    EXPECT_EQ(out.info.width, 2);
    EXPECT_EQ(out.info.height, 2);
    EXPECT_EQ(out.info.bitsPerPixel, 24);
    // The row stored last comes out first, and the bytes 0x10, 0x20, 0x30 become 0x302010. The two
    // padding bytes of each row must not appear as pixels.
    EXPECT_EQ(out.pixels, (std::vector<uint32_t>{0x302010, 0x605040, 0x030201, 0x060504}));
}

TEST(BitmapDecode, EightBitPalettedEitherRowOrder) {
    // The indices are 0 1 2 in the top row and 3 0 1 below it, looked up in the palette.
    const std::vector<uint32_t> expected = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFF0000};
    for (const bool topDown : {false, true}) {
        DecodedBitmap out;
        ASSERT_EQ(DecodeBitmap(Small8(topDown), out), BitmapError::None) << topDown;
        EXPECT_EQ(out.info.paletteSize, 4);
        EXPECT_EQ(out.info.topDown, topDown);
        // The height is reported as positive even where the file holds -2; topDown carries the
        // sign.
        EXPECT_EQ(out.info.height, 2);
        EXPECT_EQ(out.pixels, expected) << topDown;
    }
}

TEST(BitmapDecode, LaterInfoHeadersAreRead) {
    // The same picture with a 124-byte header: the extra bytes are skipped.
    std::vector<uint8_t> b = kTiny24;
    // The 84 extra bytes go between the old header and the pixels, so the pixel offset and the
    // header size must be changed to match. The size in the file header stays 70 although the file
    // now has 154 bytes, and the file must decode all the same.
    b.insert(b.begin() + 54, 124 - 40, 0);
    Put32(b, 10, 14 + 124);
    Put32(b, 14, 124);
    DecodedBitmap out;
    ASSERT_EQ(DecodeBitmap(b, out), BitmapError::None);
    EXPECT_EQ(out.pixels[0], 0x302010u);
}

TEST(BitmapDecode, EveryTruncationIsRefused) {
    for (const std::vector<uint8_t>& file : {kTiny24, Small8(false)}) {
        // Runs from an empty file to one byte short of the whole. The last bytes of both files are
        // row padding, so even a row that lacks only its padding is refused.
        for (size_t n = 0; n < file.size(); ++n) {
            DecodedBitmap out;
            const std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<ptrdiff_t>(n));
            EXPECT_NE(DecodeBitmap(cut, out), BitmapError::None) << n;
            EXPECT_TRUE(out.pixels.empty());
        }
    }
}

TEST(BitmapDecode, MalformedFilesAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        size_t at;  // byte offset of the field changed
        int width;  // bytes of the field: 2 or 4
        uint32_t value;
        BitmapError expected;
    };
    // Each case changes one field of the valid 8-bit file. Width 5 needs rows of 8 bytes, 16 in
    // all, where only 8 are there. The palette ends at 54 + 16 = 70, so an offset of 60 falls
    // inside it. The offset 0xFFFFFFF0 would wrap round if the pixel size were added in 32 bits,
    // and the lowest height has no positive counterpart in 32 bits. With three palette entries,
    // the index 3 in the lower row has no colour.
    const Case cases[] = {
        {"signature", 0, 2, 'B' | 'A' << 8, BitmapError::NotABitmap},
        {"core header", 14, 4, 12, BitmapError::UnsupportedHeader},
        {"odd header", 14, 4, 41, BitmapError::UnsupportedHeader},
        {"planes", 26, 2, 2, BitmapError::UnsupportedFormat},
        {"4 bits", 28, 2, 4, BitmapError::UnsupportedFormat},
        {"32 bits", 28, 2, 32, BitmapError::UnsupportedFormat},
        {"run-length", 30, 4, 1, BitmapError::UnsupportedFormat},
        {"zero width", 18, 4, 0, BitmapError::BadDimensions},
        {"negative width", 18, 4, static_cast<uint32_t>(-3), BitmapError::BadDimensions},
        {"zero height", 22, 4, 0, BitmapError::BadDimensions},
        {"lowest height", 22, 4, 0x80000000u, BitmapError::BadDimensions},
        {"absurd width", 18, 4, 1000000, BitmapError::BadDimensions},
        {"wider than the data", 18, 4, 5, BitmapError::Truncated},
        {"taller than the data", 22, 4, 3, BitmapError::Truncated},
        {"palette over 256", 46, 4, 257, BitmapError::BadPalette},
        {"palette past the file", 46, 4, 200, BitmapError::Truncated},
        {"index past the palette", 46, 4, 3, BitmapError::PaletteIndexOutOfRange},
        {"pixels inside the palette", 10, 4, 60, BitmapError::BadOffset},
        {"pixels past the file", 10, 4, 0xFFFFFFF0u, BitmapError::Truncated},
        {"image size too small", 34, 4, 4, BitmapError::SizeMismatch},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = Small8(false);
        if (c.width == 2) {
            b[c.at] = static_cast<uint8_t>(c.value);
            b[c.at + 1] = static_cast<uint8_t>(c.value >> 8);
        } else {
            Put32(b, c.at, c.value);
        }
        DecodedBitmap out;
        EXPECT_EQ(DecodeBitmap(b, out), c.expected) << c.what;
        BitmapInfo info;
        // The headers alone reveal every other fault in the table, so ReadBitmapInfo must give the
        // same reason. A bad index shows only in the pixels.
        if (c.expected != BitmapError::PaletteIndexOutOfRange) {
            EXPECT_EQ(ReadBitmapInfo(b, info), c.expected) << c.what;
        }
        // A surface that fails to load is left as it was.
        Surface s;
        ASSERT_TRUE(s.Resize(1, 1));
        EXPECT_EQ(s.LoadBitmap(b), c.expected) << c.what;
        EXPECT_EQ(s.Width(), 1);
    }
}

TEST(BitmapWrite, TwentyFourBitRoundTripHonoursThePitch) {
    Surface s;
    ASSERT_TRUE(s.Resize(7, 4));
    for (int32_t y = 0; y < 4; ++y) {
        // The factor runs from 1 to 28, so the largest channel is 3 * 28 = 84: no carry between
        // channels, and each pixel has its own colour.
        for (int32_t x = 0; x < 7; ++x) s.At(x, y) = static_cast<Pixel>(0x010203 * (y * 7 + x + 1));
    }
    // A writer that took the width for the pitch would start row 1 at storage index 5, which still
    // belongs to row 0, instead of at 7.
    ASSERT_TRUE(s.Resize(5, 3));  // pitch 7, logical 5 by 3
    const std::vector<uint8_t> file = EncodeBitmap24(s);
    EXPECT_EQ(file.size(), 54u + 3 * 16);  // 15 bytes per row padded to 16
    Surface back;
    ASSERT_EQ(back.LoadBitmap(file), BitmapError::None);
    ASSERT_EQ(back.Width(), 5);
    ASSERT_EQ(back.Height(), 3);
    for (int32_t y = 0; y < 3; ++y) {
        // The file keeps three bytes per pixel, so the top byte is left out of the comparison.
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(back.At(x, y), s.At(x, y) & 0xFFFFFF);
    }
    // The hand-made file is what the writer makes of the same picture.
    DecodedBitmap tiny;
    ASSERT_EQ(DecodeBitmap(kTiny24, tiny), BitmapError::None);
    EXPECT_EQ(EncodeBitmap24(tiny.pixels.data(), 2, 2, 2), kTiny24);
}

TEST(BitmapWrite, EightBitRoundTrip) {
    std::array<uint32_t, 256> palette{};
    // Inverting green sets it apart from red and blue: entry 1 is 0x01FE01. All 256 colours
    // differ, so a wrong index shows.
    for (uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010101 ^ 0x00FF00;
    std::vector<uint8_t> indices(5 * 3);
    // The largest index is 14 * 17 = 238, which fits a byte.
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>(i * 17);
    const std::vector<uint8_t> file = EncodeBitmap8(indices.data(), 5, 3, 5, palette);
    DecodedBitmap out;
    ASSERT_EQ(DecodeBitmap(file, out), BitmapError::None);
    EXPECT_EQ(out.info.bitsPerPixel, 8);
    EXPECT_EQ(out.info.paletteSize, 256);
    // Decoding yields colours and not indices, so the expected value is looked up in the palette.
    for (size_t i = 0; i < indices.size(); ++i) EXPECT_EQ(out.pixels[i], palette[indices[i]]);
}

TEST(BitmapWrite, EncodedPicturesReadBack) {
    Surface s;
    ASSERT_TRUE(s.Resize(3, 2));
    // The last pixel of the bottom row, with three different channels, shows up both a flipped row
    // order and swapped channels.
    s.At(2, 1) = 0xABCDEF;
    Surface back;
    ASSERT_EQ(back.LoadBitmap(EncodeBitmap24(s)), BitmapError::None);
    EXPECT_EQ(back.At(2, 1), 0xABCDEFu);
}

}  // namespace
}  // namespace fizzant
