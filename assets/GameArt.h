#pragma once
// GameArt: all the art of the game screen, built once from the bitmaps built
// into the program, in this order: the bubble sheets (both scales), the sprite
// sets loaded from colour and mask bitmaps, the plain surfaces, the font's
// glyphs. Paired sets are arrays indexed by the graphics size index (0 for
// the 32-pixel bubbles of 800 by 600, 1 for the 40-pixel bubbles of 1024 by 768).
#include <array>

#include "assets/Catalogue.h"
#include "graphics/SpriteSet.h"
#include "graphics/Surface.h"

namespace fizzant {

// How the bubble sheets are built: whose colours, and whether every plain
// colour carries its mark.
struct BubbleLook {
    BubblePalette palette = BubblePalette::Designed;
    bool colourMarks = false;
    bool operator==(const BubbleLook&) const = default;
};

struct GameArt {
    std::array<SpriteSet, 2> bubbleSprites;  // 7 by 14: bubble, darkened, glass shell, 4 burst frames
    // With the colour marks, 3 by 12: each plain colour's bubble and blink
    // without the mark (under a creature), and its small mark; else empty.
    std::array<SpriteSet, 2> creatureBubbles;
    std::array<SpriteSet, 2> enemySprites;                          // 4 by 6
    std::array<SpriteSet, 2> friendSprites;                         // 4 by 6, rows 4 and 5 empty
    std::array<SpriteSet, 2> fanSprites;                            // 4 by 3, 12 frames of 7.5 degrees
    std::array<SpriteSet, 2> letterSprites;                         // 4 by 5
    std::array<SpriteSet, 2> panelIconSprites;                      // 5 by 3
    std::array<SpriteSet, 2> creatureSprites;                       // 4 by 10
    SpriteSet birdSprites;                                          // 2 by 1, column = graphics size index
    SpriteSet pauseSprite;                                          // 1 by 1, 300 by 60
    Surface helpCard;                                               // 640 by 550
    Surface levelNames;                                             // 120 by 360, six 60-pixel bands
    std::array<Surface, kPowerTextureCount> powerTextures;          // green, blue-green, red
    std::array<Surface, kBackdropTextureCount> backdropTextures;    // behind the board and panel
    std::array<Surface, kPlayfieldTextureCount> playfieldTextures;  // the board area
    SpriteSet fontGlyphs;                                           // 10 by 10 cells of 36 by 36

    // Builds everything in construction order. False when any bitmap is missing or
    // cannot be decoded (each failure prints a one-line diagnostic); the rest still loads.
    // look: the bubbles' colours and marks (see BuildBubbleSprites).
    bool Load(BubbleLook look = {});
    // Builds both bubble sheets again in another look.
    bool BuildBubbles(BubbleLook look);

    // The sprite set of the catalogue's id and element (gsi 0 or 1, ignored for a
    // single set); nullptr for the gauge pieces, which the gauge control loads itself.
    SpriteSet* Find(SpriteSetId id, int gsi);
    Surface& Find(SurfaceId id, int index);
};

// Builds one version of the bubble sheet: the pop sheet as the colour background,
// the strip in columns 0, 1 (darkened by 0.85) and 2, the mask row in every row,
// then MaskFromBlue; strip and pop sheet of the look's palette. With colour
// marks, each plain colour's mark is laid over its bubble (before the
// darkening, so the blink shows it too) and over its burst frames; the glass
// shell, the wild and the doom bubble stay as they are. `creatureBubbles`,
// if given, gets what a bubble that holds a creature shows instead (see
// GameArt; empty without marks). False if a bitmap is missing.
bool BuildBubbleSprites(SpriteSet& sheet, const BubbleSheetEntry& entry, BubbleLook look = {},
                        SpriteSet* creatureBubbles = nullptr);

}  // namespace fizzant
