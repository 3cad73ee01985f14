#pragma once
// The codes and sizes the level rules and the engine share: what a cell of the
// field holds (its content and its creature), as the rules' random draws make
// them and the engine plays them, and the width of the lines of the panels
// shown over the board (the high-score lines, the round and game-over
// summaries), which the rules, the engine and the screen all measure by.
#include <array>
#include <cstdint>

namespace fizzant {

// Content codes of a cell. 0 .. ColourCount()-1 are the ordinary colours.
namespace Content {
inline constexpr int32_t Wild = 100;     // matches every colour
inline constexpr int32_t Doom = 101;     // never part of a popping group
inline constexpr int32_t Outside = -1;   // not part of the board
inline constexpr int32_t Empty = -2;     // a board cell without a bubble
inline constexpr int32_t Reserved = -3;  // an empty cell claimed by a docking bubble
inline constexpr int32_t Burst = -4;     // moving only: the bubble popped, its creature is left
}  // namespace Content

// Creature codes: 0 none, 10..19 friends (13..17 the letters E X T R A),
// 20 the crown, -20..-7 enemies (the odd ones come back).
namespace Creature {
inline constexpr int32_t None = 0;
inline constexpr int32_t FirstFriend = 10;
inline constexpr int32_t FirstLetter = 13;  // letter index = code - FirstLetter
inline constexpr int32_t LastLetter = 17;
inline constexpr int32_t Flyer = 18;        // the friend that flies up through the board
inline constexpr int32_t Crown = 20;
inline constexpr int32_t FirstEnemy = -20;
}  // namespace Creature

// Every creature the game knows: each does something when it is freed and
// lands, any other code only lands. Tools and the manual list them from here.
inline constexpr std::array<int32_t, 25> kCreatureCodes = {
    10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
    -20, -19, -18, -17, -16, -15, -14, -13, -12, -11, -10, -9, -8, -7,
};

inline constexpr int kPanelWidth = 31;  // characters per line of a panel over the board

}  // namespace fizzant
