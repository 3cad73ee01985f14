#pragma once
// Which picture a creature is drawn with: the sprite sheet of the game art,
// its row (the four columns are the animation frames) and the colour it
// flashes in while it waits at the bottom. The board drawing and the manual's
// pictures both take it from here.
#include <cstdint>

#include "engine/HexCell.h"
#include "graphics/SpriteSet.h"

namespace fizzant {

enum class CreatureSheet { None, Enemy, Creature, Friend, Letter };
struct CreatureLook {
    CreatureSheet sheet;
    int32_t row;
    Pixel flash;  // kNoFillColour: never flashes
};

inline constexpr Pixel kEnemyFlash = 0xFF4040;
inline constexpr Pixel kFriendFlash = 0x40FF40;
inline constexpr Pixel kWhiteFlash = 0xFFFFFF;

constexpr CreatureLook LookOf(int32_t code) {
    if (code >= -20 && code <= -15) return {CreatureSheet::Enemy, code + 20, kEnemyFlash};
    switch (code) {
        case -14: return {CreatureSheet::Creature, 0, kEnemyFlash};
        case -13: return {CreatureSheet::Creature, 1, kEnemyFlash};
        case -12: return {CreatureSheet::Creature, 3, kEnemyFlash};
        case -11: return {CreatureSheet::Creature, 4, kEnemyFlash};
        case -10: return {CreatureSheet::Creature, 5, kEnemyFlash};
        case -9: return {CreatureSheet::Creature, 6, kEnemyFlash};
        case -8: return {CreatureSheet::Creature, 7, kEnemyFlash};
        case -7: return {CreatureSheet::Creature, 8, kEnemyFlash};
        case 10: return {CreatureSheet::Friend, 1, kFriendFlash};
        case 11: return {CreatureSheet::Friend, 2, kFriendFlash};
        case 12: return {CreatureSheet::Friend, 3, kFriendFlash};
        case Creature::Flyer: return {CreatureSheet::Creature, 2, kNoFillColour};
        case 19: return {CreatureSheet::Creature, 9, kFriendFlash};
        case Creature::Crown: return {CreatureSheet::Friend, 0, kWhiteFlash};
        default: break;
    }
    if (code >= Creature::FirstLetter && code <= Creature::LastLetter) {
        return {CreatureSheet::Letter, code - Creature::FirstLetter, kWhiteFlash};
    }
    return {CreatureSheet::None, 0, kNoFillColour};
}

}  // namespace fizzant
