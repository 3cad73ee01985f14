// The dialog and UI pictures: button faces, the control panel background, the
// warning picture, the icon, the gauge pieces, digits, arrows and textures.
#include "assets/art/UiArt.h"

namespace fizzant::art {

void RegisterUiArt(Registry& reg) {
    RegisterUiButtons(reg);
    RegisterUiDigits(reg);
    RegisterUiPanel(reg);
    RegisterUiLevelDialog(reg);
    RegisterUiNotices(reg);
}

}  // namespace fizzant::art
