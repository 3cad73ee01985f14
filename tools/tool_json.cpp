/*
 * Turns level rules, score tables and game sessions into JSON whose keys keep the order in which
 * they were added. Levels have a fixed set of keys, while a session is printed by a list of keys
 * the caller chooses. SessionJson looks up each key in a table that pairs it with a small getter
 * function, so a new plain value needs just one more row. The moving bubbles have a table and a
 * key list of their own, and the caller can supply finished values that take precedence over the
 * tables.
 */
#include "tools/tool_json.h"

#include <cassert>

#include "base/CodePage.h"
#include "engine/Simulation.h"

namespace fizzant::tool {

using Json = nlohmann::ordered_json;

namespace {

// The three arrays of the table run in parallel, so index i joins one score, name and round. The
// result has kEntries rows however many have been earned.
Json HighScoresJson(const HighScoreTable& table) {
    Json scores = Json::array();
    for (int i = 0; i < HighScoreTable::kEntries; ++i) {
        scores.push_back({{"score", table.scores[i]}, {"name", TextJson(table.names[i])}, {"round", table.rounds[i]}});
    }
    return scores;
}

}  // namespace

// JSON strings must be UTF-8, and nlohmann's dump throws on invalid bytes, so game text has to
// pass through here. The single byte E9 (é), for example, becomes C3 A9.
Json TextJson(std::string_view windows1252) { return Windows1252ToUtf8(windows1252); }

// `index` must be the level's position in its list: "builtIn" is worked out from it alone, not
// from the rules.
Json LevelJson(const LevelRules& r, int index) {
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
        {"highScores", HighScoresJson(r.highScores)},
    };
}

Json LevelListJson(const std::vector<LevelRules>& levels) {
    Json list = Json::array();
    for (size_t i = 0; i < levels.size(); ++i) list.push_back(LevelJson(levels[i], static_cast<int>(i)));
    return list;
}

