#pragma once
// The game screen's pictures, one registration function per file (game_*.cpp),
// and the drawings that several pictures share (the help card and the panel
// icons show bubbles and creatures too).
#include "assets/art/ArtKit.h"

namespace fizzant::art {

void RegisterBubbleArt(Registry& reg);  // game_bubbles.cpp
void RegisterPauseArt(Registry& reg);   // game_pause.cpp
void RegisterEnemyArt(Registry& reg);   // game_enemies.cpp

// A bubble of kind 0 to 13 (12 wild, 13 doom) with a round alpha edge.
Canvas BubbleCanvas(int kind, int size);

}  // namespace fizzant::art
