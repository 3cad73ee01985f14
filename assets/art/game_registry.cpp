// Gathers the game screen's pictures.
#include "assets/art/GameArt.h"

namespace fizzant::art {

void RegisterGameArt(Registry& reg) {
    RegisterPauseArt(reg);
}

}  // namespace fizzant::art
