// Matching, popping and dropping: the group search, the release of board
// bubbles into movers, the support search and the clearing of lower rows.
#include "engine/GameSession.h"

namespace fizzant {

bool GameSession::PopCheck() { return false; }

void GameSession::GroupFill(std::vector<CellCoord>& /*list*/, int32_t /*colour*/) const {}

void GameSession::Release(CellCoord /*cell*/, bool /*popped*/) {}

std::vector<CellCoord> GameSession::FindUnsupported() const { return {}; }

bool GameSession::DropUnsupported() { return false; }

void GameSession::ClearLowerRows(double /*keep*/) {}

}  // namespace fizzant
