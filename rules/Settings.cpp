// The player's settings and the display's modes.
#include "rules/Settings.h"

namespace fizzant {

bool ScalesFullScreen(FullScreenKind kind, DisplayModes missing) {
    switch (kind) {
    case FullScreenKind::Desktop: return true;
    case FullScreenKind::ModeChange: return false;
    case FullScreenKind::Auto: break;
    }
    // One offered mode is enough for Auto to change modes: with only 1024 x 768 missing this is
    // false, and RefusedModes then refuses just that one.
    return missing.Neither();
}

DisplayModes RefusedModes(FullScreenKind kind, DisplayModes missing) {
    return ScalesFullScreen(kind, missing) ? DisplayModes{} : missing;
}

}  // namespace fizzant
