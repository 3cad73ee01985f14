// Gathers the game screen's pictures.
#include "assets/art/GameArt.h"

namespace fizzant::art {

void RegisterGameArt(Registry& reg) {
    RegisterBubbleArt(reg);
    RegisterEnemyArt(reg);
    RegisterPauseArt(reg);
}

}  // namespace fizzant::art
