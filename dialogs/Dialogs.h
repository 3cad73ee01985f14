#pragma once
// The game's dialogs: the control panel that stands before every game and
// after Esc, the level creation dialog, the About box, the warning that a
// changed level applies only to a new game, and the open-file dialog
// (FilePicker.h). Each runs modally in a window of its own, in the one dialog
// loop (DialogHost_local.h), and returns when it ends; the game's window
// holds still meanwhile, but the work set with SetDialogBackground goes on.
// The logic behind them is in ControlPanel.h, LevelDialog.h, Widgets.h and
// Layout.h, usable without a window.
#include <SDL.h>

#include <cstdint>
#include <functional>

#include "dialogs/ControlPanel.h"
#include "rules/LevelRules.h"

namespace fizzant {

// Everything the control panel is opened with.
struct ControlPanelRequest {
    Settings settings;            // a copy of the main window's settings
    bool canContinue = false;     // there is a game to continue
    DisplayModes modes;           // the display modes the start-up test refused
    PanelServices services;       // music, opener and level dialog
    SDL_Window* owner = nullptr;  // the game's window to centre over, if shown
};

// Runs the panel on `ruleList` (changed in place by Add and Delete). When no
// window can be made, the panel counts as Play, so the game still starts.
PanelOutcome RunControlPanel(RuleList& ruleList, const ControlPanelRequest& request);

// "About Fizzant": the icon, the version and two credit lines; its Okay button,
// Esc or the close box end it.
int RunAboutDialog(SDL_Window* owner);  // 1: OK (its button or Enter), 2: Esc or the close box

// "Warning": the picture that says the level changes only with a new game; a
// click anywhere on it, Esc or the close box end it.
void RunWarningDialog(SDL_Window* owner);

// The level creation dialog over `parent` (null: centred on the screen) on
// `rules`. True when the player pressed Add; false for Cancel, Esc, the close
// box, and always in view-only mode. The rules always come back with the name
// as typed and, unless view-only, with the controls' values; the caller
// ignores them unless the result is true.
bool RunLevelCreationDialog(SDL_Window* parent, LevelRules& rules, bool viewOnly);

// The work that goes on while any dialog is open: the music's tick.
struct DialogBackground {
    // Runs on every pass of a dialog's loop with the time in milliseconds and
    // says how long it may wait before it wants to run again.
    std::function<uint32_t(uint32_t nowMs)> tick;
    // The time in milliseconds; SDL's clock when empty.
    std::function<uint32_t()> clock;
};
// Replaces the background work for every dialog opened from here on (and the
// one open now); an empty tick stops it.
void SetDialogBackground(DialogBackground background);
// Runs `work` once, right after the next dialog's first picture is presented:
// what the start leaves until the player has something to look at.
void WhenDialogShown(std::function<void()> work);

// Shows again, at once, a window of the game's that was uncovered while a
// dialog is open over it (called with its window id; the dialog's own are not
// passed): the window manager may take away what covered it at any moment,
// and a window left unpainted until the dialog ends would show whatever was
// there before. The event is also handed back when the dialog ends. Empty:
// nothing is painted meanwhile.
void SetDialogUncovered(std::function<void(uint32_t windowId)> repaint);

// How many times over every dialog window opened from here on is drawn: its
// window that many times its size, each pixel that many pixels wide and high,
// the pointer mapped back. Asked as each window opens; empty (or below 1): 1.
void SetDialogScale(std::function<int32_t()> factor);
// The factor a dialog opened now is drawn at.
int32_t DialogScale();

// How large the dialogs draw their own text, in per cent of its usual size
// (100, 125 or 150; anything else counts as 100): every dialog lays itself
// out from its text, growing with it, while its pictures keep their size. A
// dialog open now takes a change at its next frame.
void SetDialogTextSize(int32_t percent);
int32_t DialogTextSize();

// A warning of our own, drawn at the dialogs' factor: the text wrapped in a
// pale box with an Okay button, which Enter, Esc and the close box work as.
// False when no window could be made.
bool RunMessageDialog(SDL_Window* owner, const char* caption, const char* text);

}  // namespace fizzant
