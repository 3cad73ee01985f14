// GAME.SAV for `simulate`. The saved-game reader and writer are not part of
// the engine yet; until they are, both calls say so and the command exits 2.
#include "tools/tool_simulate.h"

namespace fizzant::tool {

bool LoadGameForSimulation(const std::string&, GameSession&, std::string& error) {
    error = "--load: reading GAME.SAV is not supported yet";
    return false;
}

bool SaveGameFromSimulation(const std::string&, const GameSession&, std::string& error) {
    error = "--save: writing GAME.SAV is not supported yet";
    return false;
}

}  // namespace fizzant::tool
