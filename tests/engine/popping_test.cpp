// Matching, popping and dropping: the groups with their wild and doom rules,
// the release into movers, what drops after a pop, the lower rows cleared,
// and the step around a pop.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "tests/engine/fixtures/play_fixture.h"

namespace fizzant {
namespace {

using Access = GameSessionTestAccess;
using PopPlay = PlayTest;

constexpr int32_t R = 0;  // red
constexpr int32_t B = 1;  // blue
constexpr int32_t W = Content::Wild;
constexpr int32_t D = Content::Doom;

TEST_F(PopPlay, GroupsOfThreePopWithWildAndDoomRules) {
    struct Case {
        const char* what;
        std::vector<int32_t> row;     // contents of row 1 from column 3 on; -2 leaves a gap
        int32_t settledColumn;        // the cell that has just come to rest
        std::vector<int32_t> popped;  // columns that pop
    };
    const Case cases[] = {
        {"two reds and a third settling", {R, R, R}, 5, {3, 4, 5}},
        {"a group of two only rests", {R, R, B}, 4, {}},
        {"a longer group pops whole", {B, R, R, R, R, B}, 4, {4, 5, 6, 7}},
        {"two reds and a settling wild", {R, R, W}, 5, {3, 4, 5}},
        {"a wild between two reds and two blues pops both", {R, R, W, B, B}, 5, {3, 4, 5, 6, 7}},
        {"a wild next to two reds and one blue pops the reds", {R, R, W, B}, 5, {3, 4, 5}},
        {"a red settling on a wild next to a red", {R, W, R}, 5, {3, 4, 5}},
        {"a wild links a colour across it, not another", {R, W, R, B}, 5, {3, 4, 5}},
        {"three wilds pop on their own", {W, W, W}, 4, {3, 4, 5}},
        {"two wilds and a blue are a blue group too", {R, R, W, W, B}, 6, {3, 4, 5, 6, 7}},
        {"a settling wild beside a wild pops both sides", {B, W, W, R, R}, 4, {3, 4, 5, 6, 7}},
        {"a wild with one red and one blue rests", {R, W, B}, 4, {}},
        {"a doom next to two dooms stays", {D, D, D}, 5, {}},
        {"a doom never joins a group", {R, R, D, R}, 5, {}},
        {"a red between a doom and a red rests", {R, D, R, R}, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBoard();
        s_.movers.clear();
        s_.poppedCount = 0;
        for (size_t i = 0; i < c.row.size(); ++i) {
            if (c.row[i] != Content::Empty) Put({static_cast<int32_t>(3 + i), 1}, c.row[i]);
        }
        s_.CellAt({c.settledColumn, 1}).settled = 1;
        const std::vector<int32_t>& expected = c.popped;

        const bool popped = s_.PopCheck();
        EXPECT_EQ(popped, !expected.empty());
        EXPECT_EQ(s_.poppedCount, static_cast<int32_t>(expected.size()));
        for (size_t i = 0; i < c.row.size(); ++i) {
            const int32_t col = static_cast<int32_t>(3 + i);
            const bool gone = std::count(expected.begin(), expected.end(), col) > 0;
            const HexCell& cell = s_.CellAt({col, 1});
            EXPECT_EQ(cell.content, gone ? Content::Empty : c.row[i]) << "column " << col;
            EXPECT_EQ(cell.settled, 0) << "column " << col;
        }
        // Each popped bubble became a popping mover on its cell's centre.
        ASSERT_EQ(s_.movers.size(), expected.size());
        for (const int32_t col : expected) {
            const bool found = std::any_of(s_.movers.begin(), s_.movers.end(), [&](const MovingBubble& b) {
                return b.state == MoverState::Popping && b.pos == CellPosition({col, 1});
            });
            EXPECT_TRUE(found) << "column " << col;
        }
        if (expected.empty()) {
            EXPECT_EQ(s_.CellAt({c.settledColumn, 1}).redraw, 1);
        }
    }
}

TEST_F(PopPlay, WhatHangsFromAPopDropsWhole) {
    // Three reds in the top row; under them a cluster that hangs from them
    // only, and a neighbour that hangs on elsewhere through a doom bubble.
    Put({{4, 1}, {5, 1}, {6, 1}}, R);
    Put({{5, 2}, {5, 3}, {4, 4}, {5, 4}}, B);
    Put({9, 1}, B);
    Put({9, 2}, D);
    Put({9, 3}, B);
    s_.CellAt({4, 4}).Init(B, -8);  // an enemy in the cluster
    s_.CellAt({5, 1}).Init(R, Creature::Crown);
    s_.CellAt({6, 1}).settled = 1;

    EXPECT_TRUE(s_.PopCheck());
    EXPECT_EQ(s_.poppedCount, 3);
    EXPECT_EQ(s_.friendsPopped, 1);  // the crown
    EXPECT_EQ(s_.droppedCount, 4);
    EXPECT_EQ(s_.enemiesDropped, 1);
    // The popped three, then the cluster in board order, each at its cell's centre.
    const std::vector<CellCoord> dropped = {{5, 2}, {5, 3}, {4, 4}, {5, 4}};
    ASSERT_EQ(s_.movers.size(), 7u);
    for (size_t i = 0; i < dropped.size(); ++i) {
        const MovingBubble& b = s_.movers[3 + i];
        EXPECT_EQ(b.state, MoverState::Falling);
        EXPECT_EQ(b.pos, CellPosition(dropped[i]));
        EXPECT_EQ(b.cell.content, B);
        EXPECT_EQ(s_.CellAt(dropped[i]).content, Content::Empty);
    }
    EXPECT_EQ(s_.movers[5].cell.creature, -8);
    // Held through the doom bubble.
    EXPECT_EQ(s_.CellAt({9, 3}).content, B);
    EXPECT_TRUE(s_.FindUnsupported().empty());
    EXPECT_FALSE(s_.DropUnsupported());
}

TEST_F(PopPlay, DockingBubblesNearAReleaseFloatAgain) {
    const CellCoord popped{10, 1};
    Put({{9, 1}, {10, 1}, {11, 1}}, R);
    const Vec2 centre = CellPosition(popped);
    const struct {
        MoverState state;
        CellCoord target;
        double distance;  // from the popped bubble's centre, straight down
        bool freed;
    } cases[] = {
        {MoverState::Docking, {10, 4}, 2.9, true},
        {MoverState::Settling, {4, 4}, 2.99, true},
        {MoverState::Docking, {12, 5}, 3.0, false},
        {MoverState::Docking, {16, 5}, 3.1, false},
    };
    for (const auto& c : cases) AddHolder(c.state, c.target, centre + Vec2{0.0, c.distance});
    s_.CellAt(popped).settled = 1;
    ASSERT_TRUE(s_.PopCheck());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].distance);
        EXPECT_EQ(s_.movers[i].state, cases[i].freed ? MoverState::Floating : cases[i].state);
        EXPECT_EQ(s_.CellAt(cases[i].target).content, cases[i].freed ? Content::Empty : Content::Reserved);
    }
}

