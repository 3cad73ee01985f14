/*
 * Turns the session's state or its high-score table into text lines, replacing whatever the
 * caller's vector held; both builders take the table from one helper and add their key prompts
 * after it.
 */
#include "screen/PendingSummaries.h"

#include "engine/GameSession.h"

namespace fizzant {

namespace {
void TableLines(const GameSession& s, std::vector<std::string>& lines) {
    const auto table = BuildHighScoreLines(s.rules.highScores, s.rules.name);
    // Assigning drops earlier contents, so callers must append their prompts after this call.
    lines.assign(table.begin(), table.end());
}
}  // namespace

bool BuildPanelLines(const GameSession& s, std::vector<std::string>& lines) {
    // Cleared first, so a state without a panel leaves no lines and an empty vector means the same
    // as false.
    lines.clear();
    switch (s.state) {
        case SessionState::RoundWon:
            lines = {"Score for Round " + std::to_string(s.round), " ", " ", "Press SPACE to continue...",
                     "ESC for Control Panel"};
            return true;
        case SessionState::GameOver:
            lines = {"Game Over (Round " + std::to_string(s.round) + ")", " ", " ", "Press SPACE for a new game",
                     "or ESC for Control Panel"};
            return true;
        case SessionState::ShowingScores:
            TableLines(s, lines);
            lines.insert(lines.end(), {" ", "Press SPACE for a new game", "or ESC to quit"});
            return true;
        default:
            return false;
    }
}

void BuildScoresOverlayLines(const GameSession& s, std::vector<std::string>& lines) {
    TableLines(s, lines);
    lines.insert(lines.end(), {" ", "Press S to continue"});
}

}  // namespace fizzant
