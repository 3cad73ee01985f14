#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "graphics/Blend_local.h"
#include "graphics/SpriteSet.h"

namespace fizzant {
namespace {

// A one-cell sprite set whose colours and masks are given per pixel.
SpriteSet MakeSprite(int32_t w, int32_t h, const std::vector<Pixel>& colours, const std::vector<Pixel>& masks) {
    SpriteSet set;
    EXPECT_TRUE(set.CreateBlank({w, h}, 1, 1));
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            set.colour.At(x, y) = colours[static_cast<size_t>(y * w + x)];
            set.mask.At(x, y) = masks[static_cast<size_t>(y * w + x)];
        }
    }
    return set;
}

Surface Filled(int32_t w, int32_t h, Pixel value) {
    Surface s;
    EXPECT_TRUE(s.Resize(w, h));
    for (Pixel& p : s.Storage()) p = value;
    return s;
}

uint32_t Channel(Pixel p, int shift) { return (p >> shift) & 0xFF; }

TEST(BlendParams, DefaultsDrawThePlainRule) {
    const BlendParams p;
    EXPECT_EQ(p.orientation, 0);
    EXPECT_EQ(p.clip, (Rect{0, 0, 0, 0}));
    EXPECT_EQ(p.threshold, -1);
    EXPECT_EQ(p.fillColour, kNoFillColour);
    EXPECT_EQ(p.opacity, -1.0);
}

// One pixel s with mask a drawn over d, through the whole DrawCell path.
Pixel DrawOne(Pixel s, Pixel d, Pixel a, const BlendParams& params) {
    const SpriteSet set = MakeSprite(1, 1, {s}, {a});
    Surface dst = Filled(1, 1, d);
    set.DrawCell(dst, {0, 0}, {0, 0}, params);
    return dst.At(0, 0);
}

TEST(BlendRules, PlainRuleCopiesKeepsOrMixes) {
    const BlendParams plain;
    EXPECT_EQ(DrawOne(0x123456, 0xABCDEF, 255, plain), 0x123456u);
    EXPECT_EQ(DrawOne(0x123456, 0xABCDEF, 0, plain), 0xABCDEFu);
    // 128 over black: each channel (s * 128) >> 8.
    EXPECT_EQ(DrawOne(0xC87F03, 0x000000, 128, plain),
              (0xC8u * 128 >> 8) << 16 | (0x7Fu * 128 >> 8) << 8 | (3u * 128 >> 8));
    // 254 still lets 2/256 of the background through.
    EXPECT_EQ(DrawOne(0x000000, 0xFFFFFF, 254, plain), 0x010101u);
    // Only the low byte of a mask word is its alpha.
    EXPECT_EQ(DrawOne(0x123456, 0xABCDEF, 0xFFFF00, plain), 0xABCDEFu);
}

TEST(BlendRules, OpacityHalfScalesTheMask) {
    BlendParams params;
    params.opacity = 0.5;
    const Pixel s = 0xC86432;
    const Pixel d = 0x1E28F0;
    const double k = 255 * 0.5 / 256;
    ASSERT_EQ(k, 0.498046875);
    Pixel expected = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        expected |= static_cast<Pixel>(Channel(s, shift) * k + Channel(d, shift) * (1 - k)) << shift;
    }
    EXPECT_EQ(DrawOne(s, d, 255, params), expected);
    EXPECT_EQ(expected, 0x724591u);  // 114, 69, 145
}

TEST(BlendRules, OpacityLimits) {
    struct Case {
        double opacity;
        Pixel mask;
        Pixel fill;
        Pixel expected;
    };
    const Pixel s = 0x204060;
    const Pixel d = 0xA0A0A0;
    const Case cases[] = {
        {1.0, 0, kNoFillColour, d},         // mask 0 keeps d
        {1.0, 5, kNoFillColour, d},         // k = 5/256 <= 0.02 keeps d
        {1.0, 6, kNoFillColour, 0x9D9D9E},  // k = 6/256 > 0.02 mixes: 157.0, 157.75, 158.5
        {1.0, 251, kNoFillColour, s},       // k = 251/256 >= 0.98 copies
        {0.0, 255, kNoFillColour, d},       // opacity 0 draws nothing
        {2.0, 128, 0xFF4040, 0xFF4040},     // k = 1.0 gives the fill colour
    };
    for (const Case& c : cases) {
        BlendParams params;
        params.opacity = c.opacity;
        params.fillColour = c.fill;
        EXPECT_EQ(DrawOne(s, d, c.mask, params), c.expected) << "opacity " << c.opacity << " mask " << c.mask;
    }
}

