// The bot's plan. Depth 0 looks only at the cell's neighbours; depth 1 sees
// the group a bubble would complete; depth 2 also sees what the pop would
// drop and which creatures it would free.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "bots/Plan_local.h"
#include "engine/GameSession.h"
#include "engine/HexGrid.h"

namespace fizzant {

namespace {

constexpr double kPopValue = 10.0;      // a pop keeps the field up: worth more than any near miss
constexpr double kCrownValue = 25.0;    // a crown freed is a third of the round
constexpr double kRowCost = 0.3;        // per row down: a bubble that does not pop lowers the field
constexpr double kLateralCost = 0.4;    // per unit the bubble must be pushed sideways, before the hand's spread
constexpr double kNoviceReach = 4.0;    // a novice looks no further to the side than this
constexpr double kOutOfReach = 1000.0;  // a cell the bubble cannot be pushed to in time
constexpr double kLostLife = 60.0;
constexpr double kKeepBubble = 6.0;  // changing the bubble being steered wastes what the hand did
constexpr double kKeepCell =
    3.0;  // and so does changing its cell        // a bubble docked in the two lowest rows costs a life

constexpr double kDigValue = 0.8;  // per row a pop lies above kDigRows
constexpr int32_t kDigRows = 10;
constexpr double kCrownNear = 2.0;  // per unit a pop lies closer than 4 to a crown

bool IsEnemy(int32_t creature) { return creature >= Creature::FirstEnemy && creature <= -7; }
bool IsFriend(int32_t creature) { return creature >= Creature::FirstFriend && creature < Creature::Crown; }

// The packed field as the eye reads it: contents and creatures by storage index.
struct Field {
    const GameSession& s;
    std::array<int32_t, kStorageCells> content;
    std::array<uint32_t, kStorageCells> mark{};  // visit stamps
    uint32_t stamp = 0;
    struct KnownDrop {
        int32_t first, size, ref;
        double value;
    };
    std::vector<KnownDrop> drops;  // what popping each group searched drops

    explicit Field(const GameSession& session) : s(session) {
        content.fill(Content::Outside);
        CellCoord c{1, 1};
        do {
            content[StorageIndex(c)] = s.CellAt(c).content;
        } while (s.NextCell(c));
    }
    int32_t At(CellCoord c) const { return IsInStorage(c) ? content[StorageIndex(c)] : Content::Outside; }
    bool Bubble(CellCoord c) const { return At(c) >= 0; }

    // The cells joined to `start` (holding colour `ref`) through `ref` and
    // wild bubbles, `start` included.
    void Group(CellCoord start, int32_t ref, std::vector<CellCoord>& out) {
        ++stamp;
        out.clear();
        out.push_back(start);
        mark[StorageIndex(start)] = stamp;
        for (size_t i = 0; i < out.size(); ++i) {
            for (const CellCoord n : Neighbours(out[i])) {
                if (!IsInStorage(n) || mark[StorageIndex(n)] == stamp) continue;
                const int32_t v = content[StorageIndex(n)];
                if (v != ref && v != Content::Wild) continue;
                mark[StorageIndex(n)] = stamp;
                out.push_back(n);
            }
        }
    }

    // What popping `group` (docked into `cell`) drops, and the creatures it
    // frees that way. Landing cells beside the same group drop the same
    // bubbles, so each group is searched once per look.
    double DropValue(const std::vector<CellCoord>& group, CellCoord cell, int32_t ref, std::vector<CellCoord>& dropped);

