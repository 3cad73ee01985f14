// The forces and the collision-limited move written out plainly, every packed
// cell and every mover tested at every point, compared bit for bit with the
// session's own, which looks only at what lies within reach. Random fields:
// packed rows, crowds that overlap, bubbles at the walls, long and short moves,
// more cells and movers within reach than the session lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/GameMath.h"
#include "tests/engine/fixtures/play_fixture.h"

namespace fizzant {
namespace {

// PlainCrowdForce builds on PlainBoardPull, and PlainMove holds the move at the walls, sweeps it
// past the packed cells with PlainSweep, then steps it through the movers. The test fills the
// session with random fields and asks both these functions and the session for each mover's force
// and moves. The plain functions take the session as const, so both sides answer for the same
// state. Results are compared by their bits, so the order of additions and the form of each
// expression count: regrouping a sum can fail the test.
Vec2 Toward(Vec2 a, Vec2 b) {
    const double angle = math::Atan2(b.y - a.y, b.x - a.x);
    return {math::Cos(angle), math::Sin(angle)};
}

ForceResult PlainBoardPull(const GameSession& s, Vec2 p) {
    ForceResult r;
    const CellCoord n = NearestCell(p);
    const auto ns = Neighbours(n);
    // The nearest cell comes first and its neighbours follow in their own order, since adding the
    // pulls in another order could round differently.
    const CellCoord cells[] = {n, ns[0], ns[1], ns[2], ns[3], ns[4], ns[5]};
    for (const CellCoord c : cells) {
        if (!s.CellAt(c).HasBubble()) continue;
        const Vec2 centre = CellPosition(c);
        double d2 = DistanceSquared(p, centre);
        // The floor keeps a pull from growing without bound near a centre: at distance 1 it is
        // 0.25, at 0.5 or nearer it is 1.
        if (d2 <= 0.25) d2 = 0.25;
        r.force += Toward(p, centre) * (0.25 / d2);
        r.any = true;
    }
    return r;
}

ForceResult PlainCrowdForce(const GameSession& s, const MovingBubble& b) {
    ForceResult r = PlainBoardPull(s, b.pos);
    r.force = r.force * 0.25;
    for (const MovingBubble& o : s.movers) {
        // Compares places, not identity: this skips the mover itself and any other at the very
        // same point, from which no direction could be taken.
        if (o.pos == b.pos) continue;
        double d2 = DistanceSquared(b.pos, o.pos);
        if (d2 <= 0.25) d2 = 0.25;
        double k = 0.25 / d2;
        // A falling bubble one unit away pushes a floating one with 1.25 instead of 0.25.
        if (b.state == MoverState::Floating && o.state == MoverState::Falling) k = k * 5;
        r.force -= Toward(b.pos, o.pos) * k;
        r.any = true;
    }
    return r;
}

Vec2 PlainSweep(const GameSession& s, const MovingBubble& b, Vec2 d, double limit, int& flags) {
    // Cleared first, so that a second sweep with another limit reports only its own contact.
    flags &= ~ContactBubble;
    Vec2 q = b.pos;
    // A falling bubble passes through the packed ones. The sum and difference stay written out
    // because they may round to something other than d.
    if (b.state == MoverState::Falling) return (b.pos + d) - b.pos;
    // A docking or settling bubble must be able to enter its own cell, which counts as holding a
    // bubble once reserved or filled.
    const bool ownTarget = b.state == MoverState::Docking || b.state == MoverState::Settling;
    auto touches = [&](Vec2 p) {
        const int32_t col0 = static_cast<int32_t>(p.x);
        // The factor is one over the row height, so truncation gives the first row worth testing.
        // For a point at (4.3, 2.0) the product is 2.309, and columns 4 to 6 of rows 2 to 4 are
        // tried.
        const int32_t row0 = static_cast<int32_t>(p.y * 1.154700538358503);
        for (int32_t i = col0; i <= col0 + 2; ++i) {
            for (int32_t j = row0; j <= row0 + 2; ++j) {
                if (i > s.rules.boardColumns || j > s.rules.boardRows) continue;
                const CellCoord c{i, j};
                if (!s.CellAt(c).HasBubble() || (ownTarget && c == b.target)) continue;
                if (DistanceSquared(p, CellPosition(c)) < limit) return true;
            }
        }
        return false;
    };
    bool contact = false;
    for (int k = 0; k < 4 && !contact; ++k) {
        q += Vec2{d.x / 4, d.y / 4};
        contact = touches(q);
    }
    if (contact) {
        flags |= ContactBubble;
        // Goes back to the last clear quarter and on in twentieths. For a move of 2.0 that touches
        // at 1.5, it resumes from 1.0, and if 1.3 touches it ends at 1.2.
        q -= Vec2{d.x / 4, d.y / 4};
        for (int k = 0; k < 5; ++k) {
            q += Vec2{d.x / 20, d.y / 20};
            if (touches(q)) {
                q -= Vec2{d.x / 20, d.y / 20};
                break;
            }
        }
    }
    return q - b.pos;
}

MoveResult PlainMove(const GameSession& s, const MovingBubble& b, Vec2 m) {
    const double columns = s.rules.boardColumns;
    const double bottom = s.rules.boardRows * 0.8660254038 - 0.5;
    MoveResult result;
    int& flags = result.flags;
    Vec2 p = b.pos + m;
    auto hold = [&](double& v, double at) {
        v = at;
        flags |= ContactWall;
    };
    if (p.x < 0.499999) hold(p.x, 0.5);
    if (p.x > columns - 0.5 + 0.000001) hold(p.x, columns - 0.5);
    if (p.y < 0.43301170190000005) hold(p.y, 0.4330127019);
    // Only a floating bubble moving down is held at the bottom; one already below it and rising is
    // left alone.
    if (b.state == MoverState::Floating && m.y > 0 && p.y > bottom + 0.000001) hold(p.y, bottom);
    const Vec2 d = p - b.pos;

    Vec2 r = PlainSweep(s, b, d, 1.0, flags);
    if (flags & ContactBubble) {
        const Vec2 r1 = r;
        // The limits are squared distances. If the sweep at 0.9 is clear, the full move stands
        // with no contact flagged, so a mere graze does not stop a bubble; otherwise the stricter
        // sweep's shorter move is used.
        r = PlainSweep(s, b, d, 0.9, flags);
        if (flags & ContactBubble) r = r1;
    }

    auto blocked = [&](Vec2 q) {
        if (b.state == MoverState::Falling) return false;
        for (const MovingBubble& o : s.movers) {
            if (o.pos == b.pos || o.state == MoverState::Dead || o.state == MoverState::Falling) continue;
            const double here2 = DistanceSquared(b.pos, o.pos);
            const double there2 = DistanceSquared(q, o.pos);
            // Movers that already overlap may move apart, or a crowd could never loosen. This
            // holds only below 1.0: a pair going from 1.10 to 1.15 squared is still blocked by the
            // next test.
            if (here2 < 1.0 && there2 > here2) continue;
            if (there2 < 1.2) return true;
        }
        return false;
    };
    Vec2 q = b.pos;
    for (int k = 0; k < 4; ++k) {
        q += Vec2{r.x / 4, r.y / 4};
        if (!blocked(q)) continue;
        q -= Vec2{r.x / 4, r.y / 4};
        for (int j = 0; j < 5; ++j) {
            q += Vec2{r.x / 20, r.y / 20};
            if (blocked(q)) {
                q -= Vec2{r.x / 20, r.y / 20};
                break;
            }
        }
        flags |= ContactCrowd;
        // One more twentieth back, beyond the last clear point. With r.x at 2.0 and a block at
        // 1.2, the bubble ends at 1.0; blocked at the very first twentieth, it ends 0.1 behind its
        // start, which is why the limits are applied again below.
        q -= Vec2{r.x / 20, r.y / 20};
        // The game's mend: the step back takes it no further past a wall or
        // limit than it already was.
        q.x = std::max(q.x, std::min(0.5, b.pos.x));
        q.x = std::min(q.x, std::max(columns - 0.5, b.pos.x));
        q.y = std::max(q.y, std::min(0.4330127019, b.pos.y));
        if (b.state == MoverState::Floating) q.y = std::min(q.y, std::max(bottom, b.pos.y));
        break;
    }
    result.moved = q - b.pos;
    return result;
}

// Stricter than ==, which takes 0.0 and -0.0 as equal.
bool SameBits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Integer draws of a generator of the test's own.
class Draws {
public:
    explicit Draws(uint32_t seed) : state_(seed) {}
    uint32_t Below(uint32_t n) {
        state_ = state_ * 1664525u + 1013904223u;
        // The low bits of such a generator repeat in short cycles, so they are dropped before the
        // remainder is taken.
        return (state_ >> 8) % n;
    }
    // Below(1000001) reaches 1000000, so both ends of the range can be drawn.
    double Between(double low, double high) { return low + (high - low) * Below(1000001) / 1000000.0; }

private:
    uint32_t state_;
};

using Access = GameSessionTestAccess;
using MotionReference = PlayTest;

TEST_F(MotionReference, TheMoveAndTheForcesMatchThePlainRules) {
    // Floating is listed twice, so it is drawn for a quarter of the movers on average.
    constexpr MoverState kStates[] = {MoverState::Floating, MoverState::Floating, MoverState::Docking,
                                      MoverState::Settling, MoverState::Popping,  MoverState::Falling,
                                      MoverState::Landed,   MoverState::Dead};
    const double columns = s_.rules.boardColumns;
    const double bottom = s_.rules.boardRows * 0.8660254038;
    Draws draw(12345);
    int crowded = 0;  // moves that some mover stopped
    int touched = 0;  // moves that touched a packed bubble
    for (int field = 0; field < 200; ++field) {
        SCOPED_TRACE(testing::Message() << "field " << field);
        ClearBoard();
        s_.movers.clear();
        // Packed rows, thinner further down; a dense field every few.
        const int32_t rows = static_cast<int32_t>(2 + draw.Below(12));
        const uint32_t density = field % 4 == 0 ? 95 : 60;
        for (int32_t row = 1; row <= rows; ++row) {
            // Even rows are set in by half a bubble and hold one fewer.
            for (int32_t col = 1; col <= (IsOddRow(row) ? 20 : 19); ++col) {
                if (draw.Below(100) < density) Put({col, row}, static_cast<int32_t>(draw.Below(5)));
            }
        }
        // Movers: scattered, in a tight crowd, or against a wall; every third
        // field more of them than a move lists, half in the crowd; the first
        // field more than the game ever holds.
        const uint32_t count = field == 0 ? 300 : 1 + draw.Below(field % 3 == 0 ? 120 : 60);
        const Vec2 crowd{draw.Between(1.0, columns - 1.0), draw.Between(2.0, bottom - 1.0)};
        for (uint32_t i = 0; i < count; ++i) {
            Vec2 p;
            // Every third field draws only the first two cases, crowd or wall; elsewhere half the
            // movers are scattered.
            switch (draw.Below(field % 3 == 0 ? 2 : 4)) {
            case 0: p = crowd + Vec2{draw.Between(-1.5, 1.5), draw.Between(-1.5, 1.5)}; break;
            case 1: p = {draw.Below(2) ? 0.5 : columns - 0.5, draw.Between(0.4, bottom)}; break;
            default: p = {draw.Between(-0.2, columns + 0.2), draw.Between(0.3, bottom + 0.3)}; break;
            }
            MovingBubble& b = AddMover(kStates[draw.Below(8)], p, static_cast<int32_t>(draw.Below(5)));
            if (b.state == MoverState::Docking || b.state == MoverState::Settling) {
                b.target = NearestCell(p);
                // An empty target is reserved, so the sweep meets a cell it must ignore for this
                // mover but not for others.
                if (s_.CellAt(b.target).content == Content::Empty) Put(b.target, Content::Reserved);
            }
        }
        // Now and then two at the very same place.
        if (draw.Below(3) == 0) AddMover(MoverState::Floating, s_.movers.front().pos);

        for (const MovingBubble& b : s_.movers) {
            const ForceResult plain = PlainCrowdForce(s_, b);
            const ForceResult own = Access::CrowdForce(s_, b);
            ASSERT_TRUE(SameBits(own.force, plain.force) && own.any == plain.any)
                << "crowd force at (" << b.pos.x << ", " << b.pos.y << ")";
            for (int k = 0; k < 4; ++k) {
                // The shortest moves stay within a fraction of a bubble, while one of 9.0 tests
                // points 2.25 apart and can leap over a bubble; both sides must then miss it
                // alike.
                const double longest[] = {0.05, 0.5, 2.6, 9.0};
                const double length = draw.Between(0.0, longest[k]);
                const double angle = draw.Between(-3.2, 3.2);
                const Vec2 m{length * std::cos(angle), length * std::sin(angle)};
                const MoveResult want = PlainMove(s_, b, m);
                const MoveResult got = Access::Move(s_, b, m);
                ASSERT_TRUE(SameBits(got.moved, want.moved) && got.flags == want.flags)
                    << "move from (" << b.pos.x << ", " << b.pos.y << ") by (" << m.x << ", " << m.y << "), state "
                    << static_cast<int>(b.state) << ": flags " << got.flags << " for " << want.flags;
                crowded += (want.flags & ContactCrowd) != 0;
                touched += (want.flags & ContactBubble) != 0;
            }
        }
    }
    // The fields made both kinds of contact often.
    EXPECT_GT(crowded, 1000);
    // Without such counts, fields in which nothing ever met would pass and prove little.
    EXPECT_GT(touched, 300);
}

}  // namespace
}  // namespace fizzant
