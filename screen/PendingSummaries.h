#pragma once
// Stand-in for the session's panel texts until they land in the engine.
#include <string>
#include <vector>

namespace fizzant {
class GameSession;
bool BuildPanelLines(const GameSession& session, std::vector<std::string>& lines);
void BuildScoresOverlayLines(const GameSession& session, std::vector<std::string>& lines);
}  // namespace fizzant
