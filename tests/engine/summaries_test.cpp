// The panels' text, recording a total in the high-score table, and the action
// key's moves by state.
#include <gtest/gtest.h>

#include "engine/GameSession.h"
#include "engine/StateChanges.h"
#include "engine/Summaries.h"
#include "rules/RuleList.h"
#include "tests/engine/fixtures/round_fixtures.h"

namespace fizzant {
namespace {

using Lines = std::vector<std::string>;

// A line is count, text, filling spaces and points, 31 characters wide unless another width is
// given. kNoNumber leaves its number out, while 0 and negative counts are shown.
TEST(Summaries, FormatScoreLine) {
    struct Case {
        int32_t count;
        const char* text;
        int32_t points;
        std::string expected;
    };
    // In the first case "12 bubbles popped " takes 18 characters and "240" takes 3, which leaves
    // 10 spaces to reach 31.
    const Case cases[] = {
        {12, " bubbles popped ", 240, "12 bubbles popped " + std::string(10, ' ') + "240"},
        {kNoNumber, "Time bonus ", 3965, "Time bonus " + std::string(16, ' ') + "3965"},
        {-5, " friends popped ", kNoNumber, "-5 friends popped " + std::string(13, ' ')},
        {kNoNumber, "", kNoNumber, std::string(31, ' ')},
        // Too long together: shown whole, with no space between.
        {1234567890, " enemies dropped ", 1000000000, "1234567890 enemies dropped 1000000000"},
        {0, " bubbles dropped ", 0, "0 bubbles dropped " + std::string(12, ' ') + "0"},
    };
    for (const Case& c : cases) {
        const std::string line = FormatScoreLine(c.count, c.text, c.points);
        EXPECT_EQ(line, c.expected);
        // At least 31 and not exactly 31, because the overlong case comes to 10 + 17 + 10 = 37
        // characters.
        EXPECT_GE(line.size(), 31u);
    }
    // With width 6, "1ab" and "2" leave two spaces between them.
    EXPECT_EQ(FormatScoreLine(1, "ab", 2, 6), "1ab  2");
}

// A round of "Normal" with 150 popped, 20 dropped, 3 friends popped and 12
// enemies dropped after 100 arrivals, in round 4 of a game that has 9000 so far.
void PlayedRound(GameSession& s) {
    // The state is left to the caller, so the same counters can serve for a won round and for a
    // lost game.
    s.rules.SetBuiltIn(2);
    s.round = 4;
    s.totalScore = 9000;
    s.poppedCount = 150;
    s.droppedCount = 20;
    s.friendsPopped = 3;
    s.enemiesDropped = 12;
    s.arrivals = 100;
}

TEST(Summaries, RoundSummary) {
    GameSession s;
    PlayedRound(s);
    s.state = SessionState::RoundWon;
    // The old entry must be gone afterwards: the builder replaces the contents of the vector and
    // does not append.
    Lines lines{"old"};
    // The return value is the round's own score: 2000 + 200 + 300 + 1000 = 3500 for the counters,
    // plus the time bonus of 3965. The panel's total adds these 7465 points to the earlier 9000
    // and shows 16465.
    EXPECT_EQ(BuildRoundSummary(s, lines), 3500 + 3965);
    const Lines expected{
        "Score for Round 4",
        " ",
        "150 bubbles popped         2000",
        "20 bubbles dropped          200",
        "3 friends popped            300",
        "12 enemies dropped         1000",
        "Time bonus                 3965",
        " ",
        "Total so far              16465",
        " ",
        "Press SPACE to continue...",
        "ESC for Control Panel",
    };
    EXPECT_EQ(lines, expected);
    // Building changes nothing.
    EXPECT_EQ(s.totalScore, 9000);
    Lines again;
    // BuildPanelLines chooses the panel from the session's state, so a won round must give the
    // same lines as the direct call.
    EXPECT_TRUE(BuildPanelLines(s, again));
    EXPECT_EQ(again, expected);
}

TEST(Summaries, GameOverSummaryShowsTheTotalTakenOnce) {
    GameSession s;
    PlayedRound(s);
    s.round = 1;
    s.totalScore = 0;
    // No lives left while still Playing is the condition that AfterStep turns into GameOver. It
    // adds the round's score to the total at the same moment, here 0 + 3500, with no time bonus
    // because the round was not won.
    s.lives = 0;
    s.state = SessionState::Playing;
    fixtures::SoundLog log;
    AfterStep(s, log);
    ASSERT_EQ(s.state, SessionState::GameOver);
    const Lines expected{
        "Game Over (Round 1)",
        " ",
        "150 bubbles popped         2000",
        "20 bubbles dropped          200",
        "3 friends popped            300",
        "12 enemies dropped         1000",
        " ",
        "Total                      3500",
        " ",
        "Press SPACE for a new game",
        "or ESC for Control Panel",
    };
    // However often the panel is built, and the screen looks again, the total stays.
    for (int i = 0; i < 3; ++i) {
        Lines lines;
        EXPECT_TRUE(BuildPanelLines(s, lines));
        EXPECT_EQ(lines, expected);
        BuildGameOverSummary(s, lines);
        EXPECT_EQ(lines, expected);
        // A second look at a game already over must not add the score again. If it did, the total
        // would be 7000 after the first pass and the next panel would differ.
        AfterStep(s, log);
    }
    EXPECT_EQ(s.totalScore, 3500);
}

TEST(Summaries, PanelsByState) {
    GameSession s;
    s.rules.SetBuiltIn(0);
    // 12345 falls between 20000 and 10000, so it becomes the third entry and pushes the lowest one
    // out. The last argument is the round, shown in brackets after the score. The built-in entries
    // have neither a name nor a round to show. Each entry is filled with dots to 31 characters: 4
    // + 19 + 8 for Anna.
    s.rules.highScores.Insert(12345, "Anna", 3);
    Lines lines{"old"};
    s.state = SessionState::ShowingScores;
    EXPECT_TRUE(BuildPanelLines(s, lines));
    const Lines expected{
        "High Scores - Easy",
        " ",
        std::string(26, '.') + "40000",
        std::string(26, '.') + "20000",
        "Anna" + std::string(19, '.') + "12345(3)",
        std::string(26, '.') + "10000",
        std::string(27, '.') + "5000",
        " ",
        "Press SPACE for a new game",
        "or ESC to quit",
    };
    EXPECT_EQ(lines, expected);
    BuildScoresOverlayLines(s, lines);
    // Title, blank, five entries, blank and a single prompt make 9 lines, one fewer than the panel
    // above with its two prompts.
    EXPECT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[4], "Anna" + std::string(19, '.') + "12345(3)");
    EXPECT_EQ(lines.back(), "Press S to continue");
    // A state without a panel gives false and also empties the vector, so text from an earlier
    // panel cannot linger. The cast value checks that an unexpected state is handled the same way.
    for (const SessionState none : {SessionState::Playing, SessionState::NoGame, static_cast<SessionState>(9)}) {
        s.state = none;
        EXPECT_FALSE(BuildPanelLines(s, lines));
        EXPECT_TRUE(lines.empty());
    }
}

TEST(HighScores, RecordingATotal) {
    struct Case {
        int32_t score;
        int position;  // -1: not entered
    };
    // A score must beat an entry to stand above it, so a tie goes below. 40000 lands at index 1
    // under the equal top score, 10000 at index 3, and 2000 only equals the last entry and is not
    // entered.
    const Case cases[] = {{2000, -1}, {1, -1}, {2001, 4}, {40000, 1}, {40001, 0}, {10000, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        GameSession s;
        s.rules.SetBuiltIn(3);
        s.round = 6;
        RuleList list;
        list.RestoreBuiltIns();
        const HighScoreTable before = s.rules.highScores;
        // The index 3 names the list entry of the level being played, so an accepted score must
        // reach both the session's table and that entry's copy.
        const bool entered = RecordHighScore(s, c.score, "Zoe", &list, 3);
        EXPECT_EQ(entered, c.position >= 0);
        const HighScoreTable& t = s.rules.highScores;
        if (!entered) {
            // A refused score leaves both tables exactly as they were.
            EXPECT_EQ(t, before);
            EXPECT_EQ(list.EntryAt(3)->highScores, before);
            continue;
        }
        EXPECT_EQ(t.scores[c.position], c.score);
        EXPECT_EQ(t.names[c.position], "Zoe");
        EXPECT_EQ(t.rounds[c.position], 6);
        // The entries below moved down in order; the last one is gone.
        for (int i = c.position + 1; i < HighScoreTable::kEntries; ++i) EXPECT_EQ(t.scores[i], before.scores[i - 1]);
        EXPECT_EQ(list.EntryAt(3)->highScores, t);
    }
}

TEST(HighScores, OnlyTheSameLevelInTheListTakesTheTable) {
    GameSession s;
    s.rules.SetBuiltIn(1);
    RuleList list;
    list.RestoreBuiltIns();
    // The player selected another level after starting this game.
    EXPECT_TRUE(RecordHighScore(s, 30000, "Ann", &list, 4));
    EXPECT_EQ(s.rules.highScores.scores[1], 30000);
    for (const LevelRules& e : list.Entries()) EXPECT_EQ(e.highScores, HighScoreTable{});
    // Nothing outside the list is touched either.
    EXPECT_TRUE(RecordHighScore(s, 30000, "Ann", &list, 17));
    // Without a list only the session's table is updated. This is the third 30000, and since ties
    // go below, the three stand at indices 1 to 3 and 20000 has moved down to 4.
    EXPECT_TRUE(RecordHighScore(s, 30000, "Ann"));
    EXPECT_EQ(s.rules.highScores.scores[3], 30000);
    EXPECT_EQ(s.rules.highScores.scores[4], 20000);
}

// ActionMove acts by state and offers a finished game's total to the callback. The callback's
// answer decides between showing the scores and starting a new game at once, which is why GameOver
// has two rows.
TEST(StateChanges, ActionKeyByState) {
    struct Case {
        SessionState state;
        bool enters;  // the table takes the total
        ActionOutcome outcome;
        SessionState after;
    };
    const Case cases[] = {
        {SessionState::NoGame, false, ActionOutcome::None, SessionState::NoGame},
        {SessionState::Playing, false, ActionOutcome::LatchFreeze, SessionState::Playing},
        {SessionState::RoundWon, false, ActionOutcome::NextRound, SessionState::Playing},
        {SessionState::GameOver, true, ActionOutcome::ShowingScores, SessionState::ShowingScores},
        {SessionState::GameOver, false, ActionOutcome::NewGame, SessionState::Playing},
        {SessionState::ShowingScores, false, ActionOutcome::NewGame, SessionState::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        SharedRandom().Seed(4);
        GameSession s;
        s.NewGame();
        // Round 3 and 4321 points differ from what a new game starts with, so staying put (3), the
        // next round (4) and a new game (1) can be told apart afterwards.
        s.round = 3;
        s.totalScore = 4321;
        s.state = c.state;
        // Taken before the move, because the next round adds this score to the total and the
        // session then no longer describes the finished round.
        const int32_t won = s.RoundScore(true);
        std::vector<int32_t> offered;
        const ActionOutcome outcome = ActionMove(s, [&](int32_t score) {
            offered.push_back(score);
            return c.enters;
        });
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(s.state, c.after);
        // The total is offered exactly once when the game is over, and the callback is not called
        // in the other states.
        EXPECT_EQ(offered, c.state == SessionState::GameOver ? std::vector<int32_t>{4321} : std::vector<int32_t>{});
        const bool newGame = c.outcome == ActionOutcome::NewGame;
        EXPECT_EQ(s.round, newGame ? 1 : c.outcome == ActionOutcome::NextRound ? 4 : 3);
        EXPECT_EQ(s.totalScore, newGame ? 0 : c.outcome == ActionOutcome::NextRound ? 4321 + won : 4321);
    }
}

}  // namespace
}  // namespace fizzant
