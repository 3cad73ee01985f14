#pragma once
// The movers' positions side by side, with a grid over the field, for the
// loops over every pair of movers in the crowd forces and the crowd blocking.
// Private to engine/.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "engine/MovingBubble.h"
#include "engine/Vec2.h"

namespace fizzant {

// Where every mover stands, side by side, for the loops over every pair of
// movers: its position and what kind of neighbour it is, and a coarse grid of
// unit squares over the field that lists the movers in each square, so that a
// move finds the few that could block it without looking at all of them. A
// phase keeps it in step with the list as bubbles move, change state and are
// appended.
class MoverSpots {
public:
    struct Spot {
        double x, y;
        int32_t next;    // the next spot listed in the same square, or -1
        int16_t square;  // the grid square it is listed in
        bool falling;    // Falling: pushes floating bubbles harder, never blocks a move
        bool blocks;     // neither Dead nor Falling: it can stop a move
    };

    explicit MoverSpots(const std::deque<MovingBubble>& movers) { CatchUp(movers); }

    // Entry i now stands and is as b.
    void Set(size_t i, const MovingBubble& b) {
        Spot& spot = Data()[i];
        spot.x = b.pos.x;
        spot.y = b.pos.y;
        SetKind(spot, b);
        if (!gridded_) return;
        const int16_t square = SquareOf(b.pos);
        if (square != spot.square) {
            Unlink(static_cast<int32_t>(i));
            Link(static_cast<int32_t>(i), square);
        }
    }
    // Takes in the entries appended to the list since.
    void CatchUp(const std::deque<MovingBubble>& movers) {
        for (size_t i = size_; i < movers.size(); ++i) {
            Spot spot;
            spot.x = movers[i].pos.x;
            spot.y = movers[i].pos.y;
            SetKind(spot, movers[i]);
            Append(spot);
            if (gridded_) Link(static_cast<int32_t>(size_ - 1), SquareOf(movers[i].pos));
        }
        // A few movers are quicker looked at one by one.
        if (!gridded_ && size_ >= kGridFrom) {
            heads_.fill(-1);
            for (size_t i = 0; i < size_; ++i) Link(static_cast<int32_t>(i), SquareOf({Data()[i].x, Data()[i].y}));
            gridded_ = true;
        }
    }
    std::span<const Spot> All() const { return {Data(), size_}; }

    // Calls visit(spot) once for every spot listed in the squares that a disc
    // of radius `reach` round p touches: every spot that lies within reach of
    // p, and some more. False, without a call, when there is no grid (too few
    // movers) or p or reach is too far out for it; the caller then looks at All().
    template <typename Visit>
    bool ForEachNear(Vec2 p, double reach, Visit&& visit) const {
        constexpr double kFar = 1.0e6;
        if (!gridded_) return false;
        if (!(std::abs(p.x) < kFar && std::abs(p.y) < kFar && reach < kFar)) return false;
        // The margin covers the rounding of the distance tests.
        const double r = reach + 0.01;
        const int colLow = GridIndex(p.x - r);
        const int colHigh = GridIndex(p.x + r);
        const int rowHigh = GridIndex(p.y + r);
        const Spot* spots = Data();
        for (int row = GridIndex(p.y - r); row <= rowHigh; ++row) {
            for (int col = colLow; col <= colHigh; ++col) {
                for (int32_t k = heads_[row * kGridSide + col]; k >= 0; k = spots[k].next) visit(spots[k]);
            }
        }
        return true;
    }

    // Whether every entry still matches the list and is listed in its own
    // square (for asserts).
    bool Matches(const std::deque<MovingBubble>& movers) const {
        if (movers.size() != size_ || gridded_ != (size_ >= kGridFrom)) return false;
        size_t listed = 0;
        for (int square = 0; gridded_ && square < kGridSide * kGridSide; ++square) {
            for (int32_t k = heads_[square]; k >= 0; k = Data()[k].next, ++listed) {
                if (Data()[k].square != square) return false;
            }
        }
        if (gridded_ && listed != size_) return false;
        for (size_t i = 0; i < size_; ++i) {
            const MovingBubble& b = movers[i];
            const Spot& have = Data()[i];
            Spot want = have;
            SetKind(want, b);
            if (!(have.x == b.pos.x && have.y == b.pos.y && (!gridded_ || have.square == SquareOf(b.pos)) &&
                  have.falling == want.falling && have.blocks == want.blocks))
                return false;
        }
        return true;
    }

private:
    // Unit squares from -1 on, in x and y; everything beyond the last square
    // (or before the first, or not a number) is listed in the edge square.
    static constexpr int kGridSide = 24;
    static constexpr size_t kGridFrom = 24;  // movers from which the grid lists them
    static int GridIndex(double v) {
        const double u = v + 1.0;
        if (!(u > 0.0)) return 0;
        if (u >= kGridSide) return kGridSide - 1;
        return static_cast<int>(u);
    }
    static int16_t SquareOf(Vec2 p) { return static_cast<int16_t>(GridIndex(p.y) * kGridSide + GridIndex(p.x)); }

    static void SetKind(Spot& spot, const MovingBubble& b) {
        spot.falling = b.state == MoverState::Falling;
        spot.blocks = !spot.falling && b.state != MoverState::Dead;
    }
    void Link(int32_t i, int16_t square) {
        Spot& spot = Data()[i];
        spot.square = square;
        spot.next = heads_[square];
        heads_[square] = i;
    }
    void Unlink(int32_t i) {
        Spot* spots = Data();
        int32_t* link = &heads_[spots[i].square];
        while (*link != i) link = &spots[*link].next;
        *link = spots[i].next;
    }
    void Append(const Spot& spot) {
        if (heap_.empty() && size_ < kLocal) {
            local_[size_++] = spot;
            return;
        }
        // Past the local room: everything moves to the heap once.
        if (heap_.empty()) heap_.assign(local_.begin(), local_.begin() + static_cast<std::ptrdiff_t>(size_));
        heap_.push_back(spot);
        ++size_;
    }
    Spot* Data() { return heap_.empty() ? local_.data() : heap_.data(); }
    const Spot* Data() const { return heap_.empty() ? local_.data() : heap_.data(); }

    static constexpr size_t kLocal = 256;
    std::array<Spot, kLocal> local_;  // the first entries; only the first size_ are ever read
    std::vector<Spot> heap_;          // all entries, once there are more than kLocal
    size_t size_ = 0;
    bool gridded_ = false;                              // the squares list the spots
    std::array<int32_t, kGridSide * kGridSide> heads_;  // first spot listed in each square, or -1; once gridded
};

class GameSession;
struct ForceResult;
struct MoveResult;

// The crowd force on b (the board's pull and the other movers' push), and the
// move of b by the wanted displacement m, limited by the walls, the board and
// the movers that block; the other movers are read from `spots`. What the
// main pass does for every mover.
ForceResult CrowdForceAmong(const GameSession& s, const MovingBubble& b, const MoverSpots& spots);
MoveResult MoveAmong(const GameSession& s, const MovingBubble& b, Vec2 m, const MoverSpots& spots);

}  // namespace fizzant
