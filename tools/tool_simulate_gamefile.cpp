// GAME.SAV for `simulate`: the saved game read as start-up reads it (without
// keeping a .bak of a damaged file: the tool changes no file it reads), and
// the session written back in the same format.
#include "engine/GameSave.h"
#include "rules/SaveFile.h"
#include "tools/tool_simulate.h"

namespace fizzant::tool {

bool LoadGameForSimulation(const std::string& file, GameSession& session, std::string& error) {
    FileLoad result;
    const auto bytes = ReadFileBytes(file, result);
    if (!bytes) {
        error = "cannot read " + file + " (" + FileLoadName(result) + ")";
        return false;
    }
    std::string problem;
    result = ReadGameSave(session, *bytes, &problem);
    if (result != FileLoad::Read) {
        error = file + " is not a game to continue (" + FileLoadName(result) + (problem.empty() ? "" : ": " + problem) + ")";
        return false;
    }
    if (session.IsGameLost()) {
        error = file + " holds a lost game, which cannot be continued";
        return false;
    }
    return true;
}

bool SaveGameFromSimulation(const std::string& file, const GameSession& session, std::string& error) {
    if (SaveGameSave(session, file, &error)) return true;
    error = "cannot write " + file + ": " + error;
    return false;
}

}  // namespace fizzant::tool
