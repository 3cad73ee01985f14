#pragma once
// The level creation dialog: one level's thirteen play settings as sliders,
// number boxes and check boxes, its name, and a gauge showing how hard the
// level is while the player moves the controls. The control panel opens it
// to add a level (on a copy the player may change) or to view one (every
// change snaps back at once).
#include "rules/LevelRules.h"

struct SDL_Window;

namespace fizzant {

// Runs the dialog modally over the parent window on `rules`. Returns true when
// the player pressed Add; false for Cancel, the close box, or any button in
// view-only mode. The rules always come back with the name as typed and,
// unless view-only, with the controls' values; the caller ignores them after
// Cancel and in view-only mode.
bool RunLevelCreationDialog(SDL_Window* parent, LevelRules& rules, bool viewOnly);

}  // namespace fizzant
