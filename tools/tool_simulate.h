#pragma once
// The saved-game side of `fizzant-tool simulate`: continuing a GAME.SAV and
// writing the session back in its format.
#include <string>

namespace fizzant {
class GameSession;
}

namespace fizzant::tool {

// Reads FILE into the session as start-up reads GAME.SAV. False, with a
// one-line reason in `error`, when the game cannot be continued.
bool LoadGameForSimulation(const std::string& file, GameSession& session, std::string& error);
// Writes the session in the GAME.SAV format. False, with a reason, on failure.
bool SaveGameFromSimulation(const std::string& file, const GameSession& session, std::string& error);

}  // namespace fizzant::tool
