// The built-in bitmaps against the catalogue: every picture present, at its
// size, depth and grid; masks grey; textures that tile without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "assets/Catalogue.h"
#include "assets/Resources.h"
#include "graphics/Bitmap.h"

namespace fizzant {
namespace {

// The pixels mean something only when ok is true. At does no bounds check and finds a pixel at y *
// width + x, so row y starts at index y * width.
struct Decoded {
    bool ok = false;
    DecodedBitmap bitmap;
    uint32_t At(int x, int y) const { return bitmap.pixels[static_cast<size_t>(y) * bitmap.info.width + x]; }
};

// A missing or undecodable bitmap is recorded as a test failure here, yet the test goes on, so
// each caller has to look at ok before it touches the pixels.
Decoded Decode(int id) {
    Decoded d;
    const EmbeddedResource* r = FindBitmap(id);
    if (r == nullptr) {
        ADD_FAILURE() << "bitmap " << id << " is not built in";
        return d;
    }
    const BitmapError e = DecodeBitmap(r->Bytes(), d.bitmap);
    // An ASSERT macro would not compile here, since it needs a function returning void; the error
    // is carried out through ok instead.
    EXPECT_EQ(e, BitmapError::None) << "bitmap " << id << ": " << Describe(e);
    d.ok = e == BitmapError::None;
    return d;
}

void ExpectBitmap(int id, Size size, int bits) {
    SCOPED_TRACE("bitmap " + std::to_string(id));
    const Decoded d = Decode(id);
    // Decode has already reported the failure, so returning quietly avoids misleading size errors
    // on an empty picture.
    if (!d.ok) return;
    EXPECT_EQ(d.bitmap.info.width, size.width);
    EXPECT_EQ(d.bitmap.info.height, size.height);
    EXPECT_EQ(d.bitmap.info.bitsPerPixel, bits);
    EXPECT_FALSE(d.bitmap.info.topDown) << "stored bottom row first";
}

void ExpectGrey(int id) {
    const Decoded d = Decode(id);
    if (!d.ok) return;
    for (const uint32_t p : d.bitmap.pixels) {
        const uint32_t b = p & 255, g = (p >> 8) & 255, r = (p >> 16) & 255;
        // Grey means three equal channels: 0x808080 passes, 0x808180 does not. The first coloured
        // pixel ends the check, so a bad mask gives one message instead of thousands.
        if (r != b || g != b) {
            ADD_FAILURE() << "mask " << id << " has a coloured pixel " << std::hex << p;
            return;
        }
    }
}

TEST(Catalogue, LoadedSpriteSetsHaveTheirSizesAndGreyMasks) {
    for (const SpriteSetEntry& e : kLoadedSpriteSets) {
        SCOPED_TRACE(std::string(e.member) + " gsi " + std::to_string(e.gsi));
        // Colour sheet and mask must both have this size, so that one cell position addresses the
        // same sprite in each.
        const Size sheet{e.cell.width * e.columns, e.cell.height * e.rows};
        ExpectBitmap(e.colourId, sheet, 8);
        ExpectBitmap(e.maskId, sheet, 8);
        ExpectGrey(e.maskId);
    }
}

TEST(Catalogue, BubbleSheetSources) {
    for (const BubbleSheetEntry& e : kBubbleSheets) {
        const int s = e.cell;
        // The strip is one cell wide with a row per kind, the pop sheet is the full grid, and the
        // mask is a single row of cells.
        ExpectBitmap(e.strip, {s, s * kBubbleKinds}, 24);
        ExpectBitmap(e.popSheet, {s * kBubbleColumns, s * kBubbleKinds}, 8);
        ExpectBitmap(e.maskRow, {s * kBubbleColumns, s}, 8);
        ExpectGrey(e.maskRow);
        // The pop sheet's first three columns are black.
        const Decoded pop = Decode(e.popSheet);
        if (!pop.ok) continue;
        for (int y = 0; y < s * kBubbleKinds; ++y) {
            for (int x = 0; x < 3 * s; ++x) {
                if (pop.At(x, y) != 0) {
                    ADD_FAILURE() << "pop sheet " << e.popSheet << " not black at " << x << "," << y;
                    // The break leaves only the inner loop; pushing y to its limit ends the outer
                    // one too, so each sheet reports at most one pixel.
                    y = s * kBubbleKinds;
                    break;
                }
            }
        }
    }
}

TEST(Catalogue, PlainSurfacesHaveTheirSizes) {
    for (const SurfaceEntry& e : kPlainSurfaces) ExpectBitmap(e.resourceId, e.size, 8);
}

TEST(Catalogue, DialogBitmapsHaveTheirSizes) {
    for (const DialogBitmapEntry& e : kDialogBitmaps) {
        // A negative resourceId marks an entry that is looked up by name.
        const EmbeddedResource* r = e.resourceId >= 0 ? FindBitmap(e.resourceId) : FindBitmap(e.name);
        ASSERT_NE(r, nullptr) << e.contents;
        BitmapInfo info;
        ASSERT_EQ(ReadBitmapInfo(r->Bytes(), info), BitmapError::None);
        EXPECT_EQ(info.width, e.size.width) << e.contents;
        EXPECT_EQ(info.height, e.size.height) << e.contents;
    }
}

TEST(Catalogue, EveryResourceIsFoundByItsKey) {
    for (const EmbeddedResource& r : BitmapResources()) {
        if (r.number >= 0) {
            // Addresses are compared, not contents, so two resources sharing a key would fail: the
            // lookup can return only one of them.
            EXPECT_EQ(FindBitmap(r.number), &r);
        } else {
            EXPECT_EQ(FindBitmap(r.name), &r);
        }
        BitmapInfo info;
        EXPECT_EQ(ReadBitmapInfo(r.Bytes(), info), BitmapError::None) << r.number << r.name;
    }
    EXPECT_EQ(FindBitmap(99999), nullptr);
    EXPECT_EQ(FindBitmap("NO_SUCH_PICTURE"), nullptr);
}

// How much neighbouring columns (or rows) differ on average, inside the picture
// and across the wrap from the last to the first.
struct EdgeStep {
    double inside;
    double wrap;
};

// Sums the three channel differences, from 0 for equal colours to 765 for black against white.
// 0x102030 and 0x0F2232 give 1 + 2 + 2 = 5. The casts to int keep a negative difference from
// wrapping round.
double Difference(uint32_t a, uint32_t b) {
    double d = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        d += std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
    }
    return d;
}

EdgeStep ColumnSteps(const Decoded& d, bool across) {
    const int w = d.bitmap.info.width, h = d.bitmap.info.height;
    const int n = across ? w : h, m = across ? h : w;
    // i runs along the direction being measured and j over the lines beside it, so one loop serves
    // both columns and rows.
    auto px = [&](int i, int j) { return across ? d.At(i, j) : d.At(j, i); };
    double inside = 0, wrap = 0;
    for (int j = 0; j < m; ++j) {
        for (int i = 0; i + 1 < n; ++i) inside += Difference(px(i, j), px(i + 1, j));
        wrap += Difference(px(n - 1, j), px(0, j));
    }
    // Each line has n - 1 inner steps but one wrap step, hence the two divisors: a picture 4 wide
    // and 2 high, measured across, averages 6 and 2 values. n must be at least 2.
    return {inside / ((n - 1) * m), wrap / m};
}

TEST(Catalogue, TexturesTileWithoutASeam) {
    for (const SurfaceEntry& e : kPlainSurfaces) {
        if (e.id == SurfaceId::HelpCard || e.id == SurfaceId::LevelNames) continue;
        const Decoded d = Decode(e.resourceId);
        if (!d.ok) continue;
        for (const bool across : {true, false}) {
            // With an inside step of 6 the wrap may reach 16; the fixed 4 leaves a nearly flat
            // texture some room.
            const EdgeStep step = ColumnSteps(d, across);
            // A seam shows as a wrap step far above the picture's own steps.
            EXPECT_LE(step.wrap, step.inside * 2.0 + 4.0)
                << "texture " << e.resourceId << (across ? " left/right" : " top/bottom") << " inside " << step.inside
                << " wrap " << step.wrap;
        }
    }
}

}  // namespace
}  // namespace fizzant
