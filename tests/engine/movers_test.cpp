// Moving bubbles: rising, walls, the approach to the packed bubbles, docking,
// settling, crowd blocking, arrivals and falling.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/fixtures/play_fixture.h"

namespace fizzant {
namespace {

using Access = GameSessionTestAccess;

constexpr double kRow = 0.8660254038;

using MoverPlay = PlayTest;

TEST_F(MoverPlay, AFloatingBubbleRisesThreeUnitsASecond) {
    const struct {
        bool slow;
        double perStep;  // rise in a 30 ms step
    } cases[] = {{false, 0.09}, {true, 0.018}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slow ? "slow motion" : "normal");
        s_.movers.clear();
        s_.slowOn = c.slow;
        s_.slowTime = 0.0;
        s_.slowEnergy = 1.0;
        const MovingBubble& b = AddMover(MoverState::Floating, {10.0, 12.0});
        for (int k = 1; k <= 10; ++k) {
            Step();
            ASSERT_EQ(s_.movers.size(), 1u);
            EXPECT_NEAR(b.pos.y, 12.0 - k * c.perStep, 1e-12);
            EXPECT_EQ(b.pos.x, 10.0);
        }
    }
}

TEST_F(MoverPlay, TheLeftWallHoldsABubbleAtOneHalf) {
    const struct {
        double x;
        bool exact;  // the step's quarters add up without rounding
    } cases[] = {{0.75, true}, {1.5, true}, {2.0, true}, {0.7, false}, {1.3, false}, {2.05, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        s_.movers.clear();
        const MovingBubble& b = AddMover(MoverState::Floating, {c.x, 12.0});
        for (int k = 0; k < 10; ++k) {
            // The pointer just to the right pushes it left, harder than it rises.
            Step(30, b.pos + Vec2{0.3, 0.0});
        }
        if (c.exact) {
            EXPECT_EQ(b.pos.x, 0.5);
        } else {
            EXPECT_DOUBLE_EQ(b.pos.x, 0.5);  // held there within the rounding of its last step
        }
        EXPECT_TRUE(Access::Move(s_, b, {-0.5, 0.0}).flags & ContactWall);
        EXPECT_EQ(b.state, MoverState::Floating);
    }
}

TEST_F(MoverPlay, ABubbleHeldAtAWallUnderACrowdStaysInTheField) {
    // Pressed against the left wall (within the wall's give) while a bubble
    // presses down from just above it: every move is blocked at once and
    // steps back a little, and the wall puts back less than the step takes.
    MovingBubble& above = AddMover(MoverState::Popping, {0.5, 8.95});
    MovingBubble& b = AddMover(MoverState::Floating, {0.4999995, 10.0});
    for (int k = 0; k < 300; ++k) {
        above.pos = b.pos + Vec2{0.0, -1.05};
        const MoveResult r = Access::Move(s_, b, {-1.44, -0.09});
        EXPECT_TRUE(r.flags & ContactCrowd);
        b.pos += r.moved;
        ASSERT_GE(b.pos.x, 0.499999) << "move " << k;
    }
}

TEST_F(MoverPlay, ARisingBubbleStopsShortOfThePackedOnesAndDocks) {
    // One packed bubble at (10, 5), centre (9.5, 3.897); the bubble rises
    // straight toward it from below.
    const CellCoord packed{10, 5};
    const Vec2 centre = CellPosition(packed);
    struct Case {
        const char* what;
        std::vector<CellCoord> reserved;  // cells made Reserved (no bubble, not free)
        bool docks;
    };
    std::vector<CellCoord> allButFar;  // every board cell but (1, 20)
    CellCoord c{1, 1};
    do {
        if (!(c == packed) && !(c == CellCoord{1, 20})) allButFar.push_back(c);
    } while (s_.NextCell(c));
    std::vector<CellCoord> everyOther = allButFar;
    everyOther.push_back({1, 20});
    const Case cases[] = {
        {"free cells under it", {}, true},
        {"the nearest free cell far away", allButFar, false},
        {"no free cell at all", everyOther, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ClearBoard();
        s_.movers.clear();
        Put(packed, 3);
        for (const CellCoord r : k.reserved) Put(r, Content::Reserved);
        const MovingBubble& b = AddMover(MoverState::Floating, {centre.x, centre.y + 2.0});
        const double closest = std::sqrt(0.9);
        bool crossed = false;  // some step's move would have come closer than sqrt(0.9)
        for (int step = 0; step < 40 && b.state == MoverState::Floating; ++step) {
            const double before = std::sqrt(DistanceSquared(b.pos, centre));
            Access::MainPass(s_, MakeStepContext(30));
            const double after = std::sqrt(DistanceSquared(b.pos, centre));
            EXPECT_GE(after, closest) << "step " << step;
            if (before - 0.09 < closest) {
                crossed = true;
            } else {
                // Until then it rises freely, also between 1.0 and sqrt(0.9).
                EXPECT_NEAR(before - after, 0.09, 1e-9) << "step " << step;
                EXPECT_EQ(b.state, MoverState::Floating) << "step " << step;
            }
        }
        EXPECT_TRUE(crossed);
        if (k.docks) {
            ASSERT_EQ(b.state, MoverState::Docking);
            EXPECT_EQ(s_.CellAt(b.target).content, Content::Reserved);
            EXPECT_LT(std::sqrt(DistanceSquared(b.pos, CellPosition(b.target))), 1.2);
            // Held where it stays 1.0 away.
            EXPECT_GE(DistanceSquared(b.pos, centre), 1.0);
        } else {
            // Held at least 1.0 from the packed bubble's centre, still floating.
            EXPECT_EQ(b.state, MoverState::Floating);
            EXPECT_GE(DistanceSquared(b.pos, centre), 1.0 - 1e-9);
            EXPECT_NEAR(b.pos.x, centre.x, 1e-12);
        }
    }
}

TEST_F(MoverPlay, ABubbleUnderTheTopDocksIntoRowOneAndJoinsTheBoard) {
    // Nothing packed at all: the top itself stops it.
    const MovingBubble& b = AddMover(MoverState::Floating, {5.3, 2.0});
    int k = 0;
    for (; k < 40 && b.state == MoverState::Floating; ++k) Step();
    ASSERT_EQ(b.state, MoverState::Docking);
    const CellCoord target{6, 1};
    EXPECT_EQ(b.target, target);
    EXPECT_EQ(s_.CellAt(target).content, Content::Reserved);

    // It slides onto the cell's centre, and settles once it has docked 600 ms.
    int docking = 0;
    while (b.state == MoverState::Docking && docking < 100) {
        Step();
        ++docking;
    }
    ASSERT_EQ(b.state, MoverState::Settling);
    EXPECT_EQ(b.pos, CellPosition(target));
    EXPECT_EQ(docking, 20);  // 600 ms of 30 ms steps

    // Its settling time counts from the step it settled in, 30 ms each step:
    // written into the board after 16 more steps (510 ms), not before.
    for (int settling = 1; settling < 16; ++settling) {
        Step();
        ASSERT_EQ(s_.movers.size(), 1u) << settling;
        EXPECT_EQ(s_.CellAt(target).content, Content::Reserved);
    }
    const int32_t content = b.cell.content;
    Step();
    EXPECT_TRUE(s_.movers.empty());
    EXPECT_EQ(s_.CellAt(target).content, content);
    EXPECT_EQ(s_.CellAt(target).settled, 1);
    // The next step's pop check finds it alone and lets it rest.
    Step();
    EXPECT_EQ(s_.CellAt(target).settled, 0);
    EXPECT_EQ(s_.CellAt(target).content, content);
}

TEST_F(MoverPlay, SettlingTakesFiveHundredMilliseconds) {
    const struct {
        int32_t timer;
        uint32_t dtMs;
        bool joined;
    } cases[] = {{0, 100, false}, {400, 99, false}, {400, 100, true}, {470, 29, false}, {470, 30, true}, {0, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timer << " + " << c.dtMs);
        ClearBoard();
        s_.movers.clear();
        const CellCoord target{8, 9};
        MovingBubble& b = AddHolder(MoverState::Settling, target, CellPosition(target));
        b.cell.Init(4, 11);
        b.timer = c.timer;
        Access::MainPass(s_, MakeStepContext(c.dtMs));
        EXPECT_EQ(b.state == MoverState::Dead, c.joined);
        EXPECT_EQ(s_.CellAt(target).content, c.joined ? 4 : Content::Reserved);
        if (c.joined) {
            EXPECT_EQ(s_.CellAt(target).creature, 11);
            EXPECT_EQ(s_.CellAt(target).settled, 1);
            EXPECT_EQ(s_.CellAt(target).redraw, 1);
        } else {
            EXPECT_EQ(b.timer, c.timer + static_cast<int32_t>(c.dtMs));
        }
    }
}

TEST_F(MoverPlay, CrowdedPairsMayPartButNotCloseIn) {
    struct Case {
        const char* what;
        double gap;    // distance between the two centres
        double move;   // wanted move of the first toward the second (negative: away)
        bool crowded;  // ContactCrowd expected
    };
    const Case cases[] = {
        {"far apart, no contact", 3.0, 0.5, false},      {"stops short of 1.2 squared", 1.5, 0.5, true},
        {"overlapping, moving apart", 0.8, -0.3, false}, {"overlapping, moving closer", 0.8, 0.3, true},
        {"touching, moving closer", 1.0, 0.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s_.movers.clear();
        const Vec2 start{6.0, 10.0};
        const MovingBubble& a = AddMover(MoverState::Floating, start);
        const MovingBubble& other = AddMover(MoverState::Floating, start + Vec2{c.gap, 0.0});
        const MoveResult r = Access::Move(s_, a, {c.move, 0.0});
        EXPECT_EQ((r.flags & ContactCrowd) != 0, c.crowded);
        const double after2 = DistanceSquared(start + r.moved, other.pos);
        const double before2 = c.gap * c.gap;
        if (c.move < 0) {
            EXPECT_NEAR(r.moved.x, c.move, 1e-12);  // parts freely
        } else if (c.crowded) {
            EXPECT_GE(after2, std::min(before2, 1.2) - 1e-12);  // never closer than it was, nor inside 1.2
        } else {
            EXPECT_NEAR(r.moved.x, c.move, 1e-12);
        }
    }

    // A falling bubble is never blocked, and nothing is blocked by one.
    s_.movers.clear();
    MovingBubble& falling = AddMover(MoverState::Falling, {6.0, 10.0});
    const MovingBubble& floating = AddMover(MoverState::Floating, {6.0, 10.5});
    EXPECT_NEAR(Access::Move(s_, falling, {0.0, 0.4}).moved.y, 0.4, 1e-12);
    EXPECT_EQ(Access::Move(s_, floating, {0.0, -0.4}).flags & ContactCrowd, 0);
    falling.SetState(MoverState::Dead);
    EXPECT_EQ(Access::Move(s_, floating, {0.0, -0.4}).flags & ContactCrowd, 0);
}

TEST_F(MoverPlay, ArrivalsWithAndWithoutAPlace) {
    const double band = s_.rules.boardRows * kRow;  // new bubbles appear in band - 1.5 .. band - 0.5
    struct Case {
        const char* what;
        bool crowded;  // the arrival band is full of movers
        bool regular;  // the regular arrival is due
        int32_t owedWild;
        bool respawn;
    };
    const Case cases[] = {
        {"regular arrival", false, true, 0, false},
        {"regular arrival, no place", true, true, 0, false},
        {"owed and returning", false, false, 2, true},
        {"owed and returning, no place", true, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s_.movers.clear();
        s_.respawnQueue.clear();
        if (c.crowded) {
            // Every point of the band lies within 1.1 of one of these.
            for (int x = 0; x < 20; ++x) AddMover(MoverState::Popping, {0.5 + x, band - 1.0});
        }
        if (c.respawn) s_.respawnQueue.push_back(-19);
        s_.owedWild = c.owedWild;
        s_.arrivals = 4;
        s_.arrivalClock = c.regular ? s_.rules.BubbleInterval() : 0.0;
        const size_t before = s_.movers.size();
        // A 100 ms step: exactly one owed bubble is due.
        Access::Arrivals(s_, 0.1);

        const size_t expected = c.crowded ? 0 : (c.regular ? 1 : 2);
        ASSERT_EQ(s_.movers.size(), before + expected);
        // A regular arrival restarts the clock and counts, with or without a place.
        EXPECT_EQ(s_.arrivals, c.regular ? 5 : 4);
        EXPECT_EQ(s_.arrivalClock, c.regular ? 0.0 : 0.1);
        // Owed and returning ones wait for a place.
        EXPECT_EQ(s_.owedWild, c.owedWild - (c.crowded || c.owedWild == 0 ? 0 : 1));
        EXPECT_EQ(s_.respawnQueue.size(), c.respawn && c.crowded ? 1u : 0u);
        for (size_t i = before; i < s_.movers.size(); ++i) {
            const MovingBubble& b = s_.movers[i];
            EXPECT_EQ(b.state, MoverState::Spawned);
            EXPECT_GE(b.pos.x, 0.5);
            EXPECT_LE(b.pos.x, s_.rules.boardColumns - 0.5);
            EXPECT_GE(b.pos.y, band - 1.5);
            EXPECT_LE(b.pos.y, band - 0.5);
            EXPECT_TRUE(b.cell.HasBubble());
        }
        if (c.respawn && !c.crowded) {
            EXPECT_EQ(s_.movers[before].cell.creature, -19);
            EXPECT_LT(s_.movers[before].cell.content, s_.rules.ColourCount());
            EXPECT_EQ(s_.movers[before + 1].cell.content, Content::Wild);
        }
    }
}

TEST_F(MoverPlay, FallingBubblesPassThroughEverythingAndLeaveAtTheBottom) {
    // A packed field over the whole width and a floating bubble in the way.
    for (int32_t row = 1; row <= 7; ++row) {
        for (int32_t col = 1; col <= 19; ++col) Put({col, row}, col % 3);
    }
    const MovingBubble& falling = AddMover(MoverState::Falling, {9.7, 1.0}, 2);
    AddMover(MoverState::Floating, {9.7, 9.0});
    const double gone = (s_.rules.boardRows + 1) * kRow;
    EXPECT_NEAR(gone, 18.1865, 1e-4);

    double lastY = falling.pos.y;
    bool removed = false;
    for (int k = 0; k < 200 && !removed; ++k) {
        const double before = falling.pos.y;
        Step();
        removed =
            s_.movers.empty() || s_.movers.front().cell.content != 2 || s_.movers.front().state != MoverState::Falling;
        if (removed) break;
        lastY = falling.pos.y;
        EXPECT_GT(lastY, before) << "step " << k;  // never held up
        EXPECT_LE(lastY, gone) << "still listed past the bottom";
    }
    ASSERT_TRUE(removed);
    EXPECT_GT(lastY + 0.27 + 0.05, gone);  // it went in the step that took it past
    // The packed bubbles it passed through are all still there.
    EXPECT_EQ(s_.CellAt({10, 3}).content, 1);
}

}  // namespace
}  // namespace fizzant