TEST(BlendRules, ThresholdDrawsOnlyAtOrAboveAtFullStrength) {
    BlendParams params;
    params.threshold = 255;
    EXPECT_EQ(DrawOne(0x123456, 0xABCDEF, 255, params), 0x123456u);
    EXPECT_EQ(DrawOne(0x123456, 0xABCDEF, 254, params), 0xABCDEFu);
    params.threshold = 100;
    EXPECT_EQ(DrawOne(0x123456, 0xABCDEF, 100, params), 0x123456u);
    EXPECT_EQ(DrawOne(0x123456, 0xABCDEF, 99, params), 0xABCDEFu);
    params.threshold = 0;  // even mask 0 is at or above
    EXPECT_EQ(DrawOne(0x123456, 0xABCDEF, 0, params), 0x123456u);
}

TEST(BlendRules, FillColourDrawsASilhouetteWithSoftEdges) {
    BlendParams params;
    params.fillColour = 0xFF4040;
    const Pixel d = 0x000080;
    EXPECT_EQ(DrawOne(0x123456, d, 255, params), 0xFF4040u);
    EXPECT_EQ(DrawOne(0x123456, d, 0, params), d);
    EXPECT_EQ(DrawOne(0x123456, d, 128, params), Mix(0xFF4040, d, 128));
    EXPECT_EQ(Mix(0xFF4040, d, 128), 0x7F2060u);
    // With a threshold too, the silhouette is hard-edged.
    params.threshold = 128;
    EXPECT_EQ(DrawOne(0x123456, d, 128, params), 0xFF4040u);
    EXPECT_EQ(DrawOne(0x123456, d, 127, params), d);
}

// Every vector path against the scalar rule, for every mask value and every
// source and destination channel value, and for row lengths that leave tails.
TEST(PlainKernels, EveryPathMatchesTheScalarRuleExhaustively) {
    const auto kernels = blend::Available();
    ASSERT_EQ(std::string(kernels[0].name), "scalar");
    std::vector<Pixel> src(256 * 256);
    std::vector<Pixel> dst0(256 * 256);
    for (uint32_t s = 0; s < 256; ++s) {
        for (uint32_t d = 0; d < 256; ++d) {
            // Channels differ so that a lane mix-up shows; the top byte is set to show it is handled.
            src[s * 256 + d] = 0xA5000000 | s << 16 | (255 - s) << 8 | (s ^ 0x5A);
            dst0[s * 256 + d] = 0x3C000000 | d << 16 | (d ^ 0xC3) << 8 | (255 - d);
        }
    }
    for (const blend::Kernels& k : kernels.subspan(1)) {
        for (uint32_t a = 0; a < 256; ++a) {
            const std::vector<Pixel> mask(src.size(), 0xFFFF00 | a);
            std::vector<Pixel> expected = dst0;
            std::vector<Pixel> actual = dst0;
            kernels[0].plainRow(expected.data(), src.data(), mask.data(), static_cast<int32_t>(src.size()));
            k.plainRow(actual.data(), src.data(), mask.data(), static_cast<int32_t>(src.size()));
            ASSERT_EQ(actual, expected) << k.name << " mask " << a;
        }
    }
}

TEST(PlainKernels, EveryPathMatchesOnMixedGroupsAndRowTails) {
    const auto kernels = blend::Available();
    std::mt19937 gen(7);
    // Masks mostly 0 or 255, so that whole groups of either kind occur, with soft values between.
    const auto randomMask = [&gen]() -> Pixel {
        const uint32_t r = gen() % 8;
        return r < 3 ? 0 : r < 6 ? 255 : gen() % 256;
    };
    for (const blend::Kernels& k : kernels.subspan(1)) {
        for (int trial = 0; trial < 3000; ++trial) {
            const int32_t n = trial % 41;             // 0..40: every tail of 8 and 4
            const int32_t offset = (trial / 41) % 5;  // unaligned rows
            const bool uniform = trial % 3 == 0;
            const Pixel fixed = randomMask();
            std::vector<Pixel> src(64), mask(64), dst(64);
            for (int i = 0; i < 64; ++i) {
                src[i] = gen();
                dst[i] = gen();
                mask[i] = uniform ? fixed : randomMask();
            }
            std::vector<Pixel> expected = dst;
            std::vector<Pixel> actual = dst;
            kernels[0].plainRow(expected.data() + offset, src.data() + offset, mask.data() + offset, n);
            k.plainRow(actual.data() + offset, src.data() + offset, mask.data() + offset, n);
            ASSERT_EQ(actual, expected) << k.name << " trial " << trial << " n " << n;
        }
    }
}

