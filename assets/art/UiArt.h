#pragma once
// The dialog and UI pictures, one registration function per file (ui_*.cpp).
#include "assets/art/ArtKit.h"

namespace fizzant::art {

void RegisterUiButtons(Registry& reg);      // ui_buttons.cpp: the BUT80_/BUT130_ faces, arrows 168 to 171
void RegisterUiDigits(Registry& reg);       // ui_digits.cpp: the digit strip 174
void RegisterUiPanel(Registry& reg);        // ui_panel.cpp: the control panel background 263
void RegisterUiLevelDialog(Registry& reg);  // ui_level.cpp: texture 245, gauge pieces 250 / 249
void RegisterUiNotices(Registry& reg);      // ui_notices.cpp: the warning picture, the program icon 128

}  // namespace fizzant::art
