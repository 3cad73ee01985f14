#pragma once
// Inside the sprite blitter: the per-pixel blend rules (the reference every fast
// path must match bit for bit) and the table of row kernels for the plain rule,
// one per instruction set, of which the best the processor offers is picked once.
#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/SpriteSet.h"

namespace fizzant::blend {

// Plain rule: mask 0 keeps the destination, 255 copies the source, else the mix.
inline Pixel Plain(Pixel s, Pixel d, uint32_t a) {
    if (a == 0) return d;
    if (a == 255) return s;
    return Mix(s, d, a);
}

// Opacity rule: k = a * opacity / 256 in doubles, each channel truncated.
struct OpacityRule {
    double opacity;  // >= 0
    Pixel fill;      // kNoFillColour: the source's colour

    Pixel operator()(Pixel s, Pixel d, uint32_t a) const {
        if (a == 0) return d;
        const double k = a * opacity / 256;
        if (k <= 0.02) return d;
        const Pixel c = fill != kNoFillColour ? fill : s;
        if (k >= 0.98) return c;
        const double keep = 1 - k;
        Pixel out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const double cc = (c >> shift) & 0xFF;
            const double dc = (d >> shift) & 0xFF;
            out |= static_cast<Pixel>(cc * k + dc * keep) << shift;
        }
        return out;
    }
};

// Threshold and colour rule: below t nothing; a given threshold, or mask 255, draws
// at full strength; otherwise the mix with the colour.
struct ThresholdRule {
    int32_t threshold;  // -1 none, else 0..255
    Pixel fill;         // kNoFillColour: the source's colour

    Pixel operator()(Pixel s, Pixel d, uint32_t a) const {
        const int32_t t = threshold >= 0 ? threshold : 1;
        if (static_cast<int32_t>(a) < t) return d;
        const Pixel c = fill != kNoFillColour ? fill : s;
        if (threshold >= 0 || a == 255) return c;
        return Mix(c, d, a);
    }
};

// One row of the plain rule: n destination pixels in a row, left to right, from n
// source pixels and their masks (alpha in bits 0-7 of each word).
using PlainRowFn = void (*)(Pixel* dst, const Pixel* src, const Pixel* mask, int32_t n);

// A block of the plain rule: `rows` rows of n pixels; each next row is dstStep,
// srcPitch and maskPitch pixels further on (dstStep negative for a block drawn
// upside down).
struct PlainBlock {
    Pixel* dst;
    ptrdiff_t dstStep;
    const Pixel* src;
    ptrdiff_t srcPitch;
    const Pixel* mask;
    ptrdiff_t maskPitch;
    int32_t n;
    int32_t rows;
};
using PlainBlockFn = void (*)(const PlainBlock& block);

struct Kernels {
    const char* name;  // "scalar", "sse2", "avx2"
    PlainRowFn plainRow;
    PlainBlockFn plainBlock;  // the same rows, with the destination fetched ahead
};

// The kernels this processor can run, the scalar reference first.
std::span<const Kernels> Available();
// The fastest of them, chosen on first use.
const Kernels& Best();

// The blitter with a given kernel table (BlitSprite uses Best()).
Rect Blit(const Kernels& kernels, Surface& dst, Rect dstRect, Point srcPoint, const Surface& colour,
          const Surface& mask, const BlendParams& params);

}  // namespace fizzant::blend
