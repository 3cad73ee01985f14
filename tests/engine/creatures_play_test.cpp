// Creatures in whole steps of play: crowns brought down, the flyer's way up,
// culled friends, returning enemies and the life lost at the bottom.
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "engine/GameSession.h"
#include "engine/StateChanges.h"
#include "tests/engine/fixtures/round_fixtures.h"

namespace fizzant {
namespace {

using fixtures::AddFreedCreature;
using fixtures::CountBubbles;
using fixtures::PutBubble;
using fixtures::SoundLog;
using fixtures::StartOnEmptyBoard;

// A session on an empty board stepped by a clock of its own, with the
// pointer out of reach and no regular arrivals.
struct PlayFixture {
    GameSession s;
    SoundLog log;
    ManualClock clock{100000};

    explicit PlayFixture(uint32_t seed = 5) {
        StartOnEmptyBoard(s, log, seed);
        s.SetClock(&clock);
        s.lastStepTime = clock.Milliseconds();
    }
    void Step() {
        clock.Advance(30);
        s.arrivalClock = -1000.0;  // no regular arrivals
        s.Step(-100.0, -100.0, false, false);
        AfterStep(s, log);
    }
    // Steps until `done` holds, at most `limit` steps; whether it came to hold.
    template <class Done>
    bool StepUntil(Done done, int limit = 400) {
        for (int i = 0; i < limit && s.state == SessionState::Playing; ++i) {
            Step();
            if (done()) return true;
        }
        return done();
    }
    // Rows first..last filled with colour 1 bubbles, all columns.
    void FillRows(int32_t first, int32_t last) {
        CellCoord c{1, 1};
        do {
            if (c.row >= first && c.row <= last) PutBubble(s, c, Creature::None, 1);
        } while (s.NextCell(c));
    }
    bool RowsEmptyFrom(int32_t row) const {
        CellCoord c{1, 1};
        do {
            if (c.row >= row && s.CellAt(c).HasBubble()) return false;
        } while (s.NextCell(c));
        return true;
    }
};

TEST(CreaturesInPlay, APoppedCrownClearsTheLowerRowsAndTheThirdWins) {
    PlayFixture f;
    f.FillRows(1, 16);
    // A settled crown bubble between two of its colour pops in the next step.
    PutBubble(f.s, {4, 1}, Creature::None, 0);
    PutBubble(f.s, {5, 1}, Creature::Crown, 0);
    PutBubble(f.s, {6, 1}, Creature::None, 0);
    f.s.CellAt({5, 1}).settled = 1;
    f.s.crownsCollected = 2;
    f.s.rules.SetCrowns(2);

    ASSERT_TRUE(f.StepUntil([&] { return f.s.crownsCollected == 3; }));
    EXPECT_EQ(f.s.rules.crowns, 3);
    EXPECT_EQ(f.log.sounds.front(), 225);
    EXPECT_EQ(std::count(f.log.sounds.begin(), f.log.sounds.end(), 284), 1);
    // Rows 13 to 16 dropped; rows 1 to 12 stay.
    EXPECT_TRUE(f.RowsEmptyFrom(13));
    EXPECT_TRUE(f.s.CellAt({1, 12}).HasBubble());
    EXPECT_EQ(f.s.droppedCount, 20 + 19 + 20 + 19);
    // The screen's move after that step: the round is won.
    EXPECT_EQ(f.s.state, SessionState::RoundWon);
    EXPECT_EQ(f.log.sounds.back(), 217);
}

TEST(CreaturesInPlay, TheFlyerPopsItsWayUpAndWhatHangsDrops) {
    PlayFixture f;
    // A strip hanging from three cells of row 1 that lie on the flyer's way.
    CellCoord c{1, 1};
    do {
        const bool hangs = c.row == 1 ? c.col >= 10 && c.col <= 12 : c.row <= 16 && c.col >= 7 && c.col <= 14;
        if (hangs) PutBubble(f.s, c, Creature::None, 2);
    } while (f.s.NextCell(c));
    const int bubbles = CountBubbles(f.s);
    AddFreedCreature(f.s, Creature::Flyer, {10.5, 16.6});

    ASSERT_TRUE(f.StepUntil([&] { return !f.log.sounds.empty(); }));
    EXPECT_EQ(f.log.sounds, std::vector<int>{289});
    ASSERT_TRUE(f.StepUntil([&] {
        return std::none_of(f.s.movers.begin(), f.s.movers.end(),
                            [](const MovingBubble& b) { return b.cell.creature == Creature::Flyer; });
    }));
    EXPECT_EQ(f.log.sounds, std::vector<int>{289});  // the flyer's pops do not sound
    EXPECT_EQ(CountBubbles(f.s), 0);
    EXPECT_GE(f.s.poppedCount, 16);
    EXPECT_GT(f.s.droppedCount, 0);
    EXPECT_EQ(f.s.poppedCount + f.s.droppedCount, bubbles);
    EXPECT_EQ(f.s.friendsPopped, 0);
}

TEST(CreaturesInPlay, CullingSparesCrownsAndAboutThreeInTenFriends) {
    int friends = 0;
    int survivors = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        PlayFixture f(seed);
        f.FillRows(1, 6);
        // A friend or a crown in every other cell of rows 1 to 6.
        int crowns = 0;
        CellCoord c{1, 1};
        do {
            if (c.row > 6 || (c.col + c.row) % 2 != 0) continue;
            const int32_t creature = c.row == 1 ? Creature::Crown : 10 + (c.col % 10);
            PutBubble(f.s, c, creature, 1);
            if (creature == Creature::Crown)
                ++crowns;
            else
                ++friends;
        } while (f.s.NextCell(c));

        MovingBubble& enemy = AddFreedCreature(f.s, -10);
        f.s.LandingTest(enemy);
        EXPECT_EQ(f.log.sounds, std::vector<int>{283});
        int crownsLeft = 0;
        int killed = 0;
        c = {1, 1};
        do {
            const HexCell& cell = f.s.CellAt(c);
            if (cell.creature == Creature::Crown) ++crownsLeft;
            if (cell.creature >= 10 && cell.creature <= 19) ++survivors;
            if (c.row <= 6 && !cell.HasBubble()) ++killed;
        } while (f.s.NextCell(c));
        EXPECT_EQ(crownsLeft, crowns);
        // Killed friends' bubbles pop empty: popped, but not friends popped.
        EXPECT_EQ(f.s.poppedCount, killed);
        EXPECT_EQ(f.s.friendsPopped, 0);
    }
    EXPECT_NEAR(static_cast<double>(survivors) / friends, 0.3, 0.05) << friends << " friends";
}

TEST(CreaturesInPlay, AReturningEnemyComesBack) {
    // Alone at the bottom it floats up again after its stay, with the same enemy.
    {
        PlayFixture f;
        AddFreedCreature(f.s, -19, {5.0, 16.6});
        ASSERT_TRUE(f.StepUntil([&] { return f.s.owedPlain > 0; }));
        EXPECT_EQ(f.s.owedPlain, 3);
        f.s.owedPlain = 0;  // no owed arrivals to crowd it
        ASSERT_TRUE(f.StepUntil([&] { return f.s.movers.front().state == MoverState::Floating; }));
        const MovingBubble& b = f.s.movers.front();
        EXPECT_EQ(b.cell.creature, -19);
        EXPECT_TRUE(b.cell.HasBubble());
        EXPECT_EQ(f.log.sounds, std::vector<int>{287});
    }
    // Crowded, it waits in the queue and comes back in an arrival of its own.
    {
        PlayFixture f;
        AddFreedCreature(f.s, -17, {5.0, 16.6});
        ASSERT_TRUE(f.StepUntil([&] { return f.s.movers.front().state == MoverState::Landed; }));
        f.s.owedPlain = 0;
        // A bubble resting beside it at the end of its stay.
        MovingBubble& b = f.s.movers.front();
        b.timer = 2000;
        MovingBubble neighbour;
        neighbour.pos = neighbour.prevPos = {b.pos.x + 1.0, b.pos.y};
        neighbour.cell.Init(0, Creature::None);
        neighbour.SetState(MoverState::Popping);
        f.s.movers.push_back(neighbour);
        const Vec2 stayedAt = b.pos;
        f.Step();
        // It left the queue in the same step's arrivals, somewhere near the bottom.
        EXPECT_TRUE(f.s.respawnQueue.empty());
        int returned = 0;
        for (const MovingBubble& m : f.s.movers) {
            if (m.cell.creature != -17) continue;
            ++returned;
            EXPECT_EQ(m.state, MoverState::Spawned);
            EXPECT_TRUE(m.cell.HasBubble());
            EXPECT_NE(m.pos, stayedAt);
        }
        EXPECT_EQ(returned, 1);
    }
}

TEST(CreaturesInPlay, ADroppedEnemyIsLostWithoutEffect) {
    PlayFixture f;
    f.s.pushEnergy = f.s.slowEnergy = 0.6;
    // Hanging from nothing: it drops at the first pop check's drop search.
    PutBubble(f.s, {8, 1}, Creature::None, 3);
    PutBubble(f.s, {9, 1}, Creature::None, 3);
    PutBubble(f.s, {10, 1}, Creature::None, 3);
    f.s.CellAt({9, 1}).settled = 1;
    PutBubble(f.s, {9, 2}, -8, 4);
    ASSERT_TRUE(f.StepUntil([&] { return f.s.movers.empty(); }));
    EXPECT_EQ(f.s.enemiesDropped, 1);
    EXPECT_EQ(f.s.pushEnergyPending, 0.0);
    EXPECT_EQ(f.s.slowEnergyPending, 0.0);
    EXPECT_EQ(f.log.sounds, std::vector<int>{225});
}

TEST(CreaturesInPlay, ALifeLostDropsTheLowerHalf) {
    PlayFixture f;
    f.FillRows(1, 19);
    f.s.Step(-100.0, -100.0, false, false);
    EXPECT_EQ(f.s.lives, 2);
    EXPECT_EQ(f.log.sounds, std::vector<int>{220});
    EXPECT_TRUE(f.RowsEmptyFrom(10));
    EXPECT_TRUE(f.s.CellAt({1, 9}).HasBubble());
    EXPECT_EQ(f.s.pushEnergy, 0.5);
    EXPECT_EQ(f.s.slowEnergy, 0.5);
    EXPECT_EQ(f.log.fades, 1);

    // With the last life the board stays as it is and the game ends.
    PlayFixture last;
    last.FillRows(1, 19);
    last.s.lives = 1;
    last.s.totalScore = 100;
    last.Step();
    EXPECT_EQ(last.s.lives, 0);
    EXPECT_TRUE(last.s.CellAt({1, 19}).HasBubble());
    EXPECT_EQ(last.s.state, SessionState::GameOver);
    EXPECT_EQ(last.s.totalScore, 100);
}

}  // namespace
}  // namespace fizzant
