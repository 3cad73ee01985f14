// GAME.SAV for `simulate`: --load continues a saved game as start-up reads
// it (without keeping a .bak of the tool's input), --save writes the session
// as the game writes it at exit.
#include "tools/tool_simulate.h"

#include "engine/GameSave.h"
#include "engine/GameSession.h"

namespace fizzant::tool {

bool LoadGameForSimulation(const std::string& file, GameSession& session, std::string& error) {
    FileLoad result;
    std::string problem;
    const auto bytes = ReadFileBytes(file, result, kMaxGameFileBytes, &problem);
    if (bytes) result = ReadGameSave(session, *bytes, &problem);
    if (result != FileLoad::Read) {
        error = file + ": no game to continue (" + (problem.empty() ? FileLoadName(result) : problem) + ")";
        return false;
    }
    if (session.IsGameLost()) {
        error = file + ": no game to continue (the saved game is lost)";
        return false;
    }
    return true;
}

bool SaveGameFromSimulation(const std::string& file, const GameSession& session, std::string& error) {
    return SaveGameSave(session, file, &error);
}

}  // namespace fizzant::tool
