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

Json BoardJson(const GameSession& s) {
    Json cells = Json::array();
    CellCoord c{1, 1};
    do {
        const HexCell& cell = s.CellAt(c);
        cells.push_back({{"col", c.col}, {"row", c.row}, {"content", cell.content}, {"creature", cell.creature},
                         {"settled", cell.settled}});
    } while (s.NextCell(c));
    return cells;
}

Json MoversJson(const GameSession& s) {
    Json list = Json::array();
    for (const MovingBubble& b : s.movers) {
        list.push_back({{"x", b.pos.x},
                        {"y", b.pos.y},
                        {"state", static_cast<int32_t>(b.state)},
                        {"content", b.cell.content},
                        {"creature", b.cell.creature},
                        {"targetCol", b.target.col},
                        {"targetRow", b.target.row},
                        {"timer", b.timer}});
    }
    return list;
}

int InspectGame(std::span<const uint8_t> bytes) {
    GameSession s;  // as constructed at start-up
    std::string problem;
    const FileLoad result = ReadGameSave(s, bytes, &problem);
    if (result != FileLoad::Read) std::cerr << "GAME.SAV is damaged: " << problem << "\n";
    Json doc = {
        {"kind", "game"},
        {"continuable", result == FileLoad::Read && !s.IsGameLost()},
        {"state", static_cast<int32_t>(s.state)},
        {"crownsCollected", s.crownsCollected},
        {"lives", s.lives},
        {"round", s.round},
        {"ruleIndex", s.ruleIndex},
        {"totalScore", s.totalScore},
        {"poppedCount", s.poppedCount},
        {"droppedCount", s.droppedCount},
        {"friendsPopped", s.friendsPopped},
        {"enemiesDropped", s.enemiesDropped},
        {"arrivals", s.arrivals},
        {"pushEnergy", s.pushEnergy},
        {"slowEnergy", s.slowEnergy},
        {"owedPlain", s.owedPlain},
        {"owedWild", s.owedWild},
        {"owedDoom", s.owedDoom},
        {"arrivalClock", s.arrivalClock},
        {"reverseTime", s.reverseTime},
        {"letterMarks", TextJson(s.letterMarks)},
        {"board", BoardJson(s)},
        {"movers", MoversJson(s)},
        {"respawnQueue", std::vector<int32_t>(s.respawnQueue.begin(), s.respawnQueue.end())},
        {"rules", LevelJson(s.rules, s.ruleIndex)},
    };
    if (result != FileLoad::Read) doc["damaged"] = true;
    std::cout << doc.dump(2) << "\n";
    return 0;
}

int ResaveGame(std::span<const uint8_t> bytes, const std::filesystem::path& out) {
    GameSession s;
    ReadGameSave(s, bytes);
    std::string error;
    if (!SaveGameSave(s, out, &error)) return Fail(error);
    return 0;
}

const SaveKindRegistration game{{"game", [](uint32_t tag) { return tag == kGameSaveTag; }, InspectGame, ResaveGame, kMaxGameFileBytes}};

}  // namespace
}  // namespace fizzant::tool
