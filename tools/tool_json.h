#pragma once
// JSON forms shared by the tool's commands. Strings from the game's files are
// Windows-1252 and come out as UTF-8.
#include <nlohmann/json.hpp>

#include <span>
#include <string_view>
#include <vector>

#include "engine/GameSession.h"
#include "rules/LevelRules.h"

namespace fizzant::tool {

nlohmann::ordered_json TextJson(std::string_view windows1252);

// Objects keep their keys in the documented order.
// One level object: index, name, builtIn, the rule values, difficulty and highScores.
nlohmann::ordered_json LevelJson(const LevelRules& rules, int index);
nlohmann::ordered_json LevelListJson(const std::vector<LevelRules>& levels);

// The keys of a session object in the order a command prints them, and the
// keys of each of its movers.
struct SessionKeys {
    std::span<const std::string_view> session;
    std::span<const std::string_view> mover;  // x, y, state, content, creature, targetCol, targetRow, timer
};

// The one JSON form of a session, for every command that prints one. Each
// key is a session value by the name the tool prints it under (the session's
// field, or "bubbles", "roundScore", "board", "movers", "highScores" and
// "rules"), unless `extras` holds it: a command's own values such as "steps".
nlohmann::ordered_json SessionJson(const GameSession& session, const SessionKeys& keys,
                                   const nlohmann::ordered_json& extras = nlohmann::ordered_json::object());

}  // namespace fizzant::tool
