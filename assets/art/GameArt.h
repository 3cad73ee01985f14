#pragma once
// The game screen's pictures, one registration function per file (game_*.cpp).
#include "assets/art/ArtKit.h"

namespace fizzant::art {

void RegisterPauseArt(Registry& reg);  // game_pause.cpp

}  // namespace fizzant::art
