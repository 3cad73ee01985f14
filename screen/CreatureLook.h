#pragma once
// Which picture a creature is drawn with: the sprite sheet of the game art,
// its row (the four columns are the animation frames) and the colour it
// flashes in while it waits at the bottom, from its row of the creature
// table. The board drawing and the manual's pictures both take it from here.
#include <cstdint>

#include "base/Creatures.h"
#include "graphics/SpriteSet.h"

namespace fizzant {

struct CreatureLook {
    CreatureSheet sheet;
    int32_t row;
    Pixel flash;  // kNoFillColour: never flashes
};

inline constexpr Pixel kEnemyFlash = 0xFF4040;
inline constexpr Pixel kFriendFlash = 0x40FF40;
inline constexpr Pixel kWhiteFlash = 0xFFFFFF;

constexpr Pixel FlashColour(CreatureFlash flash) {
    switch (flash) {
    case CreatureFlash::Enemy: return kEnemyFlash;
    case CreatureFlash::Friend: return kFriendFlash;
    case CreatureFlash::White: return kWhiteFlash;
    case CreatureFlash::None: break;
    }
    return kNoFillColour;
}

// Its row of the creature table; a code that is no creature is not drawn.
constexpr CreatureLook LookOf(int32_t code) {
    const CreatureRow* row = FindCreature(code);
    if (row == nullptr) return {CreatureSheet::None, 0, kNoFillColour};
    return {row->sheet, row->pictureRow, FlashColour(row->flash)};
}

}  // namespace fizzant
