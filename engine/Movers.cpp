// Moving bubbles: arrivals, the forces, the collision-limited move, the
// docking approach, crowd spreading and the main pass of the step.
#include <algorithm>

#include "engine/GameSession.h"

namespace fizzant {

std::optional<Vec2> GameSession::FindArrivalPlace() { return std::nullopt; }

ForceResult GameSession::BoardPull(Vec2 /*p*/) const { return {}; }

ForceResult GameSession::CrowdForce(const MovingBubble& /*b*/) const { return {}; }

MoveResult GameSession::Move(const MovingBubble& /*b*/, Vec2 /*m*/) const { return {}; }

Vec2 GameSession::Sweep(const MovingBubble& /*b*/, Vec2 /*d*/, double /*limit*/, int& /*flags*/) const { return {}; }

Vec2 GameSession::PushOut(Vec2 p) const { return p; }

void GameSession::DockingApproach(const StepContext& /*t*/) {}

void GameSession::CrowdSpreading(const StepContext& /*t*/) {}

void GameSession::MainPass(const StepContext& /*t*/) {}

void GameSession::RemoveDead() {
    std::erase_if(movers, [](const MovingBubble& b) { return b.state == MoverState::Dead; });
}

void GameSession::Arrivals(double /*dt*/) {}

}  // namespace fizzant
