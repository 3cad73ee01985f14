#pragma once
// Settings: everything the player chooses, as one value: the fields PREFS.SAV
// keeps and the options settings.json keeps. The main window owns the one
// copy in use; the control panel is handed a copy and hands one back.
// DisplayModes: what the display offers of the game's two modes, found once
// at start-up.
#include "rules/GameOptions.h"
#include "rules/Preferences.h"

namespace fizzant {

struct Settings {
    Preferences prefs;    // PREFS.SAV
    GameOptions options;  // settings.json
    friend bool operator==(const Settings&, const Settings&) = default;
};

// The game's display modes that the display does not offer.
struct DisplayModes {
    bool mode800Unavailable = false;   // no 800 x 600
    bool mode1024Unavailable = false;  // no 1024 x 768
    bool Neither() const { return mode800Unavailable && mode1024Unavailable; }
    friend bool operator==(const DisplayModes&, const DisplayModes&) = default;
};

// Whether full screen keeps the desktop's own mode and scales the picture:
// Desktop, or Auto on a display that offers neither game mode.
bool ScalesFullScreen(FullScreenKind kind, DisplayModes missing);

// The modes a panel refuses: none where full screen scales the picture,
// since either resolution then fits any display.
DisplayModes RefusedModes(FullScreenKind kind, DisplayModes missing);

}  // namespace fizzant
