#pragma once
// The small colour mark of a bubble that holds a creature or a crown: set at
// the spot of the bubble's rim where that creature's pictures leave the most
// room, and drawn only on pixels the creature's present picture leaves clear,
// so that it never covers the creature.
#include "graphics/SpriteSet.h"
#include "graphics/Surface.h"

namespace fizzant {

// The creature picture drawn in a bubble: its sheet, cell and mirroring.
struct CreatureCell {
    const SpriteSet* set = nullptr;
    Point cell{0, 0};
    bool mirrored = false;
};

// `marks` is GameArt::creatureBubbles: the small marks in column 2, one row
// per plain colour.
//
// Where the top-left of a mark cell of `marks` goes, relative to the bubble
// square's top-left, for the creature of sheet row `row` (every frame, facing
// either way): a spot on the rim, inside the bubble, that overlaps the
// pictures least (none where there is room).
Point ShellMarkSpot(const SpriteSet& marks, const SpriteSet& creatures, int32_t row);

// Draws row `colourRow` of the marks at `spot` from the square's top-left
// `at`, skipping every pixel the creature's picture covers; the bubble's
// square within the clip (empty when nothing was drawn).
Rect DrawShellMark(const SpriteSet& marks, int32_t colourRow, Point spot, const CreatureCell& creature, Surface& dst,
                   Point at, const Rect& clip);

}  // namespace fizzant
