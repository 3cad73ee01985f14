#pragma once
// The codes and sizes the level rules and the engine share: what a cell of the
// field holds (its content and its creature), as the rules' random draws make
// them and the engine plays them, and the width of the lines of the panels
// shown over the board (the high-score lines, the round and game-over
// summaries), which the rules, the engine and the screen all measure by.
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
// 20 the crown, -20..-7 enemies (the odd ones come back: each is the enemy
// one code lower that returns). What each does is its row of the creature
// table (base/Creatures.h).
namespace Creature {
inline constexpr int32_t None = 0;
inline constexpr int32_t FirstFriend = 10;
inline constexpr int32_t PushFriend = 10;   // fills the fan's energy
inline constexpr int32_t SlowFriend = 11;   // fills the slow-motion energy
inline constexpr int32_t WildFriend = 12;   // sends three wild bubbles
inline constexpr int32_t FirstLetter = 13;  // letter index = code - FirstLetter
inline constexpr int32_t LastLetter = 17;
inline constexpr int32_t Flyer = 18;       // the friend that flies up through the board
inline constexpr int32_t WildShower = 19;  // sends ten wild bubbles
inline constexpr int32_t Crown = 20;
inline constexpr int32_t FirstEnemy = -20;
inline constexpr int32_t SmallSpawner = -20;  // three more bubbles
inline constexpr int32_t Spawner = -18;       // seven more bubbles
inline constexpr int32_t BigSpawner = -16;    // twelve more bubbles
inline constexpr int32_t DoomBringer = -14;   // eight doom bubbles
inline constexpr int32_t Reverser = -12;      // turns the fan round
inline constexpr int32_t Culler = -10;        // kills friends in the board
inline constexpr int32_t Drainer = -8;        // drains both energies
// The returning kind of an enemy: the code one higher.
constexpr int32_t Returning(int32_t enemy) { return enemy + 1; }
}  // namespace Creature

inline constexpr int kPanelWidth = 31;  // characters per line of a panel over the board

}  // namespace fizzant
