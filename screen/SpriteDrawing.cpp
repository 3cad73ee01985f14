/*
 * Checks a cell against its sheet before the set draws it.
 */
#include "screen/SpriteDrawing.h"

namespace fizzant {

Rect DrawSpriteCell(const SpriteSet& set, Surface& dst, Point cell, Point at, const BlendParams& params) {
    const int32_t w = set.cellWidth;
    const int32_t h = set.cellHeight;
    // With 40-pixel cells and a 280-pixel sheet, column 6 passes (280) and column 7 fails (320).
    const bool inside = w > 0 && h > 0 && cell.x >= 0 && cell.y >= 0 && (cell.x + 1) * w <= set.colour.Width() &&
                        (cell.y + 1) * h <= set.colour.Height() && set.mask.Width() >= set.colour.Width() &&
                        set.mask.Height() >= set.colour.Height();
    if (!inside || !dst.HasStorage()) return {};
    return set.DrawCell(dst, cell, at, params);
}

}  // namespace fizzant
