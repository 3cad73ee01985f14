#pragma once
// The points of a round: four capped count lines and, for a won round, a time
// bonus that shrinks with every regular arrival. RoundScore adds them up.
#include <cstdint>

namespace fizzant {

class GameSession;

struct RoundPoints {
    int32_t popped = 0;   // 20 per popped bubble, up to 100 bubbles
    int32_t dropped = 0;  // 10 per dropped bubble, up to 100
    int32_t friends = 0;  // 100 per friend popped, up to 10
    int32_t enemies = 0;  // 100 per enemy dropped, up to 10
};

RoundPoints CountPoints(const GameSession& session);
// 3000 + trunc(5000 x difficulty) less 15 per regular arrival, never below 0.
int32_t TimeBonusBase(const GameSession& session);
int32_t TimeBonus(const GameSession& session);

// a + b, held within the int32 range (totals from a damaged file may be huge).
int32_t SaturatingAdd(int32_t a, int32_t b);

}  // namespace fizzant
