// The panels' lines: round and game-over summaries, the high-score table, and
// recording a total in the table.
#include "engine/Summaries.h"

#include <algorithm>

#include "engine/GameSession.h"
#include "engine/Scoring.h"
#include "rules/RuleList.h"

namespace fizzant {

namespace {

// The four count lines: the counters as they stand, the points capped.
void AppendItemLines(const GameSession& s, std::vector<std::string>& lines) {
    // Count and points can disagree on purpose: 150 popped bubbles show as 150 with 2000 points,
    // the cap of 100 at 20 each.
    const RoundPoints p = CountPoints(s);
    lines.push_back(FormatScoreLine(s.poppedCount, " bubbles popped ", p.popped));
    lines.push_back(FormatScoreLine(s.droppedCount, " bubbles dropped ", p.dropped));
    lines.push_back(FormatScoreLine(s.friendsPopped, " friends popped ", p.friends));
    lines.push_back(FormatScoreLine(s.enemiesDropped, " enemies dropped ", p.enemies));
}

}  // namespace

std::string FormatScoreLine(int32_t count, std::string_view text, int32_t points, int width) {
    // Only kNoNumber leaves the number out; a count of 0 is still printed as "0".
    std::string left = count == kNoNumber ? std::string() : std::to_string(count);
    left += text;
    const std::string right = points == kNoNumber ? std::string() : std::to_string(points);
    // The sizes are cast to int so that the difference can go negative instead of wrapping around
    // as unsigned. With width 30, "12 bubbles popped " (18) and "240" (3) leave a gap of 9; parts
    // of 28 and 4 give -2, held at 0, and a line of 32.
    const int gap = std::max(width - static_cast<int>(left.size()) - static_cast<int>(right.size()), 0);
    return left + std::string(gap, ' ') + right;
}

int32_t BuildRoundSummary(const GameSession& s, std::vector<std::string>& lines) {
    const int32_t score = s.RoundScore(true);
    lines.clear();
    lines.push_back("Score for Round " + std::to_string(s.round));
    lines.push_back(" ");
    AppendItemLines(s, lines);
    lines.push_back(FormatScoreLine(kNoNumber, "Time bonus ", TimeBonus(s)));
    lines.push_back(" ");
    // The session's total does not hold this round yet, so the sum is made for display only: 5000
    // before and a score of 1200 show 6200, while totalScore stays 5000.
    lines.push_back(FormatScoreLine(kNoNumber, "Total so far ", SaturatingAdd(s.totalScore, score)));
    lines.push_back(" ");
    lines.push_back("Press SPACE to continue...");
    lines.push_back("ESC for Control Panel");
    return score;
}

void BuildGameOverSummary(const GameSession& s, std::vector<std::string>& lines) {
    lines.clear();
    lines.push_back("Game Over (Round " + std::to_string(s.round) + ")");
    lines.push_back(" ");
    // No time bonus line follows these, since the bonus belongs to a won round.
    AppendItemLines(s, lines);
    lines.push_back(" ");
    // The total already holds the lost round's points (EndGame).
    lines.push_back(FormatScoreLine(kNoNumber, "Total ", s.totalScore));
    lines.push_back(" ");
    lines.push_back("Press SPACE for a new game");
    lines.push_back("or ESC for Control Panel");
}

void BuildHighScoreLines(const GameSession& s, std::vector<std::string>& lines) {
    // This calls the overload that takes the table, the level's name and the speeds; it is not a
    // recursion. Its lines are copied over whatever the caller's list held.
    const auto table = BuildHighScoreLines(s.rules.highScores, s.rules.name, s.highScoreSpeeds);
    lines.assign(table.begin(), table.end());
}

void BuildScoresOverlayLines(const GameSession& s, std::vector<std::string>& lines) {
    // Must come first, because it replaces the whole list; the closing hint is then appended.
    BuildHighScoreLines(s, lines);
    lines.push_back(" ");
    lines.push_back("Press S to continue");
}

bool BuildPanelLines(const GameSession& s, std::vector<std::string>& lines) {
    switch (s.state) {
    // The panel needs only the lines, so the returned score is dropped and no total changes here.
    case SessionState::RoundWon: BuildRoundSummary(s, lines); return true;
    case SessionState::GameOver: BuildGameOverSummary(s, lines); return true;
    case SessionState::ShowingScores:
        BuildHighScoreLines(s, lines);
        lines.push_back(" ");
        lines.push_back("Press SPACE for a new game");
        lines.push_back("or ESC to quit");
        return true;
    case SessionState::NoGame:
    case SessionState::Playing: break;
    }
    // Empties the list so that no lines of an earlier panel are left for a state that shows none.
    lines.clear();
    return false;
}

bool RecordHighScore(GameSession& s, int32_t score, std::string_view playerName, RuleList* list, int32_t selected) {
    // A negative result means the score did not enter, and the list is then left alone. Otherwise
    // the session's own table already holds the entry, with or without a list to write back to.
    if (s.rules.highScores.Insert(score, playerName, s.round) < 0) return false;
    // The list keeps the new table only if its selected entry is the level played.
    if (list) list->WriteBackHighScores(selected, s.rules);
    return true;
}

}  // namespace fizzant
