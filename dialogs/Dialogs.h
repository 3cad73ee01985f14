#pragma once
// The game's dialogs: the control panel that stands before every game and
// after Esc, the About box, and the warning that a changed level applies only
// to a new game. Each runs modally in a window of its own with its own small
// event loop, and returns when it ends; the game's window holds still
// meanwhile. The logic behind them is in ControlPanel.h, Controls.h and
// Layout.h, usable without a window.
#include <SDL.h>

#include "dialogs/ControlPanel.h"

namespace fizzant {

// Everything the control panel is opened with.
struct ControlPanelRequest {
    PanelSettings settings;    // the main window's values
    bool canContinue = false;  // there is a game to continue
    DisplayModes modes;        // the display modes the start-up test refused
    PanelServices services;    // music, opener and level dialog
    SDL_Window* owner = nullptr;  // the game's window to centre over, if shown
};

// Runs the panel on `ruleList` (changed in place by Add and Delete). When no
// window can be made, the panel counts as Play, so the game still starts.
PanelOutcome RunControlPanel(RuleList& ruleList, const ControlPanelRequest& request);

// "About Fizzant": the icon, the version and two credit lines; its Okay button,
// Esc or the close box end it.
void RunAboutDialog(SDL_Window* owner);

// "Warning": the picture that says the level changes only with a new game; a
// click anywhere on it, Esc or the close box end it.
void RunWarningDialog(SDL_Window* owner);

// The desktop's opener for a file or web address (no shell is involved).
void OpenWithDesktop(const char* target);

}  // namespace fizzant
