#pragma once
// Drawing a sprite cell only when the set holds it, so that a picture missing
// from the build, or a sheet smaller than its catalogue entry, draws nothing
// instead of reading outside the sheet.
#include "graphics/SpriteSet.h"
#include "graphics/Surface.h"

namespace fizzant {

// Draws cell (column, row) of the set with its top-left at `at`; the drawn
// rectangle, empty when the set is empty or does not hold that cell.
Rect DrawSpriteCell(const SpriteSet& set, Surface& dst, Point cell, Point at, const BlendParams& params);

}  // namespace fizzant
