// Moving bubbles: arrivals, the forces, the collision-limited move, the
// docking approach, crowd spreading and the main pass of the step.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "base/GameMath.h"
#include "base/Random.h"
#include "engine/GameSession.h"
#include "engine/Motion_local.h"
#include "engine/MoverSpots_local.h"

namespace fizzant {

namespace {

constexpr double kTopCentre = 0.4330127019;  // centre height of row 1: the top limit
constexpr double kLimitSlack = 0.000001;     // walls give way this much before they stop a bubble
constexpr double kLeftLimit = 0.499999;      // x below this meets the left wall
constexpr double kTopLimit = kTopCentre - kLimitSlack;
static_assert(kTopLimit == 0.43301170190000005);
constexpr double kArrivalClearance = 1.1 * 1.1;  // squared: a new bubble keeps this far from every mover
constexpr int kArrivalTries = 20;
constexpr double kPullReach = 0.25;      // a force's squared distance is never taken below this
constexpr double kDockReach = 1.2;       // a floating bubble docks if a free cell lies this near
constexpr double kCrowdBlock = 1.2;      // squared distance at which another mover blocks a move
constexpr int32_t kSettleMs = 500;       // a settling bubble joins the board after this
constexpr int32_t kDockMs = 600;         // docking at least this long before settling
constexpr int32_t kBurstMs = 300;        // a popping bubble bursts after this
constexpr int32_t kLandedStayMs = 2000;  // a landed creature stays this long

// Margins that keep the listing of what a move could meet wider than the
// tests themselves, whatever the rounding of the tested points.
constexpr double kReachMargin = 0.01;
constexpr double kCrowdReach = 1.0954451150103321 + kReachMargin;  // sqrt(kCrowdBlock) and the margin

// The packed bubbles near a sweep: cell and centre. The entries are left
// uninitialised; only the first count are ever read.
struct NearCells {
    static constexpr int kCapacity = 48;
    struct Entry {
        int32_t col, row;
        double x, y;
    };
    Entry cells[kCapacity];
    int count = 0;
};

// The movers near a move: position and squared distance from the move's start.
struct NearMovers {
    static constexpr int kCapacity = 48;
    struct Entry {
        double x, y, here2;
    };
    Entry movers[kCapacity];
    int count = 0;
};

bool IsDockingOrSettling(const MovingBubble& b) {
    return b.state == MoverState::Docking || b.state == MoverState::Settling;
}

}  // namespace

//-----------------------------------------------------------------------------
// Arrivals
//-----------------------------------------------------------------------------

std::optional<Vec2> GameSession::FindArrivalPlace() {
    Random& random = SharedRandom();
    for (int attempt = 0; attempt < kArrivalTries; ++attempt) {
        // A band one bubble high just above the bottom limit.
        const double x = 0.5 + (rules.boardColumns - 1) * random.Fraction();
        const double y = rules.boardRows * kRowHeight - (0.5 + random.Fraction());
        const Vec2 p{x, y};
        const bool clear = std::all_of(movers.begin(), movers.end(), [p](const MovingBubble& o) {
            return DistanceSquared(o.pos, p) >= kArrivalClearance;
        });
        if (clear) return p;
    }
    return std::nullopt;
}

void GameSession::Arrivals(double dt) {
    // Slow motion slows the arrivals too.
    const double f = slowOn ? 0.3333 : 1.0;
    auto addBubble = [this](Vec2 p) -> MovingBubble& {
        MovingBubble& b = movers.emplace_back(FreshMover(p));
        b.SetState(MoverState::Spawned);
        return b;
    };

    // The regular arrival; one without a place is lost but still counted.
    arrivalClock += f * dt;
    if (rules.BubbleInterval() <= arrivalClock) {
        if (const std::optional<Vec2> p = FindArrivalPlace()) {
            MovingBubble& b = addBubble(*p);
            const int32_t creature = rules.DrawIncomingCreature();
            const int32_t content = rules.DrawIncomingBubble();
            b.cell.Init(content, creature);
        }
        arrivalClock = 0.0;
        arrivals += 1;
    }

    // A creature coming back in a new bubble.
    if (!respawnQueue.empty()) {
        if (const std::optional<Vec2> p = FindArrivalPlace()) {
            const int32_t code = respawnQueue.front();
            respawnQueue.pop_front();
            MovingBubble& b = addBubble(*p);
            b.cell.Init(SharedRandom().Modulo(rules.ColourCount()), code);
        }
    }

    // Owed bubbles, about ten a second: the fraction of one decides by a draw.
    const double x = f * dt * 10;
    int32_t n = static_cast<int32_t>(x);
    if (SharedRandom().Modulo(1000) < static_cast<int32_t>((x - n) * 1000)) n += 1;
    for (int32_t k = 0; k < n; ++k) {
        if (owedPlain + owedWild + owedDoom <= 0) break;
        const std::optional<Vec2> p = FindArrivalPlace();
        if (!p) continue;
        MovingBubble& b = addBubble(*p);
        if (owedDoom > 0) {
            b.cell.Init(Content::Doom, Creature::None);
            owedDoom -= 1;
        } else if (owedWild > 0) {
            b.cell.Init(Content::Wild, Creature::None);
            owedWild -= 1;
        } else {
            const int32_t creature = rules.DrawIncomingCreature();
            const int32_t content = rules.DrawIncomingBubble();
            b.cell.Init(content, creature);
            owedPlain -= 1;
        }
    }
}

//-----------------------------------------------------------------------------
// Forces
//-----------------------------------------------------------------------------

ForceResult GameSession::BoardPull(Vec2 p) const {
    ForceResult result;
    const CellCoord n = NearestCell(p);
    // Each packed bubble pulls along the direction toward its centre,
    // cos(atan2(dy, dx)) and sin(...) times 0.25 / d2; the directions are
    // found all at once, then added up in the order of the cells.
    double dys[7], dxs[7], ks[7], pullX[7], pullY[7];
    size_t count = 0;
    auto pull = [&](CellCoord c) {
        if (!CellAt(c).HasBubble()) return;
        const Vec2 centre = CellPosition(c);
        const double d2 = std::max(DistanceSquared(p, centre), kPullReach);
        dys[count] = centre.y - p.y;
        dxs[count] = centre.x - p.x;
        ks[count] = 0.25 / d2;
        ++count;
    };
    pull(n);
    for (const CellCoord c : Neighbours(n)) pull(c);
    math::ScaledDirections(dys, dxs, ks, pullX, pullY, count);
    for (size_t i = 0; i < count; ++i) result.force += Vec2{pullX[i], pullY[i]};
    result.any = count > 0;
    return result;
}

// The crowd force on b, with the other movers read from `spots`.
ForceResult CrowdForceAmong(const GameSession& s, const MovingBubble& b, const MoverSpots& spots) {
    ForceResult result = s.BoardPull(b.pos);
    result.force = result.force * 0.25;
    const bool floating = b.state == MoverState::Floating;
    const double bx = b.pos.x;
    const double by = b.pos.y;
    double fx = result.force.x;
    double fy = result.force.y;
    // The differences and weights of a batch of pairs first, then their
    // directions several at a time, then the sum in list order.
    constexpr size_t kBatch = 64;
    double dys[kBatch], dxs[kBatch], ks[kBatch], pushX[kBatch], pushY[kBatch];
    size_t count = 0;
    auto addBatch = [&] {
        math::ScaledDirections(dys, dxs, ks, pushX, pushY, count);
        for (size_t i = 0; i < count; ++i) {
            fx -= pushX[i];
            fy -= pushY[i];
        }
        count = 0;
    };
    for (const MoverSpots::Spot& o : spots.All()) {
        if (o.x == bx && o.y == by) continue;
        // The direction from b to o, and their squared distance from the same
        // differences: (bx - ox)^2 is exactly (ox - bx)^2.
        const double dx = o.x - bx;
        const double dy = o.y - by;
        const double d2 = std::max(dx * dx + dy * dy, kPullReach);
        // Floating bubbles get out of the way of falling ones.
        double k = 0.25 / d2;
        if (floating && o.falling) k = k * 5;
        // Pushed away along the angle: cos(atan2(dy, dx)) * k, sin(...) * k.
        dys[count] = dy;
        dxs[count] = dx;
        ks[count] = k;
        if (++count == kBatch) addBatch();
        result.any = true;
    }
    addBatch();
    result.force = {fx, fy};
    return result;
}

Vec2 GameSession::PushOut(Vec2 p) const {
    Vec2 q = p;
    const CellCoord n = NearestCell(p);
    auto out = [&](CellCoord c) {
        if (!CellAt(c).HasBubble()) return;
        const Vec2 k = CellPosition(c);
        if (DistanceSquared(p, k) < 1.0) q = k + Direction(k, p);
    };
    out(n);
    for (const CellCoord c : Neighbours(n)) out(c);
    return q;
}

//-----------------------------------------------------------------------------
// The collision-limited move
//-----------------------------------------------------------------------------

Vec2 GameSession::Sweep(const MovingBubble& b, Vec2 d, double limit, int& flags) const {
    flags &= ~ContactBubble;
    // Falling bubbles pass through everything.
    if (b.state == MoverState::Falling) return (b.pos + d) - b.pos;

    // The packed bubbles that some tested point could touch: every point lies
    // on the way from b.pos to b.pos + d, so only cells of the 3 x 3 windows
    // along it and within 1.0 of it count. Most moves meet none of them and
    // need no test at all.
    const bool ownTarget = IsDockingOrSettling(b);
    const int32_t columns = rules.boardColumns;
    const int32_t rows = rules.boardRows;
    auto hasBubble = [this](CellCoord c) { return IsInStorage(c) && board[StorageIndex(c)].HasBubble(); };
    NearCells near;
    const Vec2 end = b.pos + d;
    const double reach = d.Length() + 1.0 + kReachMargin;
    const int32_t colLow = TruncToInt(std::min(b.pos.x, end.x) - kReachMargin);
    const int32_t colHigh = std::min(TruncToInt(std::max(b.pos.x, end.x) + kReachMargin) + 2, columns);
    const int32_t rowLow = TruncToInt(std::min(b.pos.y, end.y) * kRowsPerUnit - kReachMargin);
    const int32_t rowHigh = std::min(TruncToInt(std::max(b.pos.y, end.y) * kRowsPerUnit + kReachMargin) + 2, rows);
    // Within the storage, a column's rows lie one after the other.
    const int32_t jLow = std::max(rowLow, 0);
    const int32_t jHigh = std::min(rowHigh, kStorageRows - 1);
    for (int32_t i = std::max(colLow, 0);
         i <= std::min(colHigh, kStorageColumns - 1) && near.count <= NearCells::kCapacity; ++i) {
        const HexCell* column = &board[StorageIndex({i, 0})];
        for (int32_t j = jLow; j <= jHigh && near.count <= NearCells::kCapacity; ++j) {
            if (!column[j].HasBubble()) continue;
            const CellCoord c{i, j};
            if (ownTarget && c == b.target) continue;
            const Vec2 centre = CellPosition(c);
            if (DistanceSquared(b.pos, centre) >= reach * reach) continue;
            if (near.count < NearCells::kCapacity) near.cells[near.count] = {c.col, c.row, centre.x, centre.y};
            ++near.count;  // one past the capacity: too many to list, test every cell
        }
    }

    // A tested point touches a counting cell of the 3 x 3 at and below-right of it.
    auto touches = [&](Vec2 q) {
        const int32_t col0 = TruncToInt(q.x);
        const int32_t row0 = TruncToInt(q.y * kRowsPerUnit);
        if (near.count <= NearCells::kCapacity) {
            for (int k = 0; k < near.count; ++k) {
                const NearCells::Entry& e = near.cells[k];
                if (e.col < col0 || e.col > col0 + 2 || e.row < row0 || e.row > row0 + 2) continue;
                if (DistanceSquared(q, {e.x, e.y}) < limit) return true;
            }
            return false;
        }
        for (int32_t i = col0; i <= col0 + 2 && i <= columns; ++i) {
            for (int32_t j = row0; j <= row0 + 2 && j <= rows; ++j) {
                const CellCoord c{i, j};
                if (!hasBubble(c) || (ownTarget && c == b.target)) continue;
                if (DistanceSquared(q, CellPosition(c)) < limit) return true;
            }
        }
        return false;
    };

    const Vec2 quarter = Divided(d, 4);
    Vec2 q = b.pos;
    bool contact = false;
    for (int k = 0; k < 4 && !contact; ++k) {
        q += quarter;
        contact = near.count > 0 && touches(q);
    }
    if (contact) {
        flags |= ContactBubble;
        // Back off the quarter and creep forward in twentieths.
        q -= quarter;
        const Vec2 twentieth = Divided(d, 20);
        for (int k = 0; k < 5; ++k) {
            q += twentieth;
            if (touches(q)) {
                q -= twentieth;
                break;
            }
        }
    }
    return q - b.pos;
}

// The move of b by the wanted displacement m, limited by the walls, the
// board and the other movers read from `spots`.
MoveResult MoveAmong(const GameSession& s, const MovingBubble& b, Vec2 m, const MoverSpots& spots) {
    const LevelRules& rules = s.rules;
    MoveResult result;
    int& flags = result.flags;
    Vec2 p = b.pos + m;

    if (p.x < kLeftLimit) {
        p.x = 0.5;
        flags |= ContactWall;
    }
    if (p.x > rules.boardColumns - 0.5 + kLimitSlack) {
        p.x = rules.boardColumns - 0.5;
        flags |= ContactWall;
    }
    if (p.y < kTopLimit) {
        p.y = kTopCentre;
        flags |= ContactWall;
    }
    // Only a floating bubble is held above the bottom, and only when it sinks.
    if (b.state == MoverState::Floating && m.y > 0) {
        if (p.y > rules.boardRows * kRowHeight - 0.5 + kLimitSlack) {
            p.y = rules.boardRows * kRowHeight - 0.5;
            flags |= ContactWall;
        }
    }
    const Vec2 d = p - b.pos;
    // The step back from a crowd takes a bubble no further past a wall or
    // limit than it already was.
    auto keepInField = [&](Vec2 q) {
        q.x = std::max(q.x, std::min(0.5, b.pos.x));
        q.x = std::min(q.x, std::max(rules.boardColumns - 0.5, b.pos.x));
        q.y = std::max(q.y, std::min(kTopCentre, b.pos.y));
        if (b.state == MoverState::Floating) q.y = std::min(q.y, std::max(rules.boardRows * kRowHeight - 0.5, b.pos.y));
        return q;
    };

    // Free until closer than sqrt(0.9) to a packed bubble; then held 1.0 away.
    Vec2 r = s.Sweep(b, d, 1.0, flags);
    if (flags & ContactBubble) {
        const Vec2 r1 = r;
        r = s.Sweep(b, d, 0.9, flags);
        if (flags & ContactBubble) r = r1;
    }

    // Crowd blocking: other movers stop the move, except that bubbles already
    // overlapping may always move apart. Only movers within reach of the way
    // can block; most are listed once here instead of at every tested point.
    NearMovers near;
    const double bx = b.pos.x;
    const double by = b.pos.y;
    if (b.state != MoverState::Falling) {
        const double reach = r.Length() + kCrowdReach;
        const double reach2 = reach * reach;
        auto list = [&](const MoverSpots::Spot& o) {
            // DistanceSquared(b.pos, o): the far ones are the most, so first.
            const double dx = bx - o.x;
            const double dy = by - o.y;
            const double here2 = dx * dx + dy * dy;
            if (here2 >= reach2) return;
            if (!o.blocks || (o.x == bx && o.y == by)) return;
            if (near.count < NearMovers::kCapacity) near.movers[near.count] = {o.x, o.y, here2};
            ++near.count;  // one past the capacity: too many to list, look at every mover
        };
        // Which movers are listed does not depend on the order they are found in.
        if (!spots.ForEachNear(b.pos, reach, list)) {
            for (const MoverSpots::Spot& o : spots.All()) list(o);
        }
    }
    auto blocks = [](Vec2 q, Vec2 o, double here2) {
        const double there2 = DistanceSquared(q, o);
        if (here2 < 1.0 && there2 > here2) return false;
        return there2 < kCrowdBlock;
    };
    auto blocked = [&](Vec2 q) {
        if (near.count <= NearMovers::kCapacity) {
            for (int k = 0; k < near.count; ++k) {
                const NearMovers::Entry& e = near.movers[k];
                if (blocks(q, {e.x, e.y}, e.here2)) return true;
            }
            return false;
        }
        for (const MoverSpots::Spot& o : spots.All()) {
            if (!o.blocks || (o.x == bx && o.y == by)) continue;
            if (blocks(q, {o.x, o.y}, DistanceSquared(b.pos, {o.x, o.y}))) return true;
        }
        return false;
    };
    Vec2 q = b.pos;
    const Vec2 quarter = Divided(r, 4);
    bool stopped = false;
    for (int k = 0; k < 4; ++k) {
        q += quarter;
        if (near.count > 0 && blocked(q)) {
            q -= quarter;
            stopped = true;
            break;
        }
    }
    if (stopped) {
        const Vec2 twentieth = Divided(r, 20);
        for (int k = 0; k < 5; ++k) {
            q += twentieth;
            if (blocked(q)) {
                q -= twentieth;
                break;
            }
        }
        flags |= ContactCrowd;
        q -= twentieth;
        // That last twentieth steps back; a bubble held at a wall under a
        // crowd would otherwise creep out of the field a little more each step.
        q = keepInField(q);
    }
    result.moved = q - b.pos;
    return result;
}

//-----------------------------------------------------------------------------
// The step's phases
//-----------------------------------------------------------------------------

void GameSession::DockingApproach(const StepContext& t) {
    for (MovingBubble& b : movers) {
        if (b.state != MoverState::Docking) continue;
        b.timer += static_cast<int32_t>(t.dtMs);
        const Vec2 target = CellPosition(b.target);
        const double s = 0.625 * t.dt;
        const double dist = (target - b.pos).Length();
        // Arrived: on the cell's centre; under the top a near miss will do.
        if (dist <= s || (b.pos.y < 0.5 && dist < 0.1)) {
            b.pos = target;
            if (b.timer >= kDockMs) b.SetState(MoverState::Settling);
        } else {
            b.pos += (target - b.pos) * (s / dist);
            b.pos = PushOut(b.pos);
        }
    }
}

void GameSession::CrowdSpreading(const StepContext& t) {
    MoverSpots spots(movers);
    size_t i = 0;
    for (MovingBubble& b : movers) {
        const bool floating = b.state == MoverState::Floating;
        if (floating || b.state == MoverState::Falling) {
            ForceResult f = CrowdForceAmong(*this, b, spots);
            if (f.any) {
                f.force = f.force * (floating ? 0.1 * t.dt30 : 0.05 * t.dt30);
                b.pos += MoveAmong(*this, b, f.force, spots).moved;
                spots.Set(i, b);
            }
        }
        ++i;
    }
}

void GameSession::MainPass(const StepContext& t) {
    const double dt30 = t.dt30;
    const int32_t dtMs = static_cast<int32_t>(t.dtMs);
    const double bottomLine = (rules.boardRows - 0.5) * kRowHeight;
    const double landingLine = (rules.boardRows - 1) * kRowHeight;
    const double goneLine = (rules.boardRows + 1) * kRowHeight;

    // By index: entries appended during the pass are visited in it too, and
    // the deque keeps references to earlier entries valid. Only an entry's own
    // turn moves it or changes whether it can block others; the spots follow
    // it, and the entries appended, after each turn.
    MoverSpots spots(movers);
    for (size_t i = 0; i < movers.size(); ++i) {
        assert(spots.Matches(movers));
        MovingBubble& b = movers[i];
        const bool flyer = b.state == MoverState::Landed && b.cell.creature == Creature::Flyer;

        // The state's own motion.
        Vec2 m;
        switch (b.state) {
        case MoverState::Spawned: b.SetState(MoverState::Floating); break;
        case MoverState::Floating: m.y -= (slowOn ? 0.02 : 0.1) * dt30; break;
        case MoverState::Docking:
            m += BoardPull(b.pos).force * 0.1 * dt30;
            m.y -= 0.1 * dt30;
            break;
        case MoverState::Settling: m += BoardPull(b.pos).force * 0.2 * dt30; break;
        case MoverState::Falling: m.y += 0.3 * dt30; break;
        case MoverState::Landed:
            if (flyer) m.y -= 0.5 * dt30;
            break;
        case MoverState::Popping:
        case MoverState::Dead: break;
        }

        // The flyer ignores the pointer, the walls and every collision.
        if (flyer) {
            b.pos += m;
            LandedBehaviour(b);
        } else {
            PointerPush(b, m, t);
            const MoveResult moved = MoveAmong(*this, b, m, spots);
            const Vec2 r = moved.moved;
            const int flags = moved.flags;

            if (b.state == MoverState::Settling) {
                // Knocked loose by a hard push.
                if (r.Length() > 2 * t.dt) {
                    b.pos += r;
                    b.SetState(MoverState::Docking);
                }
            } else if (b.state == MoverState::Landed) {
                // It walks along the bottom.
                b.pos.x += r.x;
                b.pos.y = bottomLine;
            } else {
                b.pos += r;
            }

            // The rules after the move, by the state it has now.
            switch (b.state) {
            case MoverState::Floating:
                if ((flags & ContactBubble) || ((flags & ContactWall) && b.pos.y < 0.6)) {
                    const std::optional<CellCoord> n = ChooseLandingCell(b.pos);
                    if (n && (b.pos - CellPosition(*n)).Length() < kDockReach) {
                        b.SetState(MoverState::Docking);
                        b.target = *n;
                        CellAt(*n).Init(Content::Reserved, Creature::None);
                    }
                }
                break;
            case MoverState::Docking:
                if (!(flags & (ContactWall | ContactBubble))) {
                    // Lost all contact: it floats on and frees its cell.
                    b.SetState(MoverState::Floating);
                    CellAt(b.target).Init(Content::Empty, Creature::None);
                } else if (const std::optional<CellCoord> n = ChooseLandingCell(b.pos)) {
                    // A free cell nearer than its own: it re-targets.
                    if (DistanceSquared(b.pos, CellPosition(b.target)) > DistanceSquared(b.pos, CellPosition(*n))) {
                        CellAt(b.target).Init(Content::Empty, Creature::None);
                        b.target = *n;
                        CellAt(*n).Init(Content::Reserved, Creature::None);
                        b.timer = 0;
                    }
                }
                break;
            default: break;
            }
        }

        switch (b.state) {
        case MoverState::Settling:
            b.timer += dtMs;
            if (b.timer >= kSettleMs) {
                HexCell& cell = CellAt(b.target);
                cell = b.cell;
                cell.settled = 1;
                cell.redraw = 1;
                b.SetState(MoverState::Dead);
            }
            break;
        case MoverState::Popping:
            b.timer += dtMs;
            if (b.timer >= kBurstMs) {
                // Only the creature, if any, is left to fall.
                b.cell.content = Content::Burst;
                b.SetState(b.cell.creature != Creature::None ? MoverState::Falling : MoverState::Dead);
            }
            break;
        case MoverState::Falling:
            if (b.pos.y > landingLine) LandingTest(b);
            if (b.pos.y > goneLine) b.SetState(MoverState::Dead);
            break;
        case MoverState::Landed:
            b.timer += dtMs;
            if (b.cell.creature == Creature::Flyer ? b.pos.y < -1.0 : b.timer > kLandedStayMs) EndLanded(b);
            break;
        default: break;
        }
        spots.Set(i, b);
        spots.CatchUp(movers);
    }
}

void GameSession::RemoveDead() {
    std::erase_if(movers, [](const MovingBubble& b) { return b.state == MoverState::Dead; });
}

}  // namespace fizzant
