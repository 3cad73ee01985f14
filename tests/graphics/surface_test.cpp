/*
 * Checks a pixel surface whose allocated storage may be larger than its logical size. A resize
 * that fits keeps storage, pitch and pixels, and the copy test relies on that to build its source.
 * The drawing tests start from a surface of one known value, run an operation on a rectangle that
 * often reaches past an edge, and read pixels on both sides of the boundary. Rectangles are left,
 * top, right, bottom, with the right and bottom edges excluded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics/Surface.h"

namespace fizzant {
namespace {

// Writes through Storage(), which on a new surface is exactly w by h. The size check is an EXPECT
// because an ASSERT cannot be used in a function that returns a value.
Surface Filled(int32_t w, int32_t h, Pixel value) {
    Surface s;
    EXPECT_TRUE(s.Resize(w, h));
    for (Pixel& p : s.Storage()) p = value;
    return s;
}

TEST(SurfaceResize, FirstResizeAllocatesBlack) {
    Surface s;
    EXPECT_FALSE(s.HasStorage());
    ASSERT_TRUE(s.Resize(5, 3));
    EXPECT_EQ(s.StorageWidth(), 5);
    EXPECT_EQ(s.StorageHeight(), 3);
    EXPECT_EQ(s.Clip(), (Rect{0, 0, 5, 3}));
    for (const Pixel p : s.Storage()) EXPECT_EQ(p, 0u);
}

TEST(SurfaceResize, SmallerKeepsStoragePixelsAndPitch) {
    Surface s;
    ASSERT_TRUE(s.Resize(8, 6));
    s.At(2, 3) = 0x123456;
    const Pixel* storage = s.Storage().data();
    ASSERT_TRUE(s.Resize(4, 5));
    EXPECT_EQ(s.Width(), 4);
    EXPECT_EQ(s.Height(), 5);
    EXPECT_EQ(s.Clip(), (Rect{0, 0, 4, 5}));
    EXPECT_EQ(s.Pitch(), 8);
    EXPECT_EQ(s.Storage().data(), storage);
    // The pixel is still found because the pitch stayed 8: (2, 3) is element 3 * 8 + 2 = 26 before
    // and after. A pitch of 4 would have looked at element 14.
    EXPECT_EQ(s.At(2, 3), 0x123456u);
    // Growing within the storage keeps it too; growing past it takes a new black one.
    ASSERT_TRUE(s.Resize(8, 6));
    EXPECT_EQ(s.At(2, 3), 0x123456u);
    // One column past the stored width is enough for a new allocation, even though the height
    // still fits.
    ASSERT_TRUE(s.Resize(9, 6));
    EXPECT_EQ(s.Pitch(), 9);
    EXPECT_EQ(s.At(2, 3), 0u);
}

TEST(SurfaceResize, DesktopSizingTakesTheDesktopOnceThenKeeps) {
    Surface s;
    s.UseDesktopSizing({1280, 1024});
    ASSERT_TRUE(s.Resize(800, 600));
    EXPECT_EQ(s.SizingMode(), 1);
    EXPECT_EQ(s.StorageWidth(), 1280);
    EXPECT_EQ(s.StorageHeight(), 1024);
    EXPECT_EQ(s.Clip(), (Rect{0, 0, 800, 600}));
    // 1024 by 768 fits inside the 1280 by 1024 storage, so the pitch stays at the desktop width.
    ASSERT_TRUE(s.Resize(1024, 768));
    EXPECT_EQ(s.Pitch(), 1280);
}

TEST(SurfaceResize, FailedAllocationLeavesNoStorageAndNothingToDraw) {
    Surface s;
    ASSERT_TRUE(s.Resize(4, 4));
    // Asks for 2^60 pixels, a product that does not fit in 32 bits. The failure also gives up the
    // earlier 4 by 4 storage, and the empty clip is what leaves the drawing calls below with no
    // work.
    EXPECT_FALSE(s.Resize(1 << 30, 1 << 30));
    EXPECT_FALSE(s.HasStorage());
    EXPECT_TRUE(s.Clip().IsEmpty());
    s.FillRect({0, 0, 10, 10}, {1, 2, 3});  // must not touch anything
    s.Darken({0, 0, 10, 10}, 0.5);
}

TEST(SurfaceDarken, FactorsAndTheirLimits) {
    struct Case {
        double factor;
        Pixel expected;  // for a pixel of channels 201, 100, 7
    };
    const Case cases[] = {
        {0.5, 0x643203},    // 201 -> 100, 100 -> 50, 7 -> 3
        {0.995, 0xC96407},  // above 0.99: unchanged
        {0.99, 0xC66306},   // 0.99 still scales: 198, 99, 6
        {0.85, 0xAA5505},   // 170.85, 85, 5.95 truncated
        {0.005, 0x000000},  // below 0.01: black
    };
    for (const Case& c : cases) {
        Surface s = Filled(3, 2, 0xC96407);
        // The rectangle runs to x = 5 on a surface 3 wide, so columns 1 and 2 of row 0 change. The
        // pixel to the left and the one in the row below must keep their value.
        s.Darken({1, 0, 5, 1}, c.factor);
        EXPECT_EQ(s.At(1, 0), c.expected) << c.factor;
        EXPECT_EQ(s.At(2, 0), c.expected) << c.factor;
        EXPECT_EQ(s.At(0, 0), 0xC96407u) << c.factor;
        EXPECT_EQ(s.At(1, 1), 0xC96407u) << c.factor;
    }
}

TEST(SurfaceCopy, ClipsToBothStoragesOnly) {
    Surface src = Filled(4, 4, 0);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) src.At(x, y) = static_cast<Pixel>(10 * y + x);
    }
    ASSERT_TRUE(src.Resize(2, 2));  // the logical size does not limit a copy
    Surface dst = Filled(6, 6, 99);
    // The destination clips to columns and rows 3 to 5, and the source has just 1 to 3 left from
    // its start point. So (3, 3) takes source (1, 1) = 11 and (5, 5) takes source (3, 3) = 33.
    EXPECT_TRUE(Surface::Copy(dst, src, {3, 3, 10, 10}, {1, 1}));
    EXPECT_EQ(dst.At(3, 3), 11u);
    EXPECT_EQ(dst.At(5, 5), 33u);
    EXPECT_EQ(dst.At(2, 3), 99u);
    // No source point: the same coordinates in both.
    EXPECT_TRUE(Surface::Copy(dst, src, {-5, -5, 2, 1}));
    EXPECT_EQ(dst.At(0, 0), 0u);
    EXPECT_EQ(dst.At(1, 0), 1u);
    EXPECT_EQ(dst.At(0, 1), 99u);
    // Wholly outside either storage: nothing changes.
    const std::vector<Pixel> before(dst.Storage().begin(), dst.Storage().end());
    // An empty copy still counts as success. Column 4 is the first past the source, column 6 the
    // first past the destination, and the huge negative start checks that clipping copes with
    // extreme offsets.
    EXPECT_TRUE(Surface::Copy(dst, src, {0, 0, 6, 6}, {4, 0}));
    EXPECT_TRUE(Surface::Copy(dst, src, {6, 0, 9, 3}, {0, 0}));
    EXPECT_TRUE(Surface::Copy(dst, src, {0, 0, 6, 6}, {-2000000000, 0}));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), dst.Storage().begin()));
}

TEST(SurfaceCopy, OverlappingWithinOneSurface) {
    Surface s = Filled(1, 5, 0);
    for (int32_t y = 0; y < 5; ++y) s.At(0, y) = static_cast<Pixel>(y);
    // Rows 0 to 3 land on rows 1 to 4. Copying from the top down would overwrite rows before they
    // were read and leave 0 in row 4, where 3 is expected.
    Surface::Copy(s, s, {0, 1, 1, 5}, {0, 0});  // move down by one
    EXPECT_EQ(s.At(0, 4), 3u);
    EXPECT_EQ(s.At(0, 1), 0u);
}

TEST(SurfaceTileFill, PhaseCentresThePattern) {
    Surface tile = Filled(64, 2, 0);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 64; ++x) tile.At(x, y) = static_cast<Pixel>(100 * y + x);
    }
    Surface dst = Filled(110, 4, 0xFFFFFF);
    const Rect area{5, 1, 105, 4};
    // The phase shifts the pattern right by (100 % 64) / 2 = 18 pixels, so the first pixel drawn
    // is tile column 64 - 18 = 46 and the width splits as 18 + 64 + 18.
    Surface::TileFill(dst, tile, area, {(100 % 64) / 2, 0});
    // 18 pixels of the tile's end, a whole tile, then 18 pixels of its start.
    for (int32_t i = 0; i < 18; ++i) ASSERT_EQ(dst.At(5 + i, 1), static_cast<Pixel>(46 + i));
    for (int32_t i = 0; i < 64; ++i) ASSERT_EQ(dst.At(23 + i, 1), static_cast<Pixel>(i));
    for (int32_t i = 0; i < 18; ++i) ASSERT_EQ(dst.At(87 + i, 1), static_cast<Pixel>(i));
    EXPECT_EQ(dst.At(5, 2), 146u);  // tile rows repeat downward from the rectangle's top
    EXPECT_EQ(dst.At(5, 3), 46u);
    EXPECT_EQ(dst.At(4, 1), 0xFFFFFFu);
    EXPECT_EQ(dst.At(105, 1), 0xFFFFFFu);
    EXPECT_EQ(dst.At(50, 0), 0xFFFFFFu);
    // A phase outside the tile is reduced into it.
    Surface again = Filled(110, 4, 0xFFFFFF);
    // 18 - 192 = -174 comes back to 18 after adding three tile widths, and -4 is a multiple of the
    // tile height 2, so the picture must equal the first one.
    Surface::TileFill(again, tile, area, {18 - 3 * 64, -4});
    EXPECT_TRUE(std::equal(again.Storage().begin(), again.Storage().end(), dst.Storage().begin()));
}

TEST(SurfaceFill, FillAndOutline) {
    Surface s = Filled(6, 5, 0);
    s.FillRect({-3, -3, 2, 2}, {0x11, 0x22, 0x33});
    EXPECT_EQ(s.At(1, 1), 0x112233u);
    EXPECT_EQ(s.At(2, 1), 0u);

    s = Filled(6, 5, 0);
    // The first colour draws the top and left edges, the second the bottom and right. Where they
    // meet, at the top right and bottom left corners, the second colour wins, and the inside is
    // left as it was.
    s.DrawOutline({1, 1, 5, 4}, {0, 0, 1}, {0, 0, 2});
    const char* const expected[] = {
        "000000", "011120", "010020", "022220", "000000",
    };
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            EXPECT_EQ(s.At(x, y), static_cast<Pixel>(expected[y][x] - '0')) << x << "," << y;
        }
    }
}

TEST(SurfaceMask, MaskFromBlueKeepsTheBlueChannel) {
    Surface s = Filled(2, 1, 0x7F80FE);
    s.MaskFromBlue();
    EXPECT_EQ(s.At(0, 0), 0xFEu);
    EXPECT_EQ(s.At(1, 0), 0xFEu);
}

}  // namespace
}  // namespace fizzant