    // The bubbles no longer held from row 1 once `removed` are gone.
    void Unsupported(const std::vector<CellCoord>& removed, std::vector<CellCoord>& out) {
        ++stamp;
        const uint32_t gone = stamp;
        for (const CellCoord c : removed) mark[StorageIndex(c)] = gone;
        ++stamp;
        std::vector<CellCoord> held;
        for (int32_t col = 1; col <= s.rules.boardColumns && col < kStorageColumns; ++col) {
            const CellCoord c{col, 1};
            if (Bubble(c) && mark[StorageIndex(c)] != gone) {
                mark[StorageIndex(c)] = stamp;
                held.push_back(c);
            }
        }
        for (size_t i = 0; i < held.size(); ++i) {
            for (const CellCoord n : Neighbours(held[i])) {
                if (!IsInStorage(n) || !Bubble(n)) continue;
                uint32_t& m = mark[StorageIndex(n)];
                if (m == gone || m == stamp) continue;
                m = stamp;
                held.push_back(n);
            }
        }
        out.clear();
        CellCoord c{1, 1};
        do {
            const uint32_t m = mark[StorageIndex(c)];
            if (Bubble(c) && m != gone && m != stamp) out.push_back(c);
        } while (s.NextCell(c));
    }
};

// What freeing the creatures of these cells is worth.
double CreatureValue(const Field& f, const std::vector<CellCoord>& cells) {
    double v = 0.0;
    for (const CellCoord c : cells) {
        const int32_t creature = f.s.CellAt(c).creature;
        if (creature == Creature::Crown)
            v += kCrownValue;
        else if (IsEnemy(creature))
            v -= 2.0;
        else if (IsFriend(creature))
            v += 1.0;
    }
    return v;
}

// Board units from the cell to the nearest crown still in the field.
double CrownDistance(const Field& f, CellCoord cell) {
    double best = 1e9;
    const Vec2 p = CellPosition(cell);
    for (int32_t col = 1; col <= f.s.rules.boardColumns && col < kStorageColumns; ++col) {
        const CellCoord c{col, 1};
        if (f.Bubble(c) && f.s.CellAt(c).creature == Creature::Crown)
            best = std::min(best, DistanceSquared(p, CellPosition(c)));
    }
    return std::sqrt(best);
}

double Field::DropValue(const std::vector<CellCoord>& group, CellCoord cell, int32_t ref,
                        std::vector<CellCoord>& dropped) {
    // The group's bubbles already in the field name it: its first cell other
    // than the new one, and its size.
    int32_t first = kStorageCells;
    for (const CellCoord c : group)
        if (!(c == cell)) first = std::min(first, StorageIndex(c));
    const int32_t size = static_cast<int32_t>(group.size());
    for (const KnownDrop& k : drops)
        if (k.first == first && k.size == size && k.ref == ref) return k.value;
    Unsupported(group, dropped);  // the group, the docked cell with it, is gone
    const double value = 1.5 * static_cast<double>(dropped.size()) + CreatureValue(*this, dropped);
    drops.push_back({first, size, ref, value});
    return value;
}

// A free cell a rising bubble can dock into: next to the field or in row 1,
// and open from below wide enough for a bubble to come up into it.
bool IsLandingCell(const Field& f, CellCoord c) {
    if (f.At(c) != Content::Empty) return false;
    const auto n = Neighbours(c);
    bool touches = c.row == 1;
    for (const CellCoord e : n) touches = touches || f.Bubble(e);
    if (!touches) return false;
    return !f.Bubble(n[4]) && !f.Bubble(n[5]);
}

// What docking `content` into `cell` is worth at the skill's depth.
double CellValue(Field& f, CellCoord cell, int32_t content, int depth, std::vector<CellCoord>& group,
                 std::vector<CellCoord>& dropped) {
    const int32_t lastRows = f.s.rules.boardRows - 1;
    double value = -kRowCost * cell.row;
    if (cell.row >= lastRows) value -= kLostLife;
    if (content == Content::Doom) return value - kRowCost * cell.row;  // never pops: as high as it goes

    // The colours to try: its own, or for a wild bubble each neighbour's.
    std::array<int32_t, 6> colours{};
    int colourCount = 0;
    if (content == Content::Wild) {
        for (const CellCoord n : Neighbours(cell)) {
            const int32_t v = f.At(n);
            if (v >= 0 && v < Content::Wild &&
                std::find(colours.begin(), colours.begin() + colourCount, v) == colours.begin() + colourCount)
                colours[colourCount++] = v;
        }
        if (colourCount == 0) return value;
    } else {
        colours[colourCount++] = content;
    }

    double best = -1e9;
    for (int k = 0; k < colourCount; ++k) {
        const int32_t ref = colours[k];
        double v = 0.0;
        if (depth == 0) {
            for (const CellCoord n : Neighbours(cell)) v += (f.At(n) == ref || f.At(n) == Content::Wild) ? 1.0 : 0.0;
        } else {
            f.content[StorageIndex(cell)] = ref;
            f.Group(cell, ref, group);
            f.content[StorageIndex(cell)] = Content::Empty;
            const int size = static_cast<int>(group.size());
            if (size >= f.s.rules.PopThreshold()) {
                v = kPopValue + size;
                if (depth >= 2) {
                    v += CreatureValue(f, group) + f.DropValue(group, cell, ref, dropped);
                }
                v += kRowCost * cell.row;  // a pop does not lower the field
                // A pop high in the field digs toward the crowns in the top row.
                v += kDigValue * std::max(0, kDigRows - cell.row);
                if (depth >= 2) v += kCrownNear * std::max(0.0, 4.0 - CrownDistance(f, cell));
            } else {
                v = 2.0 * (size - 1);
                if (depth >= 2) {
                    // A pair beside a crown: the next bubble of its colour frees it.
                    for (const CellCoord c : group) {
                        for (const CellCoord n : Neighbours(c))
                            if (f.Bubble(n) && f.s.CellAt(n).creature == Creature::Crown) v += 1.0;
                    }
                }
            }
        }
        best = std::max(best, v);
    }
    return value + best;
}

}  // namespace

FieldView LookAtField(const GameSession& s) {
    FieldView view;
    for (const MovingBubble& b : s.movers)
        if ((b.state == MoverState::Floating || b.state == MoverState::Spawned) && b.cell.content >= 0) ++view.floating;
    CellCoord c{1, 1};
    do {
        if (s.CellAt(c).HasBubble()) view.lowestRow = std::max(view.lowestRow, c.row);
    } while (s.NextCell(c));
    return view;
}

PlanChoice ChooseBubbleAndCell(const GameSession& s, const BotSkill& skill, const PlanChoice& current) {
    // The bubbles nearest the field first: they dock soonest.
    std::vector<const MovingBubble*> rising;
    for (const MovingBubble& b : s.movers)
        if ((b.state == MoverState::Floating || b.state == MoverState::Spawned) && b.cell.content >= 0)
            rising.push_back(&b);
    if (rising.empty()) return {};
    std::sort(rising.begin(), rising.end(), [](const MovingBubble* a, const MovingBubble* b) {
        return a->pos.y < b->pos.y || (a->pos.y == b->pos.y && a->pos.x < b->pos.x);
    });

    Field field(s);
    std::vector<CellCoord> landing;
    CellCoord c{1, 1};
    do {
        if (IsLandingCell(field, c)) landing.push_back(c);
    } while (s.NextCell(c));
    if (landing.empty()) return {};

    std::vector<CellCoord> group;
    std::vector<CellCoord> dropped;
    PlanChoice choice;
    double bestValue = -1e18;
    const int weighed = std::min(static_cast<int>(rising.size()), std::max(skill.bubblesWeighed, 1));
    for (int i = 0; i < weighed; ++i) {
        const MovingBubble& b = *rising[i];
        for (const CellCoord cell : landing) {
            const Vec2 p = CellPosition(cell);
            const double dx = std::abs(p.x - b.pos.x);
            if (skill.planDepth == 0 && dx > kNoviceReach) continue;
            // Sideways the bubble goes about twice as fast as it rises when pushed.
            const double rise = std::max(b.pos.y - p.y, 0.0);
            // A long push misses more often, the more so the less sure the hand.
            const double lateralCost = kLateralCost + 20.0 * skill.aimErrorPerUnit;
            double value = CellValue(field, cell, b.cell.content, skill.planDepth, group, dropped) - lateralCost * dx;
            const bool sameBubble =
                current.found && current.content == b.cell.content && DistanceSquared(current.bubblePos, b.pos) < 1.0;
            if (sameBubble) value += kKeepBubble + (DistanceSquared(current.cellPos, p) < 0.01 ? kKeepCell : 0.0);
            if (dx > 1.0 + 2.0 * rise) value -= kOutOfReach;
            // A later bubble must be worth clearly more to go before the first one.
            value -= 2.0 * i;
            if (value > bestValue) {
                bestValue = value;
                choice = {true, b.cell.content, b.pos, p};
            }
        }
    }
    return choice;
}

}  // namespace fizzant
