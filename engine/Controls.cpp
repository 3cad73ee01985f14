// The player's controls: the pointer's push, the boost, slow motion, the two
// energies and the pointer's spin.
#include "engine/GameSession.h"

namespace fizzant {

void GameSession::StepStartControls(bool /*primaryDown*/, bool /*secondaryDown*/) {}

void GameSession::BoostLimitAndSpin(const StepContext& /*t*/) {}

void GameSession::PointerPush(const MovingBubble& /*b*/, Vec2& /*m*/, const StepContext& /*t*/) {}

void GameSession::StepEndEnergies(const StepContext& /*t*/) {}

}  // namespace fizzant
