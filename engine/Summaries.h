#pragma once
// The text of the panels shown over the board when play stops: the round
// summary (RoundWon), the game-over summary (GameOver) and the high-score
// table (ShowingScores, and the S overlay during play), and the recording of a
// game's total in the level's high-score table.
//
// Every builder replaces the list's contents and changes nothing in the
// session, so a panel built again shows the same numbers. Lines are at most
// kPanelWidth characters, except a score line whose parts are longer together.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/GameCodes.h"

namespace fizzant {

class GameSession;
class RuleList;

inline constexpr int32_t kNoNumber = -999999;  // FormatScoreLine: no count, or no points

// count (or nothing) and text on the left, points (or nothing) right-aligned
// to `width`; never shorter than its two parts together, and nothing is cut.
std::string FormatScoreLine(int32_t count, std::string_view text, int32_t points, int width = kPanelWidth);

// The round summary; returns the round's score with its time bonus.
int32_t BuildRoundSummary(const GameSession& session, std::vector<std::string>& lines);
// The game-over summary with the game's total (which EndGame completed).
void BuildGameOverSummary(const GameSession& session, std::vector<std::string>& lines);
// The title and the five entries of the session's level's table.
void BuildHighScoreLines(const GameSession& session, std::vector<std::string>& lines);
// The S overlay during play: the table, then how to close it.
void BuildScoresOverlayLines(const GameSession& session, std::vector<std::string>& lines);
// The panel for the session's state; false (and an empty list) when the state
// shows none.
bool BuildPanelLines(const GameSession& session, std::vector<std::string>& lines);

// Offers a total to the session's level's table with the player's name and the
// session's round. When it enters, the table is written back into `list`
// (when given) at the `selected` index if that entry is the same level.
// Returns whether the score entered the table.
bool RecordHighScore(GameSession& session, int32_t score, std::string_view playerName, RuleList* list = nullptr,
                     int32_t selected = -1);

}  // namespace fizzant
