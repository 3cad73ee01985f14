// Gathers the game screen's pictures.
#include "assets/art/GamePictures.h"

namespace fizzant::art {

// Passes one registry to ten register functions in turn; a new group of pictures needs its own
// call added here.
void RegisterGameArt(Registry& reg) {
    RegisterBubbleArt(reg);
    RegisterEnemyArt(reg);
    RegisterFriendArt(reg);
    RegisterCreatureArt(reg);
    RegisterFanArt(reg);
    RegisterPanelArt(reg);
    RegisterFontArt(reg);
    RegisterTextureArt(reg);
    RegisterHelpArt(reg);
    RegisterPauseArt(reg);
}

}  // namespace fizzant::art
