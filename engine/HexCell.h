#pragma once
// One cell of the packed field: its content (a bubble, nothing, or not part of
// the board), the creature inside and that creature's animation. The record is
// stored byte for byte in GAME.SAV and carried inside every MovingBubble, so
// its layout is fixed: 48 bytes, little-endian, padding written as zero.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "base/GameCodes.h"

namespace fizzant {

struct HexCell {
    int32_t creature = Creature::None;   // creature code; 0 for none
    int32_t settled = 0;                 // 1: a bubble came to rest here and awaits the pop check
    int32_t redraw = 0;                  // 0 nothing; 1 the bubble changed; 2 only the creature's picture
    uint32_t padding12 = 0;              // written as 0, ignored on reading
    double animPhase = 0.0;              // seconds into the animation cycle; negative while waiting
    double animSpeed = 0.0;              // animation speed factor, 0.9 .. 1.1
    uint8_t facing = 0;                  // 1: the creature faces left; 0: right
    uint8_t padding33[3] = {0, 0, 0};    // written as 0, ignored on reading
    int32_t animFrame = 0;               // animation frame 0..3
    int32_t content = Content::Outside;  // content code
    uint32_t padding44 = 0;              // written as 0, ignored on reading

    // A fresh cell: content and creature (none for wild and doom bubbles),
    // redraw 1, a random animation speed and, for a creature that turns
    // toward its motion, a random facing. One or two draws from SharedRandom().
    void Init(int32_t newContent, int32_t newCreature);

    bool HasBubble() const { return content >= 0; }  // a colour, Wild or Doom
    bool Faces() const { return CreatureFaces(creature); }

    // A creature that is not a letter or the crown turns toward its motion.
    static constexpr bool CreatureFaces(int32_t code) {
        return code != Creature::None && !(code >= Creature::FirstLetter && code <= Creature::LastLetter) &&
               code != Creature::Crown;
    }
};

// The saved layout, byte for byte (the save files are little-endian).
static_assert(std::endian::native == std::endian::little);
static_assert(std::is_standard_layout_v<HexCell> && std::is_trivially_copyable_v<HexCell>);
static_assert(sizeof(HexCell) == 48);
static_assert(offsetof(HexCell, creature) == 0);
static_assert(offsetof(HexCell, settled) == 4);
static_assert(offsetof(HexCell, redraw) == 8);
static_assert(offsetof(HexCell, padding12) == 12);
static_assert(offsetof(HexCell, animPhase) == 16);
static_assert(offsetof(HexCell, animSpeed) == 24);
static_assert(offsetof(HexCell, facing) == 32);
static_assert(offsetof(HexCell, padding33) == 33);
static_assert(offsetof(HexCell, animFrame) == 36);
static_assert(offsetof(HexCell, content) == 40);
static_assert(offsetof(HexCell, padding44) == 44);

}  // namespace fizzant