// A numbered w by h cell: pixel (x, y) has colour y * 100 + x, mask 255.
SpriteSet Numbered(int32_t w, int32_t h) {
    std::vector<Pixel> colours, masks;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            colours.push_back(static_cast<Pixel>(y * 100 + x));
            masks.push_back(255);
        }
    }
    return MakeSprite(w, h, colours, masks);
}

TEST(Orientation, QuarterTurns) {
    const SpriteSet cell = Numbered(3, 2);  // 3 wide, 2 high
    BlendParams params;
    params.orientation = 4;  // a quarter anticlockwise: the source's top-right lands top-left
    Surface dst = Filled(8, 8, 0xFFFFFF);
    EXPECT_EQ(cell.DrawCell(dst, {0, 0}, {1, 1}, params), (Rect{1, 1, 3, 4}));
    EXPECT_EQ(dst.At(1, 1), 2u);    // source (2, 0)
    EXPECT_EQ(dst.At(2, 1), 102u);  // source (2, 1)
    EXPECT_EQ(dst.At(1, 3), 0u);    // source (0, 0) at the bottom-left
    EXPECT_EQ(dst.At(3, 1), 0xFFFFFFu);

    params.orientation = 12;  // a quarter clockwise: the source's bottom-left lands top-left
    dst = Filled(8, 8, 0xFFFFFF);
    EXPECT_EQ(cell.DrawCell(dst, {0, 0}, {1, 1}, params), (Rect{1, 1, 3, 4}));
    EXPECT_EQ(dst.At(1, 1), 100u);  // source (0, 1)
    EXPECT_EQ(dst.At(2, 1), 0u);    // source (0, 0)
    EXPECT_EQ(dst.At(2, 3), 2u);    // source (2, 0) at the bottom-right
}

TEST(Orientation, MirroredDrawClippedOnTheLeftKeepsItsPlace) {
    const SpriteSet cell = Numbered(4, 1);
    BlendParams params;
    params.orientation = 1;
    Surface dst = Filled(6, 1, 0xFFFFFF);
    // Drawn at x = -2: the mirrored picture is 3 2 1 0, of which "1 0" shows at x = 0, 1.
    EXPECT_EQ(cell.DrawCell(dst, {0, 0}, {-2, 0}, params), (Rect{0, 0, 2, 1}));
    EXPECT_EQ(dst.At(0, 0), 1u);
    EXPECT_EQ(dst.At(1, 0), 0u);
    EXPECT_EQ(dst.At(2, 0), 0xFFFFFFu);
    // The extra clip rectangle clips the same way.
    dst = Filled(6, 1, 0xFFFFFF);
    params.clip = {3, 0, 6, 1};
    EXPECT_EQ(cell.DrawCell(dst, {0, 0}, {1, 0}, params), (Rect{3, 0, 5, 1}));
    EXPECT_EQ(dst.At(3, 0), 1u);
    EXPECT_EQ(dst.At(4, 0), 0u);
    EXPECT_EQ(dst.At(2, 0), 0xFFFFFFu);
}

TEST(Clipping, DrawsOutsideTouchNothing) {
    const SpriteSet cell = Numbered(4, 4);
    Surface dst = Filled(8, 8, 7);
    const BlendParams params;
    for (const Point at : {Point{-4, 0}, Point{8, 0}, Point{0, -4}, Point{0, 8}, Point{-1000000, 5}}) {
        EXPECT_TRUE(cell.DrawCell(dst, {0, 0}, at, params).IsEmpty());
    }
    for (const Pixel p : dst.Storage()) ASSERT_EQ(p, 7u);
    // An extra clip that misses the surface falls back to the surface's own clip.
    BlendParams away;
    away.clip = {100, 100, 200, 200};
    EXPECT_EQ(cell.DrawCell(dst, {0, 0}, {6, 6}, away), (Rect{6, 6, 8, 8}));
}