TEST_F(PopPlay, ClearLowerRowsKeepsTheUpperHalf) {
    // A full board, and an island in row 9 that only the lower rows held up.
    CellCoord c{1, 1};
    do {
        Put(c, (c.col + c.row) % 4);
    } while (s_.NextCell(c));
    for (int32_t col = 1; col <= 19; ++col) Put({col, 8}, Content::Empty);
    Put({{1, 9},
         {2, 9},
         {3, 9},
         {4, 9},
         {6, 9},
         {7, 9},
         {8, 9},
         {9, 9},
         {10, 9},
         {11, 9},
         {12, 9},
         {13, 9},
         {14, 9},
         {15, 9},
         {16, 9},
         {17, 9},
         {18, 9},
         {19, 9},
         {20, 9}},
        Content::Empty);
    // Left: (5, 9) alone, under the empty row 8.

    int lower = 0;
    c = {1, 1};
    do {
        if (c.row >= 10) ++lower;
    } while (s_.NextCell(c));
    s_.ClearLowerRows(0.5);
    EXPECT_EQ(s_.droppedCount, lower + 1);
    c = {1, 1};
    do {
        const bool kept = c.row <= 7;
        EXPECT_EQ(s_.CellAt(c).HasBubble(), kept) << c.col << "," << c.row;
    } while (s_.NextCell(c));
    for (const MovingBubble& b : s_.movers) EXPECT_EQ(b.state, MoverState::Falling);

    // A third kept: rows 13 and below go.
    ClearBoard();
    s_.movers.clear();
    for (int32_t row = 1; row <= 20; ++row) Put({3, row}, B);
    s_.ClearLowerRows(0.3333);
    EXPECT_TRUE(s_.CellAt({3, 12}).HasBubble());
    EXPECT_FALSE(s_.CellAt({3, 13}).HasBubble());
}

// A clock that reads the given values in turn, then keeps the last.
class ScriptedClock final : public Clock {
public:
    explicit ScriptedClock(std::deque<uint32_t> values) : values_(std::move(values)) {}
    uint32_t Milliseconds() const override {
        const uint32_t v = values_.front();
        if (values_.size() > 1) values_.pop_front();
        return v;
    }

private:
    mutable std::deque<uint32_t> values_;
};

TEST_F(PopPlay, AStepThatPopsSoundsOnceAndCountsThePopsTimeForTheTimers) {
    // Two groups come to rest in the same step.
    Put({{2, 1}, {3, 1}, {4, 1}}, R);
    Put({{12, 1}, {13, 1}, {14, 1}}, B);
    s_.CellAt({3, 1}).settled = 1;
    s_.CellAt({13, 1}).settled = 1;
    const MovingBubble& floating = AddMover(MoverState::Floating, {8.0, 12.0});
    // The step reads 30 ms since the last one; the pop check takes 40 more.
    ScriptedClock clock2({s_.lastStepTime + 30, s_.lastStepTime + 70});
    s_.SetClock(&clock2);
    s_.Step(kFarAway.x, kFarAway.y, false, false);

    EXPECT_EQ(log_.Count(225), 1);
    EXPECT_EQ(s_.poppedCount, 6);
    EXPECT_EQ(s_.lastStepTime, clock2.Milliseconds());
    // Bubbles moved by the 30 ms step; timers advanced by 70 ms.
    EXPECT_NEAR(floating.pos.y, 12.0 - 0.09, 1e-12);
    ASSERT_EQ(s_.movers.size(), 7u);
    for (size_t i = 1; i < s_.movers.size(); ++i) {
        EXPECT_EQ(s_.movers[i].state, MoverState::Popping);
        EXPECT_EQ(s_.movers[i].timer, 70);
    }
    // A step without a pop asks for no sound.
    log_.sounds.clear();
    s_.SetClock(&clock_);
    clock_.Set(s_.lastStepTime + 30);
    s_.Step(kFarAway.x, kFarAway.y, false, false);
    EXPECT_EQ(log_.Count(225), 0);
    // The bursts end 300 ms in: without creatures they are gone.
    for (int k = 0; k < 8; ++k) Step();
    EXPECT_EQ(s_.movers.size(), 1u);
}

}  // namespace
}  // namespace fizzant