namespace {

// A value the tool prints, by its key.
template <typename Of>
struct Value {
    std::string_view key;
    // A plain function pointer, so a getter can be a lambda only if it captures nothing.
    Json (*get)(const Of&);
};

template <typename Of, size_t N>
const Value<Of>* FindValue(const Value<Of> (&table)[N], std::string_view key) {
    // A linear search; the pointer returned leads into the table itself, so it stays valid as long
    // as the table does.
    for (const Value<Of>& v : table) {
        if (v.key == key) return &v;
    }
    // The negated string literal is false, so this stops a debug build at a misspelt key. With
    // NDEBUG the search returns nullptr and the callers leave the key out.
    assert(!"a key the tool does not know");
    return nullptr;
}

// Enumerations such as `state` are cast to integers, so readers of the output depend on the
// numeric values of the enumerators.
const Value<MovingBubble> kMoverValues[] = {
    {"x", [](const MovingBubble& b) -> Json { return b.pos.x; }},
    {"y", [](const MovingBubble& b) -> Json { return b.pos.y; }},
    {"state", [](const MovingBubble& b) -> Json { return static_cast<int32_t>(b.state); }},
    {"content", [](const MovingBubble& b) -> Json { return b.cell.content; }},
    {"creature", [](const MovingBubble& b) -> Json { return b.cell.creature; }},
    {"targetCol", [](const MovingBubble& b) -> Json { return b.target.col; }},
    {"targetRow", [](const MovingBubble& b) -> Json { return b.target.row; }},
    {"timer", [](const MovingBubble& b) -> Json { return b.timer; }},
};

// Every board cell in board order.
Json BoardJson(const GameSession& s) {
    Json cells = Json::array();
    // The walk starts at column 1, row 1. The body runs before NextCell moves `c` on, so this
    // first cell is included, and the loop ends when there is no next cell.
    CellCoord c{1, 1};
    do {
        const HexCell& cell = s.CellAt(c);
        cells.push_back({{"col", c.col},
                         {"row", c.row},
                         {"content", cell.content},
                         {"creature", cell.creature},
                         {"settled", cell.settled}});
    } while (s.NextCell(c));
    return cells;
}

Json MoversJson(const GameSession& s, std::span<const std::string_view> keys) {
    Json list = Json::array();
    for (const MovingBubble& b : s.movers) {
        // Starting from an object rather than a null value means a mover still prints as {} when
        // no keys are asked for.
        Json m = Json::object();
        for (const std::string_view key : keys) {
            if (const Value<MovingBubble>* value = FindValue(kMoverValues, key)) m[std::string(key)] = value->get(b);
        }
        list.push_back(std::move(m));
    }
    return list;
}

// Every session value but "movers", whose keys are a list of their own.
const Value<GameSession> kSessionValues[] = {
    {"state", [](const GameSession& s) -> Json { return static_cast<int32_t>(s.state); }},
    {"round", [](const GameSession& s) -> Json { return s.round; }},
    {"lives", [](const GameSession& s) -> Json { return s.lives; }},
    {"ruleIndex", [](const GameSession& s) -> Json { return s.ruleIndex; }},
    {"totalScore", [](const GameSession& s) -> Json { return s.totalScore; }},
    {"roundScore", [](const GameSession& s) -> Json { return s.RoundScore(false); }},
    {"crownsCollected", [](const GameSession& s) -> Json { return s.crownsCollected; }},
    {"poppedCount", [](const GameSession& s) -> Json { return s.poppedCount; }},
    {"droppedCount", [](const GameSession& s) -> Json { return s.droppedCount; }},
    {"friendsPopped", [](const GameSession& s) -> Json { return s.friendsPopped; }},
    {"enemiesDropped", [](const GameSession& s) -> Json { return s.enemiesDropped; }},
    {"arrivals", [](const GameSession& s) -> Json { return s.arrivals; }},
    {"bubbles", [](const GameSession& s) -> Json { return CountBoardBubbles(s); }},
    {"pushEnergy", [](const GameSession& s) -> Json { return s.pushEnergy; }},
    {"slowEnergy", [](const GameSession& s) -> Json { return s.slowEnergy; }},
    {"spinAngle", [](const GameSession& s) -> Json { return s.spinAngle; }},
    {"letterMarks", [](const GameSession& s) -> Json { return TextJson(s.letterMarks); }},
    {"owedPlain", [](const GameSession& s) -> Json { return s.owedPlain; }},
    {"owedWild", [](const GameSession& s) -> Json { return s.owedWild; }},
    {"owedDoom", [](const GameSession& s) -> Json { return s.owedDoom; }},
    {"arrivalClock", [](const GameSession& s) -> Json { return s.arrivalClock; }},
    {"reverseTime", [](const GameSession& s) -> Json { return s.reverseTime; }},
    {"respawnQueue",
     [](const GameSession& s) -> Json { return std::vector<int32_t>(s.respawnQueue.begin(), s.respawnQueue.end()); }},
    {"board", BoardJson},
    {"highScores", [](const GameSession& s) -> Json { return HighScoresJson(s.rules.highScores); }},
    {"rules", [](const GameSession& s) -> Json { return LevelJson(s.rules, s.ruleIndex); }},
};

}  // namespace

// The output follows the order of keys.session. A key given twice is written twice to the same
// place, so it appears once, where it first stood.
Json SessionJson(const GameSession& session, const SessionKeys& keys, const Json& extras) {
    Json doc = Json::object();
    for (const std::string_view key : keys.session) {
        const std::string name(key);
        // Extras are looked up first, so an extra named "round" replaces the session's own round.
        // They appear only if keys.session names them, and a null `extras` finds nothing.
        if (const auto extra = extras.find(name); extra != extras.end()) {
            doc[name] = *extra;
        } else if (key == "movers") {
            // Handled apart from the table because a getter there receives only the session, while
            // this also needs the list of mover keys.
            doc[name] = MoversJson(session, keys.mover);
        } else if (const Value<GameSession>* value = FindValue(kSessionValues, key)) {
            doc[name] = value->get(session);
        }
    }
    return doc;
}

}  // namespace fizzant::tool