// The blitter against an independent picture of what it should do: turn the cell
// by q quarter turns, mirror by m, and draw that unclipped picture pixel by pixel
// where it falls inside the clip region. Every orientation, random clips, every rule.
TEST(Orientation, EveryOrientationAndClipMatchesTheTurnedPicture) {
    std::mt19937 gen(11);
    const int32_t cw = 7, ch = 5;
    std::vector<Pixel> colours, masks;
    for (int i = 0; i < cw * ch; ++i) {
        colours.push_back(gen() & 0xFFFFFF);
        masks.push_back(i % 3 == 0 ? 255 : gen() % 256);
    }
    SpriteSet set;
    ASSERT_TRUE(set.CreateBlank({cw, ch}, 2, 2));
    for (int32_t y = 0; y < 2 * ch; ++y) {
        for (int32_t x = 0; x < 2 * cw; ++x) {
            set.colour.At(x, y) = gen() & 0xFFFFFF;
            set.mask.At(x, y) = gen() % 256;
        }
    }
    for (int32_t y = 0; y < ch; ++y) {  // cell (1, 1) holds the picture
        for (int32_t x = 0; x < cw; ++x) {
            set.colour.At(cw + x, ch + y) = colours[static_cast<size_t>(y * cw + x)];
            set.mask.At(cw + x, ch + y) = masks[static_cast<size_t>(y * cw + x)];
        }
    }
    const Surface background = [&] {
        Surface s = Filled(12, 11, 0);
        for (Pixel& p : s.Storage()) p = gen() & 0xFFFFFF;
        return s;
    }();

    for (int trial = 0; trial < 4000; ++trial) {
        BlendParams params;
        params.orientation = trial % 16;
        if (trial % 5 == 1) params.opacity = 0.7;
        if (trial % 5 == 2) params.threshold = 90;
        if (trial % 5 == 3) params.fillColour = 0x10F020;
        if (gen() % 2)
            params.clip = {static_cast<int32_t>(gen() % 14) - 1, static_cast<int32_t>(gen() % 13) - 1,
                           static_cast<int32_t>(gen() % 14) - 1, static_cast<int32_t>(gen() % 13) - 1};
        const Point at{static_cast<int32_t>(gen() % 20) - 8, static_cast<int32_t>(gen() % 20) - 8};

        // The turned and mirrored picture, pw by ph.
        const int q = (params.orientation >> 2) & 3;
        const int m = params.orientation & 3;
        const int32_t pw = q % 2 ? ch : cw;
        const int32_t ph = q % 2 ? cw : ch;
        const auto sourceOf = [&](int32_t x, int32_t y) {
            if (m & 1) x = pw - 1 - x;
            if (m & 2) y = ph - 1 - y;
            switch (q) {
            case 1: return (cw - 1 - y) + x * cw;             // anticlockwise: (w-1-y, x)
            case 2: return (cw - 1 - x) + (ch - 1 - y) * cw;  // half turn
            case 3: return y + (ch - 1 - x) * cw;             // clockwise: (y, h-1-x)
            default: return x + y * cw;
            }
        };
        Rect k = background.Clip().Intersect(params.clip);
        if (k.IsEmpty()) k = background.Clip();
        Surface expected = background;
        for (int32_t y = 0; y < ph; ++y) {
            for (int32_t x = 0; x < pw; ++x) {
                const int32_t dx = at.x + x, dy = at.y + y;
                if (dx < k.left || dx >= k.right || dy < k.top || dy >= k.bottom) continue;
                const size_t i = static_cast<size_t>(sourceOf(x, y));
                Pixel& d = expected.At(dx, dy);
                if (params.opacity >= 0) {
                    d = blend::OpacityRule{params.opacity, params.fillColour}(colours[i], d, masks[i]);
                } else if (params.threshold >= 0 || params.fillColour != kNoFillColour) {
                    d = blend::ThresholdRule{params.threshold, params.fillColour}(colours[i], d, masks[i]);
                } else {
                    d = blend::Plain(colours[i], d, masks[i]);
                }
            }
        }
        const Rect expectedRect = Rect{at.x, at.y, at.x + pw, at.y + ph}.Intersect(k);

        Surface actual = background;
        const Rect covered = set.DrawCell(actual, {1, 1}, at, params);
        if (expectedRect.IsEmpty()) {
            EXPECT_TRUE(covered.IsEmpty());
        } else {
            EXPECT_EQ(covered, expectedRect) << "trial " << trial;
        }
        ASSERT_TRUE(std::equal(actual.Storage().begin(), actual.Storage().end(), expected.Storage().begin()))
            << "trial " << trial << " orientation " << params.orientation;
    }
}

}  // namespace
}  // namespace fizzant
