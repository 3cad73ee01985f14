#pragma once
// JSON forms shared by the tool's commands. Strings from the game's files are
// Windows-1252 and come out as UTF-8.
#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

#include "rules/LevelRules.h"

namespace fizzant::tool {

nlohmann::ordered_json TextJson(std::string_view windows1252);

// Objects keep their keys in the documented order.
// One level object: index, name, builtIn, the rule values, difficulty and highScores.
nlohmann::ordered_json LevelJson(const LevelRules& rules, int index);
nlohmann::ordered_json LevelListJson(const std::vector<LevelRules>& levels);

}  // namespace fizzant::tool
