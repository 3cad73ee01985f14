#include "tools/tool_json.h"

#include "rules/CodePage.h"

namespace fizzant::tool {

nlohmann::ordered_json TextJson(std::string_view windows1252) { return Windows1252ToUtf8(windows1252); }

nlohmann::ordered_json LevelJson(const LevelRules& r, int index) {
    nlohmann::ordered_json scores = nlohmann::ordered_json::array();
    for (int i = 0; i < HighScoreTable::kEntries; ++i) {
        scores.push_back({{"score", r.highScores.scores[i]},
                          {"name", TextJson(r.highScores.names[i])},
                          {"round", r.highScores.rounds[i]}});
    }
    return {
        {"index", index},
        {"name", TextJson(r.name)},
        {"builtIn", index < LevelRules::BuiltInCount()},
        {"arrivalRate", r.arrivalRate},
        {"creatureRate", r.creatureRate},
        {"wildRate", r.wildRate},
        {"doomRate", r.doomRate},
        {"colourCount", r.colourCount},
        {"rowCount", r.rowCount},
        {"popCount", r.popCount},
        {"speedPerLevel", r.speedPerLevel},
        {"coloursPerLevel", r.coloursPerLevel},
        {"creaturesPerLevel", r.creaturesPerLevel},
        {"strongCreatures", r.strongCreatures},
        {"speedupAfterCrown", r.speedupAfterCrown},
        {"occasionalDoom", r.occasionalDoom},
        {"difficulty", r.DifficultyEstimate()},
        {"highScores", scores},
    };
}

nlohmann::ordered_json LevelListJson(const std::vector<LevelRules>& levels) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < levels.size(); ++i) list.push_back(LevelJson(levels[i], static_cast<int>(i)));
    return list;
}

}  // namespace fizzant::tool
