#pragma once
// A small stage for the play tests: a session in play on an empty board, with
// a clock that only moves when told and the sounds it asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/GameSession.h"
#include "engine/session_test_access.h"
#include "rules/Clock.h"
#include "rules/Random.h"

namespace fizzant {

struct SoundLog final : SessionEvents {
    std::vector<int> sounds;
    int fades = 0;
    void PlaySound(int id) override { sounds.push_back(id); }
    void StartCursorFade() override { ++fades; }
    int Count(int id) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }
};

inline constexpr Vec2 kFarAway{-100.0, -100.0};  // an aim point out of every reach

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedRandom().Seed(2024);
        s_.SetClock(&clock_);
        s_.SetEvents(log_);
        s_.NewGame();
        ClearBoard();
        // No regular arrival unless a test asks for one.
        s_.arrivalClock = -1.0e9;
        s_.lastStepTime = clock_.Milliseconds();
    }

    // Every board cell Empty.
    void ClearBoard() {
        CellCoord c{1, 1};
        do {
            s_.CellAt(c).Init(Content::Empty, Creature::None);
        } while (s_.NextCell(c));
    }

    void Put(CellCoord c, int32_t content, int32_t creature = Creature::None) { s_.CellAt(c).Init(content, creature); }
    void Put(std::initializer_list<CellCoord> cells, int32_t content) {
        for (const CellCoord c : cells) Put(c, content);
    }

    MovingBubble& AddMover(MoverState state, Vec2 pos, int32_t content = 0, int32_t creature = Creature::None) {
        MovingBubble b;
        b.pos = pos;
        b.prevPos = pos;
        b.cell.Init(content, creature);
        b.SetState(state);
        return s_.movers.emplace_back(b);
    }

    // A docking or settling mover that holds its Reserved target.
    MovingBubble& AddHolder(MoverState state, CellCoord target, Vec2 pos) {
        MovingBubble& b = AddMover(state, pos);
        b.target = target;
        Put(target, Content::Reserved);
        return b;
    }

    // One whole step of the given length.
    void Step(uint32_t ms = 30, Vec2 aim = kFarAway, bool primary = false, bool secondary = false) {
        clock_.Advance(ms);
        s_.Step(aim.x, aim.y, primary, secondary);
    }

    ManualClock clock_{100000};
    SoundLog log_;
    GameSession s_;
};

}  // namespace fizzant
