// Rounds: the life lost at the bottom, the round's score and time bonus, the
// next round and the end of the game.
#include <gtest/gtest.h>

#include "engine/GameSession.h"
#include "engine/Scoring.h"
#include "engine/StateChanges.h"
#include "tests/engine/fixtures/round_fixtures.h"

namespace fizzant {
namespace {

using fixtures::PutBubble;
using fixtures::SoundLog;
using fixtures::StartOnEmptyBoard;

// The last row gives the rates: one of each count scores 20 for a pop, 10 for a drop, 100 for a
// friend and 100 for an enemy, 230 in all. The others give the caps: 150 pops score as 100 (2000),
// and 12 friends or enemies score as 10 (1000).
TEST(RoundScore, CountLinesAreCapped) {
    struct Case {
        int32_t popped, dropped, friends, enemies, score;
    };
    const Case cases[] = {
        {150, 30, 12, 2, 2000 + 300 + 1000 + 200},
        {150, 20, 3, 12, 2000 + 200 + 300 + 1000},
        {100, 100, 10, 10, 5000},
        {0, 0, 0, 0, 0},
        {1, 1, 1, 1, 230},
    };
    for (const Case& c : cases) {
        GameSession s;
        s.poppedCount = c.popped;
        s.droppedCount = c.dropped;
        s.friendsPopped = c.friends;
        s.enemiesDropped = c.enemies;
        s.arrivals = 10000;  // no bonus left
        // The argument decides whether the time bonus is added. With the bonus used up both forms
        // must agree, so a bonus that went negative would show as a lower score in the second
        // check.
        EXPECT_EQ(s.RoundScore(false), c.score) << c.popped;
        EXPECT_EQ(s.RoundScore(true), c.score) << c.popped;
    }
}

TEST(RoundScore, TimeBonusOfTheBuiltInLevels) {
    // The bonus each built-in level starts from, before any arrival is counted. Each arrival then
    // takes 15 points off, so 100 arrivals cost 1500.
    const int32_t bases[] = {4086, 4914, 5465, 5822, 6720};
    for (int32_t level = 0; level < 5; ++level) {
        GameSession s;
        s.rules.SetBuiltIn(level);
        SCOPED_TRACE(s.rules.name);
        EXPECT_EQ(TimeBonusBase(s), bases[level]);
        s.arrivals = 0;
        // All four counts are still 0, so the round's score is the bonus alone.
        EXPECT_EQ(s.RoundScore(true), bases[level]);
        EXPECT_EQ(s.RoundScore(false), 0);
        s.arrivals = 100;
        EXPECT_EQ(TimeBonus(s), bases[level] - 1500);
        // Enough arrivals use the bonus up; it never goes below 0.
        s.arrivals = bases[level] / 15 + 1;
        EXPECT_EQ(TimeBonus(s), 0);
        // One arrival fewer leaves the remainder of the division. For level 2, 5465 / 15 is 364,
        // so 365 arrivals leave nothing and 364 leave 5465 - 5460 = 5.
        s.arrivals -= 1;
        EXPECT_EQ(TimeBonus(s), bases[level] % 15);
    }
    GameSession normal;
    normal.rules.SetBuiltIn(2);
    normal.arrivals = 365;
    EXPECT_EQ(TimeBonus(normal), 0);
    normal.arrivals = 100;
    normal.poppedCount = 4;
    // 100 arrivals leave 5465 - 1500 = 3965, and four pops add 4 * 20.
    EXPECT_EQ(normal.RoundScore(true), 3965 + 80);
}

TEST(RoundScore, CountersFromADamagedFileStayInRange) {
    SharedRandom().Seed(9);
    GameSession s;
    s.NewGame();
    // At 230 points for one of each count, the negative counts outweigh anything the negative
    // arrivals can add to the bonus, so the sum must stop at INT32_MIN instead of wrapping round
    // to a positive score.
    s.poppedCount = s.droppedCount = s.friendsPopped = s.enemiesDropped = INT32_MIN;
    s.arrivals = INT32_MIN;
    EXPECT_EQ(s.RoundScore(true), INT32_MIN);
    s.arrivals = INT32_MAX;
    s.poppedCount = INT32_MAX;
    // 15 * INT32_MAX does not fit in 32 bits. A product that wrapped could come out as a large
    // bonus here.
    EXPECT_EQ(TimeBonus(s), 0);
    // Only 10 points of room are left while the round is worth 2000 + 1000 + 1000 + 1000 = 5000,
    // so the total must stop at INT32_MAX.
    s.totalScore = INT32_MAX - 10;
    s.poppedCount = s.droppedCount = s.friendsPopped = s.enemiesDropped = 100;
    s.NextRound();
    EXPECT_EQ(s.totalScore, INT32_MAX);
}

TEST(BottomCheck, ABubbleInTheTwoLowestRowsCostsALife) {
    struct Case {
        CellCoord cell;
        int32_t livesBefore;
        bool lost;
    };
    const Case cases[] = {
        {{7, 19}, 3, true},  {{1, 20}, 2, true},  {{19, 20}, 3, true},
        {{20, 19}, 3, true}, {{7, 18}, 3, false},  // one row higher is still safe
        {{7, 19}, 1, true},                        // the last life
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.col << "," << c.cell.row << " lives " << c.livesBefore);
        GameSession s;
        SoundLog log;
        StartOnEmptyBoard(s, log);
        s.lives = c.livesBefore;
        // Both energies start away from 0.5, one above and one below, so that the return to 0.5
        // shows in either direction.
        s.pushEnergy = 0.9;
        s.slowEnergy = 0.1;
        s.pushEnergyPending = 0.2;
        s.reverseTime = 4.0;
        PutBubble(s, c.cell);
        s.BottomCheck();
        if (!c.lost) {
            EXPECT_EQ(s.lives, c.livesBefore);
            EXPECT_TRUE(log.sounds.empty());
            continue;
        }
        EXPECT_EQ(s.lives, c.livesBefore - 1);
        // The sound is requested once for a lost life, the last one included; the cursor fade is
        // requested only when play goes on.
        EXPECT_EQ(log.sounds, std::vector<int>{220});
        if (s.lives > 0) {
            EXPECT_EQ(s.pushEnergy, 0.5);
            EXPECT_EQ(s.slowEnergy, 0.5);
            EXPECT_EQ(s.pushEnergyPending, 0.2);  // pending amounts stay
            EXPECT_EQ(s.reverseTime, 0.0);
            EXPECT_EQ(log.fades, 1);
        } else {
            // The game is over: nothing else changes in the step.
            EXPECT_EQ(s.pushEnergy, 0.9);
            EXPECT_EQ(s.reverseTime, 4.0);
            EXPECT_EQ(log.fades, 0);
            EXPECT_TRUE(s.CellAt(c.cell).HasBubble());
            // The check only takes the life away. The state turns to GameOver in AfterStep, which
            // the tests below cover.
            EXPECT_TRUE(s.IsGameLost());
        }
    }
}

TEST(Rounds, NextRoundCarriesTheGameOn) {
    GameSession s;
    SoundLog log;
    StartOnEmptyBoard(s, log);
    // The bonus expected below rests on this level's base of 5465.
    s.rules.SetBuiltIn(2);
    s.lives = 2;
    s.letterMarks = "*-*--";
    s.totalScore = 1000;
    s.crownsCollected = 3;
    s.poppedCount = 10;
    s.arrivals = 100;
    s.state = SessionState::RoundWon;
    s.NextRound();
    // The finished round is scored with its time bonus before its counters are cleared: 10 pops
    // give 200 and 100 arrivals leave 3965. Clearing first would lose the pops and pay the full
    // 5465.
    EXPECT_EQ(s.totalScore, 1000 + 200 + 3965);
    EXPECT_EQ(s.round, 2);
    // The level counts from 0 and the round from 1.
    EXPECT_EQ(s.rules.level, 1);
    EXPECT_EQ(s.crownsCollected, 0);
    EXPECT_EQ(s.lives, 2);
    EXPECT_EQ(s.letterMarks, "*-*--");
    EXPECT_EQ(s.poppedCount + s.arrivals, 0);
    EXPECT_EQ(s.state, SessionState::Playing);
}

TEST(Rounds, ALostGameTakesTheRoundsPointsOnce) {
    GameSession s;
    SoundLog log;
    StartOnEmptyBoard(s, log);
    s.totalScore = 7000;
    s.poppedCount = 5;
    s.droppedCount = 3;
    s.lives = 0;
    EXPECT_EQ(AfterStep(s, log), StepOutcome::GameOver);
    EXPECT_EQ(s.state, SessionState::GameOver);
    // 5 * 20 + 3 * 10.
    EXPECT_EQ(s.totalScore, 7000 + 130);  // no time bonus
    EXPECT_TRUE(log.sounds.empty());
    // Later ticks and a second EndGame change nothing.
    EXPECT_EQ(AfterStep(s, log), StepOutcome::None);
    // The state is already GameOver, so the round's points must not be added a second time.
    s.EndGame();
    EXPECT_EQ(s.totalScore, 7130);
}

TEST(Rounds, AfterStep) {
    struct Case {
        SessionState state;
        int32_t crowns, lives;
        StepOutcome outcome;
        SessionState after;
        std::vector<int> sounds;
    };
    const Case cases[] = {
        {SessionState::Playing, 2, 1, StepOutcome::None, SessionState::Playing, {}},
        {SessionState::Playing, 3, 2, StepOutcome::RoundWon, SessionState::RoundWon, {217}},
        // The third crown and the last life in one step: a won round.
        {SessionState::Playing, 3, 0, StepOutcome::RoundWon, SessionState::RoundWon, {217}},
        {SessionState::Playing, 1, 0, StepOutcome::GameOver, SessionState::GameOver, {}},
        {SessionState::RoundWon, 3, 0, StepOutcome::None, SessionState::RoundWon, {}},
        {SessionState::NoGame, 3, 0, StepOutcome::None, SessionState::NoGame, {}},
    };
    // Crowns are looked at before lives, and only while the state is Playing; in other states even
    // three crowns and no lives give None.
    for (const Case& c : cases) {
        GameSession s;
        SoundLog log;
        s.state = c.state;
        s.crownsCollected = c.crowns;
        s.lives = c.lives;
        s.poppedCount = 1;
        EXPECT_EQ(AfterStep(s, log), c.outcome);
        EXPECT_EQ(s.state, c.after);
        EXPECT_EQ(log.sounds, c.sounds);
        // A lost game takes its points here, 20 for the one pop. A won round adds nothing yet: its
        // points wait for NextRound.
        EXPECT_EQ(s.totalScore, c.outcome == StepOutcome::GameOver ? 20 : 0);
    }
}

}  // namespace
}  // namespace fizzant
