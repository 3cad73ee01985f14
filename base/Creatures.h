#pragma once
// The creature table: one row per creature the game knows, with everything
// the game does with it. The engine takes each creature's animation timing,
// what it does when it lands, its sound and whether it comes back; the screen
// takes its picture row; the manual and the tools list the creatures from
// here. A code without a row is no creature: it lands and does nothing, and
// cycles its animation once a second.
//
// To add a creature: give it a code (and a name in base/GameCodes.h), a row
// here, a picture row in the game art, and, when it does something new on
// landing, a Landing kind and its case in the engine's landing.
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/GameCodes.h"
#include "base/Sounds.h"

namespace fizzant {

// How fast a creature's four-frame animation cycles, and how long the few
// that rest between cycles wait, in the board and while moving.
struct CreatureTiming {
    double boardPeriod;   // seconds per cycle in a board cell
    double boardPause;    // seconds of rest between cycles in the board, about; negative: none
    double movingPeriod;  // seconds per cycle while moving (moving creatures never rest)
};

// What a freed creature does when it lands at the bottom.
enum class Landing {
    PushEnergy,      // the fan's energy fills by `amount`
    SlowEnergy,      // the slow-motion energy fills by `amount`
    WildBubbles,     // `amount` wild bubbles arrive
    Letter,          // its letter of the word is collected
    Flies,           // nothing at once: it flies up through the board, popping
    Crown,           // one more crown; the lower rows drop
    PlainBubbles,    // `amount` more bubbles arrive
    DoomBubbles,     // `amount` doom bubbles arrive
    ReversePointer,  // the fan pulls instead of pushing for `amount` seconds
    CullFriends,     // friends in the board are killed, most of them
    DrainEnergy,     // both energies drain away
};

// The sprite sheet of the game art a creature is drawn from; its row there
// holds the four animation frames.
enum class CreatureSheet { None, Enemy, Creature, Friend, Letter };
// The colour it flashes in while it waits at the bottom.
enum class CreatureFlash { None, Enemy, Friend, White };

struct CreatureRow {
    int32_t code;
    const char* name;  // as the manual names it
    bool friendly;     // a friend (letters and the crown too), else an enemy
    CreatureTiming timing;
    Landing landing;
    double amount;  // of the landing, where it has one
    int sound;      // played when it lands (a letter that completes the word: Sound::WordComplete)
    bool returns;   // after its stay at the bottom it comes back in a bubble
    CreatureSheet sheet;
    int32_t pictureRow;
    CreatureFlash flash;
};

namespace creature_table {
using enum Landing;
using S = CreatureSheet;
using F = CreatureFlash;
namespace C = Creature;
constexpr int32_t R(int32_t enemy) { return Creature::Returning(enemy); }
}  // namespace creature_table

// clang-format off
inline constexpr std::array<CreatureRow, 25> kCreatures = [] {
    using namespace creature_table;
    return std::array<CreatureRow, 25>{{
        // code              name               friend  timing: board, pause, moving   landing         amount  sound                 returns sheet   row flash
        {C::PushFriend,      "Green fly",       true,  {0.8, -1.0, 0.8},   PushEnergy,     0.25, Sound::PushFriend,   false, S::Friend,   1, F::Friend},
        {C::SlowFriend,      "Blue fly",        true,  {1.2, -1.0, 1.2},   SlowEnergy,     0.25, Sound::SlowFriend,   false, S::Friend,   2, F::Friend},
        {C::WildFriend,      "Ladybird",        true,  {1.0, -1.0, 1.0},   WildBubbles,    3,    Sound::WildFriend,   false, S::Friend,   3, F::Friend},
        {C::FirstLetter,     "Letter E",        true,  {0.9, -1.0, 0.9},   Letter,         0,    Sound::Letter,       false, S::Letter,   0, F::White},
        {C::FirstLetter + 1, "Letter X",        true,  {0.9, -1.0, 0.9},   Letter,         0,    Sound::Letter,       false, S::Letter,   1, F::White},
        {C::FirstLetter + 2, "Letter T",        true,  {0.9, -1.0, 0.9},   Letter,         0,    Sound::Letter,       false, S::Letter,   2, F::White},
        {C::FirstLetter + 3, "Letter R",        true,  {0.9, -1.0, 0.9},   Letter,         0,    Sound::Letter,       false, S::Letter,   3, F::White},
        {C::LastLetter,      "Letter A",        true,  {0.9, -1.0, 0.9},   Letter,         0,    Sound::Letter,       false, S::Letter,   4, F::White},
        {C::Flyer,           "Egg",             true,  {0.2, -1.0, 0.2},   Flies,          0,    Sound::Flyer,        false, S::Creature, 2, F::None},
        {C::WildShower,      "Butterfly",       true,  {0.8, -1.0, 0.8},   WildBubbles,    10,   Sound::WildShower,   false, S::Creature, 9, F::Friend},
        {C::Crown,           "Crown",           true,  {0.5, -1.0, 0.5},   Crown,          0,    Sound::Crown,        false, S::Friend,   0, F::White},
        {C::SmallSpawner,    "Green frog",      false, {0.8, 9.0, 0.8},    PlainBubbles,   3,    Sound::SmallSpawner, false, S::Enemy,    0, F::Enemy},
        {R(C::SmallSpawner), "Yellow frog",     false, {0.8, 6.0, 0.8},    PlainBubbles,   3,    Sound::SmallSpawner, true,  S::Enemy,    1, F::Enemy},
        {C::Spawner,         "Purple bat",      false, {1.2, -1.0, 0.804}, PlainBubbles,   7,    Sound::Spawner,      false, S::Enemy,    2, F::Enemy},
        {R(C::Spawner),      "Red bat",         false, {0.9, -1.0, 0.603}, PlainBubbles,   7,    Sound::Spawner,      true,  S::Enemy,    3, F::Enemy},
        {C::BigSpawner,      "Brown spider",    false, {0.8, -1.0, 0.536}, PlainBubbles,   12,   Sound::BigSpawner,   false, S::Enemy,    4, F::Enemy},
        {R(C::BigSpawner),   "Green spider",    false, {0.5, -1.0, 0.335}, PlainBubbles,   12,   Sound::BigSpawner,   true,  S::Enemy,    5, F::Enemy},
        {C::DoomBringer,     "Orange cat",      false, {0.8, 5.0, 0.64},   DoomBubbles,    8,    Sound::DoomBringer,  false, S::Creature, 0, F::Enemy},
        {R(C::DoomBringer),  "White cat",       false, {0.8, 3.0, 0.64},   DoomBubbles,    8,    Sound::DoomBringer,  true,  S::Creature, 1, F::Enemy},
        {C::Reverser,        "Brown ape",       false, {1.5, -1.0, 0.9},   ReversePointer, 10.0, Sound::Reverser,     false, S::Creature, 3, F::Enemy},
        {R(C::Reverser),     "Red ape",         false, {1.2, -1.0, 0.72},  ReversePointer, 10.0, Sound::Reverser,     true,  S::Creature, 4, F::Enemy},
        {C::Culler,          "Green crocodile", false, {1.0, -1.0, 0.7},   CullFriends,    0,    Sound::Culler,       false, S::Creature, 5, F::Enemy},
        {R(C::Culler),       "Brown crocodile", false, {0.8, -1.0, 0.56},  CullFriends,    0,    Sound::Culler,       true,  S::Creature, 6, F::Enemy},
        {C::Drainer,         "Green snake",     false, {2.0, -1.0, 1.2},   DrainEnergy,    0,    Sound::Drainer,      false, S::Creature, 7, F::Enemy},
        {R(C::Drainer),      "Yellow snake",    false, {1.5, -1.0, 0.9},   DrainEnergy,    0,    Sound::Drainer,      true,  S::Creature, 8, F::Enemy},
    }};
}();
// clang-format on

// Any code that is not a creature's cycles once a second and never rests.
inline constexpr CreatureTiming kOtherCreatureTiming{1.0, -1.0, 1.0};

namespace creature_table {
inline constexpr int32_t kLowest = -20, kHighest = 20;
// Row index by code, -1 for a code without a row.
inline constexpr std::array<int8_t, kHighest - kLowest + 1> kIndex = [] {
    std::array<int8_t, kHighest - kLowest + 1> index{};
    index.fill(-1);
    for (size_t i = 0; i < kCreatures.size(); ++i) index[kCreatures[i].code - kLowest] = static_cast<int8_t>(i);
    return index;
}();
}  // namespace creature_table

// The row of a creature code; null for a code that is no creature.
constexpr const CreatureRow* FindCreature(int32_t code) {
    using namespace creature_table;
    if (code < kLowest || code > kHighest || kIndex[code - kLowest] < 0) return nullptr;
    return &kCreatures[kIndex[code - kLowest]];
}

constexpr CreatureTiming CreatureAnimationTiming(int32_t code) {
    const CreatureRow* row = FindCreature(code);
    return row != nullptr ? row->timing : kOtherCreatureTiming;
}
constexpr bool IsFriend(int32_t code) {
    const CreatureRow* row = FindCreature(code);
    return row != nullptr && row->friendly;
}
constexpr bool IsEnemy(int32_t code) {
    const CreatureRow* row = FindCreature(code);
    return row != nullptr && !row->friendly;
}
constexpr bool IsReturningEnemy(int32_t code) {
    const CreatureRow* row = FindCreature(code);
    return row != nullptr && row->returns;
}

}  // namespace fizzant
