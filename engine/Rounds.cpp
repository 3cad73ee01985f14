// Rounds and scoring: the life lost at the bottom, the round's score with its
// time bonus, and the passage to the next round or the end of the game.
#include "engine/GameSession.h"

namespace fizzant {

void GameSession::BottomCheck() {}

int32_t GameSession::RoundScore(bool /*withBonus*/) const { return 0; }

void GameSession::NextRound() {}

void GameSession::EndGame() {}

}  // namespace fizzant
