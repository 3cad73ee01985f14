// Creatures: what a freed creature does when it lands and while it stays at
// the bottom, the letters, the returning enemies and the creature animation.
#include "engine/GameSession.h"

namespace fizzant {

void GameSession::LandingTest(MovingBubble& /*b*/) {}

void GameSession::LandedBehaviour(MovingBubble& /*b*/) {}

void GameSession::EndLanded(MovingBubble& b) { b.SetState(MoverState::Dead); }

bool GameSession::CollectLetter(int32_t /*index*/) { return false; }

bool GameSession::CullFriends() { return false; }

void GameSession::AnimateCreatures(double /*dt*/) {}

void GameSession::Animate(HexCell& /*cell*/, double /*period*/, double /*pause*/, double /*dt*/) {}

}  // namespace fizzant
