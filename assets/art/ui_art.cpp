// The dialog and UI pictures: button faces, the control panel background, the
// warning picture, the icon, the gauge pieces, digits, arrows and textures.
#include "assets/art/ArtKit.h"

namespace fizzant::art {

void RegisterUiArt(Registry& reg) { (void)reg; }

}  // namespace fizzant::art
