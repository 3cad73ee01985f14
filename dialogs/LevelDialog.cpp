#include "dialogs/LevelDialog.h"

namespace fizzant {

// Not built yet: the dialog closes at once as if cancelled.
bool RunLevelCreationDialog(SDL_Window* /*parent*/, LevelRules& /*rules*/, bool /*viewOnly*/) { return false; }

}  // namespace fizzant
