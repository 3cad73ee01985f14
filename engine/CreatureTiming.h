#pragma once
// How fast each creature's four-frame animation cycles, and how long the few
// that rest between cycles wait, in the board and while moving.
#include <cstdint>

namespace fizzant {

struct CreatureTiming {
    double boardPeriod;   // seconds per cycle in a board cell
    double boardPause;    // seconds of rest between cycles in the board, about; negative: none
    double movingPeriod;  // seconds per cycle while moving (moving creatures never rest)
};

// The timing of a creature code; any code without its own entry cycles once a second.
CreatureTiming CreatureAnimationTiming(int32_t creature);

}  // namespace fizzant
