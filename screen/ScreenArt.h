#pragma once
// The game screen's pictures: every sprite set and texture it draws with, in
// both graphics size indices where the art has two.
#include <array>

#include "graphics/SpriteSet.h"
#include "graphics/Surface.h"

namespace fizzant {

struct ScreenArt {
    // Pairs: [0] low resolution, [1] high resolution.
    std::array<SpriteSet, 2> bubbleSprites;     // 7 x 14: bubble, dark, shell, four burst frames; a row per kind
    std::array<SpriteSet, 2> enemySprites;      // 4 x 6
    std::array<SpriteSet, 2> friendSprites;     // 4 x 6: crown, green fly, blue fly, ladybird
    std::array<SpriteSet, 2> fanSprites;        // 4 x 3: twelve frames of a quarter turn
    std::array<SpriteSet, 2> letterSprites;     // 4 x 5: E X T R A
    std::array<SpriteSet, 2> panelIconSprites;  // 5 x 3: fan and crown; letters; dots
    std::array<SpriteSet, 2> creatureSprites;   // 4 x 10
    SpriteSet birdSprites;                      // 2 x 1 of 80 x 40: column = graphics size index
    SpriteSet pauseSprite;                      // 300 x 60 "Game Paused"
    Surface helpCard;                           // 640 x 550
    Surface levelNames;                         // 120 x 360: six 60-pixel bands
    std::array<Surface, 3> powerTextures;       // green, blue-green, red (warning)
    std::array<Surface, 7> backdropTextures;    // behind the board and the panel
    std::array<Surface, 6> playfieldTextures;   // the board area

    // Loads everything from the built-in bitmaps. A picture that is missing
    // stays empty (with a diagnostic on stderr) and draws nothing.
    void Load();
};

// Draws a cell of a sprite set, or nothing when the set is empty or does not
// hold that cell; the drawn rectangle.
Rect DrawSpriteCell(const SpriteSet& set, Surface& dst, Point cell, Point at, const BlendParams& params);

}  // namespace fizzant
