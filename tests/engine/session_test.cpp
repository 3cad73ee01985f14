// The session: new games and rounds, the state queries and the step's time.
#include <gtest/gtest.h>

#include <cstring>

#include "base/Clock.h"
#include "base/Random.h"
#include "engine/GameSession.h"
#include "tests/engine/fixtures/session_test_access.h"

namespace fizzant {
namespace {

// Keeps what the session asks of its surroundings, so that a test can also show that nothing was
// asked.
struct RecordingEvents final : SessionEvents {
    std::vector<int> sounds;
    int fades = 0;
    void PlaySound(int id) override { sounds.push_back(id); }
    void StartCursorFade() override { ++fades; }
};

TEST(Session, NewGameStartsRoundOne) {
    SharedRandom().Seed(7);
    GameSession s;
    // The fields are moved off their starting values first, so each check below shows that NewGame
    // set the field and not that it was so by default.
    s.totalScore = 1234;
    s.round = 5;
    s.lives = 0;
    s.pushEnergy = 0.9;
    s.slowEnergy = 0.1;
    s.pushEnergyPending = 0.3;
    s.movers.push_back(MovingBubble{});
    s.respawnQueue.push_back(-19);
    s.ruleIndex = 3;
    s.NewGame();
    EXPECT_EQ(s.state, SessionState::Playing);
    EXPECT_EQ(s.lives, 3);
    EXPECT_EQ(s.letterMarks, "-----");
    EXPECT_EQ(s.round, 1);
    // Round 1 plays at level 0: the level is the round less one.
    EXPECT_EQ(s.rules.level, 0);
    EXPECT_EQ(s.totalScore, 0);
    EXPECT_EQ(s.pushEnergy, 0.5);
    EXPECT_EQ(s.slowEnergy, 0.5);
    EXPECT_EQ(s.pushEnergyPending, 0.0);
    EXPECT_TRUE(s.movers.empty());
    EXPECT_TRUE(s.respawnQueue.empty());
    // The chosen rules outlast a new game, unlike the score, lives and energies.
    EXPECT_EQ(s.ruleIndex, 3);
    EXPECT_TRUE(s.redrawAll);
    // In this column the starting bubbles reach down to row 7 and row 8 is the first empty one.
    EXPECT_TRUE(s.CellAt({1, 7}).HasBubble());
    EXPECT_EQ(s.CellAt({1, 8}).content, Content::Empty);
}

TEST(Session, NewRoundResetsTheRoundAndKeepsTheGame) {
    SharedRandom().Seed(8);
    GameSession s;
    s.NewGame();
    // A round in progress, with every field moved off its start value.
    s.round = 4;
    s.lives = 2;
    s.letterMarks = "*-*--";
    s.totalScore = 9000;
    s.ruleIndex = 2;
    s.spinAngle = 1.5;
    s.pushEnergy = 0.8;
    s.slowEnergy = 0.1;
    s.pushEnergyPending = 0.2;
    s.slowEnergyPending = -0.1;
    s.slowTime = 3.0;
    s.reverseTime = 4.0;
    s.arrivalClock = 1.0;
    s.boostOn = true;
    s.slowOn = true;
    s.owedPlain = 1;
    s.owedWild = 2;
    s.owedDoom = 3;
    s.poppedCount = s.droppedCount = s.friendsPopped = s.enemiesDropped = s.arrivals = 5;
    s.crownsCollected = 2;
    s.rules.SetCrowns(2);
    s.movers.push_back(MovingBubble{});
    s.respawnQueue.push_back(-7);
    s.state = SessionState::RoundWon;
    s.redrawAll = false;

    s.NewRound();
    EXPECT_EQ(s.state, SessionState::Playing);
    EXPECT_TRUE(s.redrawAll);
    // Taken from round 4, which NewRound reads but does not advance; moving on to the next round
    // is NextRound's work.
    EXPECT_EQ(s.rules.level, 3);
    EXPECT_EQ(s.rules.crowns, 0);
    // Uncollected letters come first: slots 1, 3 and 4 in some order.
    for (const int32_t slot : s.rules.letterSlots) EXPECT_EQ(s.letterMarks[slot], '-');
    // The 0.8 is carried into the round while the slow energy of 0.1 comes back as 0.5. NewGame
    // differs: it brings a push energy of 0.9 down to 0.5.
    EXPECT_EQ(s.pushEnergy, 0.8);
    EXPECT_EQ(s.slowEnergy, 0.5);
    EXPECT_EQ(s.pushEnergyPending, 0.0);
    EXPECT_EQ(s.slowEnergyPending, 0.0);
    EXPECT_EQ(s.slowTime, 0.0);
    EXPECT_EQ(s.reverseTime, 0.0);
    EXPECT_EQ(s.arrivalClock, 0.0);
    EXPECT_FALSE(s.boostOn);
    EXPECT_FALSE(s.slowOn);
    // Owed bubbles belong to the round. Any left over would enter the next one.
    EXPECT_EQ(s.owedPlain + s.owedWild + s.owedDoom, 0);
    EXPECT_EQ(s.poppedCount + s.droppedCount + s.friendsPopped + s.enemiesDropped + s.arrivals, 0);
    EXPECT_EQ(s.crownsCollected, 0);
    EXPECT_TRUE(s.movers.empty());
    EXPECT_TRUE(s.respawnQueue.empty());
    // What belongs to the game stays.
    EXPECT_EQ(s.round, 4);
    EXPECT_EQ(s.lives, 2);
    EXPECT_EQ(s.letterMarks, "*-*--");
    EXPECT_EQ(s.totalScore, 9000);
    EXPECT_EQ(s.ruleIndex, 2);
    EXPECT_EQ(s.spinAngle, 1.5);
}

TEST(Session, RoundWonAndGameLost) {
    GameSession s;
    // The last row shows that both are thresholds, three crowns or more and no lives or fewer.
    // They are independent and can hold together; AfterStep then settles for the won round.
    const struct {
        int32_t crowns, lives;
        bool won, lost;
    } cases[] = {{0, 3, false, false}, {2, 1, false, false}, {3, 0, true, true}, {4, -1, true, true}};
    for (const auto& c : cases) {
        s.crownsCollected = c.crowns;
        s.lives = c.lives;
        EXPECT_EQ(s.IsRoundWon(), c.won) << c.crowns;
        EXPECT_EQ(s.IsGameLost(), c.lost) << c.lives;
    }
    s.slowTime = 1.25;
    // Slow time runs for 6 seconds in all: 6 - 1.25 = 4.75. These values are exact in binary, so
    // plain equality works.
    EXPECT_EQ(s.SlowTimeLeft(), 4.75);
}

TEST(Session, StepDoesNothingOutsidePlay) {
    ManualClock clock(5000);
    RecordingEvents events;
    for (const SessionState state :
         {SessionState::NoGame, SessionState::RoundWon, SessionState::GameOver, SessionState::ShowingScores}) {
        SharedRandom().Seed(3);
        GameSession s;
        s.SetClock(&clock);
        s.SetEvents(events);
        // NewGame sets the state to Playing, so the state under test is put in after it. NoGame
        // stays as constructed.
        if (state != SessionState::NoGame) s.NewGame();
        s.state = state;
        // Well behind the clock, so a step that ran would have to change it.
        s.lastStepTime = 1000;
        MovingBubble b;
        b.SetState(MoverState::Floating);
        // Differs from prevPos, so even the copying of positions at the start of a step would
        // show.
        b.pos = {3.0, 15.0};
        b.prevPos = {3.0, 16.0};
        s.movers.push_back(b);
        const GameSession before = s;
        // A single random draw would change this state and with it every later draw of a seeded
        // game.
        const uint32_t randomBefore = SharedRandom().State();

        for (int i = 0; i < 5; ++i) {
            clock.Advance(30);
            // The pointer is half a unit from the mover and both controls are held, so a step that
            // ran would have something to act on.
            s.Step(3.0, 15.5, true, true);
        }
        EXPECT_EQ(s.lastStepTime, 1000u);
        EXPECT_EQ(s.state, state);
        EXPECT_EQ(SharedRandom().State(), randomBefore);
        EXPECT_EQ(std::memcmp(s.board.data(), before.board.data(), sizeof s.board), 0);
        // Stops the test here if the mover is gone, since the next line reads it.
        ASSERT_EQ(s.movers.size(), 1u);
        EXPECT_EQ(std::memcmp(&s.movers[0], &before.movers[0], sizeof(MovingBubble)), 0);
        EXPECT_EQ(s.boostOn, before.boostOn);
        EXPECT_EQ(s.slowOn, before.slowOn);
        EXPECT_EQ(s.pushEnergy, before.pushEnergy);
        EXPECT_EQ(s.slowEnergy, before.slowEnergy);
        EXPECT_EQ(s.spinAngle, before.spinAngle);
        EXPECT_EQ(s.arrivalClock, before.arrivalClock);
        EXPECT_TRUE(events.sounds.empty());
        EXPECT_EQ(events.fades, 0);
    }
}

TEST(Session, StepLengthIsClampedToOneToHundredMilliseconds) {
    const struct {
        uint32_t now, previous, dtMs;
    } cases[] = {
        {1030, 1000, 30},      {1000, 1000, 1},                      // less than 1 ms: a 1 ms step
        {1100, 1000, 100},     {1101, 1000, 100}, {500000, 0, 100},  // the first step after any pause
        {5, 0xFFFFFFF0u, 21},                                        // across the clock's wrap
        {0xFFFFFFF0u, 5, 100},                                       // a clock that went back reads as a long pause
    };
    // The difference is unsigned, which handles the wrap: from 0xFFFFFFF0 to 5 is 16 + 5 = 21 ms.
    // A clock going back from 5 to 0xFFFFFFF0 gives a huge difference, cut to 100.
    for (const auto& c : cases) EXPECT_EQ(StepMilliseconds(c.now, c.previous), c.dtMs) << c.now << " " << c.previous;

    // The session reads its clock and keeps the time of the step.
    ManualClock clock(250000);
    GameSession s;
    s.SetClock(&clock);
    StepContext t = GameSessionTestAccess::StartStepTime(s, {1.0, 2.0});
    EXPECT_EQ(t.dtMs, 100u);
    EXPECT_EQ(t.dt, 0.1);
    // Time in thirtieths of a second: a 100 ms step counts as 3 and a 30 ms step as 0.9.
    EXPECT_EQ(t.dt30, 0.1 * 30);
    EXPECT_EQ(t.aim, (Vec2{1.0, 2.0}));
    // The clock's own reading is kept, not the old time plus the 100 ms used, so the rest of a
    // long pause is dropped and not caught up in later steps.
    EXPECT_EQ(s.lastStepTime, 250000u);
    clock.Advance(30);
    t = GameSessionTestAccess::StartStepTime(s, {});
    EXPECT_EQ(t.dtMs, 30u);
    EXPECT_DOUBLE_EQ(t.dt30, 0.9);
    // The clock has not moved since the last call, so the 1 ms minimum applies and dt is never 0.
    t = GameSessionTestAccess::StartStepTime(s, {});
    EXPECT_EQ(t.dtMs, 1u);
    EXPECT_EQ(t.dt, 0.001);
}

TEST(Session, APopThatTakesTimeLengthensOnlyTheTimers) {
    const struct {
        uint32_t dtMs, now, previous, lengthened;
    } cases[] = {
        {30, 1040, 1000, 70},
        {30, 1000, 1000, 30},
        {30, 1080, 1000, 100},
        {100, 1001, 1000, 100},
    };
    // The time since the step began is added to its length and the sum is cut to 100: 30 + 40 =
    // 70, but 30 + 80 gives 100. No minimum is added, so 30 + 0 stays 30.
    for (const auto& c : cases) EXPECT_EQ(LengthenedStepMilliseconds(c.dtMs, c.now, c.previous), c.lengthened);

    ManualClock clock(1000);
    GameSession s;
    s.SetClock(&clock);
    // 30 ms behind the clock, which makes the step 30 ms long.
    s.lastStepTime = 970;
    StepContext t = GameSessionTestAccess::StartStepTime(s, {});
    clock.Advance(40);
    GameSessionTestAccess::LengthenAfterPop(s, t);
    EXPECT_EQ(t.dtMs, 70u);
    EXPECT_DOUBLE_EQ(t.dt30, 0.9);  // the motion keeps the 30 ms step
    // The time moves on to the end of the pop; otherwise the next step would count the same 40 ms
    // again.
    EXPECT_EQ(s.lastStepTime, 1040u);
}

TEST(Session, StepInPlayKeepsPreviousPositionsAndTheTime) {
    SharedRandom().Seed(11);
    ManualClock clock(70000);
    GameSession s;
    s.SetClock(&clock);
    s.NewGame();
    MovingBubble b;
    b.SetState(MoverState::Popping);
    b.pos = {4.0, 10.0};
    // Differs from pos, so the check below can tell that the step wrote it.
    b.prevPos = {0.0, 0.0};
    s.movers.push_back(b);
    s.Step(15.0, 15.0, false, false);
    EXPECT_EQ(s.lastStepTime, 70000u);
    ASSERT_FALSE(s.movers.empty());
    // The position is copied as it stood when the step began, before anything in the step could
    // move the bubble.
    EXPECT_EQ(s.movers[0].prevPos, (Vec2{4.0, 10.0}));
}

}  // namespace
}  // namespace fizzant
