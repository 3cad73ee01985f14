#pragma once
// A check that a session in play is sound, for tests that run many steps:
// the board and the movers agree about reserved cells, every position is a
// finite point inside the field, the round's counters never go down and the
// list of movers stays a sane size.
//
//   SoundnessCheck check;
//   for (...) { session.Step(...); ASSERT_TRUE(check(session)) << "step " << k; }
//
// The check remembers the counters of the previous call; a new round number,
// or a round that starts afresh (every counter back at 0), starts a new
// baseline, and Reset() forgets the baseline explicitly (call it when a new
// game starts in the same round number).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/GameSession.h"

namespace fizzant {

class SoundnessCheck {
public:
    static constexpr size_t kMaxMovers = 1000;  // far above what the arrival rate allows
    static constexpr double kWallGive = 0.000001;  // the walls stop a bubble only this far past them
    static constexpr double kDockingGive = 0.5;    // how far the push out of packed bubbles may overshoot

    void Reset() { haveBaseline_ = false; }

    ::testing::AssertionResult operator()(const GameSession& s) {
        std::ostringstream fault;
        CheckBoardAndTargets(s, fault);
        CheckPositions(s, fault);
        CheckCounters(s, fault);
        if (s.movers.size() > kMaxMovers) fault << "movers list holds " << s.movers.size() << " entries; ";
        const std::string text = fault.str();
        if (text.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << text;
    }

private:
    struct Counters {
        int32_t popped, dropped, friends, enemies, arrivals, crowns;
        bool AllZero() const { return popped == 0 && dropped == 0 && friends == 0 && enemies == 0 && arrivals == 0 && crowns == 0; }
    };

    static bool Holds(const MovingBubble& b) {
        return b.state == MoverState::Docking || b.state == MoverState::Settling;
    }

    // Every Reserved cell belongs to exactly one docking or settling mover and
    // every such mover's target is a Reserved cell on the board; cells off the
    // board stay Outside.
    static void CheckBoardAndTargets(const GameSession& s, std::ostream& fault) {
        std::array<int, kStorageCells> holders{};
        for (const MovingBubble& b : s.movers) {
            const int state = static_cast<int>(b.state);
            if (state < 0 || state > 7) fault << "mover in state " << state << "; ";
            if (!Holds(b)) continue;
            if (!s.IsOnBoard(b.target)) {
                fault << "mover targets (" << b.target.col << "," << b.target.row << ") off the board; ";
                continue;
            }
            ++holders[StorageIndex(b.target)];
            if (s.CellAt(b.target).content != Content::Reserved) {
                fault << "mover in state " << state << " targets (" << b.target.col << "," << b.target.row
                      << ") holding content " << s.CellAt(b.target).content << "; ";
            }
        }
        for (int32_t i = 0; i < kStorageColumns; ++i) {
            for (int32_t j = 0; j < kStorageRows; ++j) {
                const CellCoord c{i, j};
                const HexCell& cell = s.CellAt(c);
                if (!s.IsOnBoard(c)) {
                    if (cell.content != Content::Outside) fault << "off-board cell (" << i << "," << j << ") holds " << cell.content << "; ";
                    continue;
                }
                const int32_t k = cell.content;
                const bool known = (k >= 0 && k < s.rules.ColourCount()) || k == Content::Wild || k == Content::Doom ||
                                   k == Content::Empty || k == Content::Reserved;
                if (!known) fault << "cell (" << i << "," << j << ") holds " << k << "; ";
                const int n = holders[StorageIndex(c)];
                if (k == Content::Reserved && n != 1) fault << "Reserved cell (" << i << "," << j << ") has " << n << " docking movers; ";
            }
        }
    }

    // Finite, inside the side walls and under the top, within the walls' own
    // give. Falling bubbles pass through everything and the flyer leaves
    // through the top. A docking bubble may stand a little past a wall for a
    // step after being pushed out of the packed bubbles; its next move brings
    // it back. Nothing holds a bubble above the bottom but its own rising.
    static void CheckPositions(const GameSession& s, std::ostream& fault) {
        for (size_t i = 0; i < s.movers.size(); ++i) {
            const MovingBubble& b = s.movers[i];
            const Vec2 p = b.pos;
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(b.prevPos.x) || !std::isfinite(b.prevPos.y)) {
                fault << "mover " << i << " at a position that is not finite; ";
                continue;
            }
            if (b.state == MoverState::Falling) continue;
            const bool flyer = b.state == MoverState::Landed && b.cell.creature == Creature::Flyer;
            const double give = b.state == MoverState::Docking ? kDockingGive : kWallGive;
            const double left = 0.5 - give;
            const double right = s.rules.boardColumns - 0.5 + give;
            const double top = 0.4330127019 - give;
            if (p.x < left || p.x > right || (!flyer && p.y < top)) {
                fault << "mover " << i << " in state " << static_cast<int>(b.state) << " at (" << p.x << ", " << p.y
                      << ") outside the field; ";
            }
        }
    }

    void CheckCounters(const GameSession& s, std::ostream& fault) {
        const Counters now{s.poppedCount, s.droppedCount, s.friendsPopped, s.enemiesDropped, s.arrivals, s.crownsCollected};
        if (haveBaseline_ && !now.AllZero() && s.round == lastRound_) {
            const auto down = [&](const char* name, int32_t before, int32_t after) {
                if (after < before) fault << name << " went down from " << before << " to " << after << "; ";
            };
            down("poppedCount", last_.popped, now.popped);
            down("droppedCount", last_.dropped, now.dropped);
            down("friendsPopped", last_.friends, now.friends);
            down("enemiesDropped", last_.enemies, now.enemies);
            down("arrivals", last_.arrivals, now.arrivals);
            down("crownsCollected", last_.crowns, now.crowns);
        }
        last_ = now;
        lastRound_ = s.round;
        haveBaseline_ = true;
    }

    bool haveBaseline_ = false;
    Counters last_{};
    int32_t lastRound_ = 0;
};

}  // namespace fizzant
