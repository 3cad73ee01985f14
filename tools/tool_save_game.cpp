// GAME.SAV for fizzant-tool inspect and resave.
#include <iostream>

#include "engine/GameSave.h"
#include "engine/GameSession.h"
#include "tools/save_kinds.h"
#include "tools/tool.h"
#include "tools/tool_json.h"

namespace fizzant::tool {
namespace {

using Json = nlohmann::ordered_json;

// GAME.SAV's object: the session's values after the kind and whether it goes on.
constexpr std::string_view kGameKeys[] = {
    "kind",       "continuable", "state",        "crownsCollected", "lives",          "round",       "ruleIndex",
    "totalScore", "poppedCount", "droppedCount", "friendsPopped",   "enemiesDropped", "arrivals",    "pushEnergy",
    "slowEnergy", "owedPlain",   "owedWild",     "owedDoom",        "arrivalClock",   "reverseTime", "letterMarks",
    "board",      "movers",      "respawnQueue", "rules",
};
constexpr std::string_view kGameMoverKeys[] = {
    "x", "y", "state", "content", "creature", "targetCol", "targetRow", "timer",
};

}  // namespace

// FindSaveKind passes the first 32-bit value of the file here to choose the handler.
bool AcceptsGameTag(uint32_t tag) { return tag == kGameSaveTag; }

FileLoad InspectGame(std::span<const uint8_t> bytes, std::string& problem) {
    GameSession s;  // as constructed at start-up
    // There is no early return on a bad result: the session is printed with whatever it holds, and
    // the caller reports the problem.
    const FileLoad result = ReadGameSave(s, bytes, &problem);
    // These two are passed as extras because neither is a value of the session. A game can go on
    // only if the file was read whole and the game is not lost.
    Json doc = SessionJson(s, {kGameKeys, kGameMoverKeys},
                           {{"kind", "game"}, {"continuable", result == FileLoad::Read && !s.IsGameLost()}});
    if (result != FileLoad::Read) doc["damaged"] = true;
    std::cout << doc.dump(2) << "\n";
    return result;
}

std::vector<uint8_t> ResaveGame(std::span<const uint8_t> bytes, FileLoad& result, std::string& problem) {
    GameSession s;
    // The result goes back by reference while the bytes are returned either way, so Resave can
    // back up a damaged input before writing them.
    result = ReadGameSave(s, bytes, &problem);
    return WriteGameSave(s);
}

}  // namespace fizzant::tool
