#pragma once
// The engine's version: it names the rules of play, step by step. Two builds
// with the same version play the same seed, level and inputs into the same
// game, so a recorded game replays only under the version it was made with.
// Raise it with every change that alters how a game goes on.
#include <cstdint>

namespace fizzant {

inline constexpr uint32_t kEngineVersion = 1;

}  // namespace fizzant
