// The sprite blitter: clipping, the eight orientations and the choice of blend
// rule, then a walk over the visible source block. Rows that land left to right
// in the destination (no left-right mirror after turning) go to a row kernel; the
// plain rule's kernel is the vector path the processor offers.
#include "graphics/SpriteSet.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "graphics/Blend_local.h"

namespace fizzant {
namespace blend {
namespace {

// One source row onto destination pixels `step` apart.
template <class Rule>
void Walk(Pixel* dst, ptrdiff_t step, const Pixel* src, const Pixel* mask, int32_t n, const Rule& rule) {
    for (int32_t i = 0; i < n; ++i, dst += step) *dst = rule(src[i], *dst, mask[i] & 0xFF);
}

template <class Rule>
void Contiguous(Pixel* dst, const Pixel* src, const Pixel* mask, int32_t n, const Rule& rule) {
    for (int32_t i = 0; i < n; ++i) dst[i] = rule(src[i], dst[i], mask[i] & 0xFF);
}

struct PlainRule {
    Pixel operator()(Pixel s, Pixel d, uint32_t a) const { return Plain(s, d, a); }
};

bool BlockInside(const Surface& s, int64_t x, int64_t y, int64_t w, int64_t h) {
    return x >= 0 && y >= 0 && x + w <= s.StorageWidth() && y + h <= s.StorageHeight();
}

}  // namespace

Rect Blit(const Kernels& kernels, Surface& dst, Rect dstRect, Point srcPoint, const Surface& colour,
          const Surface& mask, const BlendParams& params) {
    // 1. The clip region: the destination's clip, narrowed by the extra clip if they meet.
    Rect k = dst.Clip().Intersect(params.clip);
    if (k.IsEmpty()) k = dst.Clip();

    // 2. Quarter turns become a transposition and mirror bits.
    const int32_t m = params.orientation & 3;
    const int32_t q = (params.orientation >> 2) & 3;
    static constexpr int32_t kMirrorFlip[4] = {0, 2, 3, 1};
    const bool transposed = (q & 1) != 0;
    const int32_t e = m ^ kMirrorFlip[q];
    const bool mirrorX = (e & 1) != 0;
    const bool mirrorY = (e & 2) != 0;

    // 3. Clip the turned extent and move the source origin so that the visible part keeps its place.
    const int64_t l = dstRect.left;
    const int64_t t = dstRect.top;
    const int64_t w = dstRect.Width();
    const int64_t h = dstRect.Height();
    const int64_t extentX = transposed ? h : w;
    const int64_t extentY = transposed ? w : h;
    const int64_t rl = std::max<int64_t>(l, k.left);
    const int64_t rt = std::max<int64_t>(t, k.top);
    const int64_t rr = std::min<int64_t>(l + extentX, k.right);
    const int64_t rb = std::min<int64_t>(t + extentY, k.bottom);
    if (rr <= rl || rb <= rt) return {};
    const Rect r{static_cast<int32_t>(rl), static_cast<int32_t>(rt), static_cast<int32_t>(rr),
                 static_cast<int32_t>(rb)};

    int64_t sx = srcPoint.x;
    int64_t sy = srcPoint.y;
    int64_t blockW = 0;  // source pixels per row
    int64_t blockH = 0;  // source rows
    if (!transposed) {
        if (rl > l && !mirrorX) sx += rl - l;
        if (rt > t && !mirrorY) sy += rt - t;
        if (mirrorX) sx += (l + w) - rr;
        if (mirrorY) sy += (t + h) - rb;
        blockW = rr - rl;
        blockH = rb - rt;
    } else {
        if (rl > l && !mirrorX) sy += rl - l;
        if (rt > t && !mirrorY) sx += rt - t;
        if (mirrorX) sy += (l + h) - rr;
        if (mirrorY) sx += (t + w) - rb;
        blockW = rb - rt;
        blockH = rr - rl;
    }
    const bool inside = BlockInside(colour, sx, sy, blockW, blockH) && BlockInside(mask, sx, sy, blockW, blockH);
    assert(inside && "DrawCell: the cell and source point must lie inside the sprite sheet");
    if (!inside) return {};

    // 4. Where source pixel (0, 0) lands, and the steps for the next column and the next row.
    const ptrdiff_t pitch = dst.Pitch();
    Pixel* origin = dst.Row(mirrorY ? r.bottom - 1 : r.top) + (mirrorX ? r.right - 1 : r.left);
    const ptrdiff_t stepX = mirrorX ? -1 : 1;
    const ptrdiff_t stepY = mirrorY ? -pitch : pitch;
    const ptrdiff_t columnStep = transposed ? stepY : stepX;
    const ptrdiff_t rowStep = transposed ? stepX : stepY;
    const int32_t n = static_cast<int32_t>(blockW);

    // 5. The first blend rule that applies.
    const auto run = [&](const auto& rule, auto contiguousRow) {
        for (int64_t j = 0; j < blockH; ++j) {
            const Pixel* s = colour.Row(static_cast<int32_t>(sy + j)) + sx;
            const Pixel* a = mask.Row(static_cast<int32_t>(sy + j)) + sx;
            Pixel* d = origin + j * rowStep;
            if (columnStep == 1) {
                contiguousRow(d, s, a, n);
            } else {
                Walk(d, columnStep, s, a, n, rule);
            }
        }
    };
    if (params.opacity >= 0) {
        const OpacityRule rule{params.opacity, params.fillColour};
        run(rule, [&](Pixel* d, const Pixel* s, const Pixel* a, int32_t count) { Contiguous(d, s, a, count, rule); });
    } else if (params.threshold >= 0 || params.fillColour != kNoFillColour) {
        const ThresholdRule rule{params.threshold, params.fillColour};
        run(rule, [&](Pixel* d, const Pixel* s, const Pixel* a, int32_t count) { Contiguous(d, s, a, count, rule); });
    } else if (columnStep == 1) {
        kernels.plainBlock({origin, rowStep, colour.Row(static_cast<int32_t>(sy)) + sx, colour.Pitch(),
                            mask.Row(static_cast<int32_t>(sy)) + sx, mask.Pitch(), n, static_cast<int32_t>(blockH)});
    } else {
        run(PlainRule{}, kernels.plainRow);
    }
    // 6. The changed area.
    return r;
}

}  // namespace blend

Rect BlitSprite(Surface& dst, Rect dstRect, Point srcPoint, const Surface& colour, const Surface& mask,
                const BlendParams& params) {
    return blend::Blit(blend::Best(), dst, dstRect, srcPoint, colour, mask, params);
}

BitmapError SpriteSet::Load(std::span<const uint8_t> colourFile, std::span<const uint8_t> maskFile, Size cell) {
    cellWidth = cell.width;
    cellHeight = cell.height;
    hasMask = true;
    BitmapError error = colour.LoadBitmap(colourFile);
    if (error != BitmapError::None) return error;
    error = mask.LoadBitmap(maskFile);
    if (error != BitmapError::None) return error;
    mask.MaskFromBlue();
    return BitmapError::None;
}

bool SpriteSet::CreateBlank(Size cell, int32_t cols, int32_t rows) {
    assert(cell.width >= 0 && cell.height >= 0 && cols >= 0 && rows >= 0);
    cellWidth = cell.width;
    cellHeight = cell.height;
    const bool ok =
        colour.Resize(cols * cell.width, rows * cell.height) && mask.Resize(cols * cell.width, rows * cell.height);
    hasMask = true;
    return ok;
}

Rect SpriteSet::DrawCell(Surface& dst, Point cell, Point at, const BlendParams& params) const {
    assert((hasMask || cellWidth == 0) && "DrawCell: the sprite set was never loaded");
    const Rect d{at.x, at.y, at.x + cellWidth, at.y + cellHeight};
    return BlitSprite(dst, d, {cell.x * cellWidth, cell.y * cellHeight}, colour, mask, params);
}

}  // namespace fizzant
