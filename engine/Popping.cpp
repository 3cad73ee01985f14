// Matching, popping and dropping: the group search, the release of board
// bubbles into movers, the support search and the clearing of lower rows.
#include <algorithm>
#include <array>

#include "base/Creatures.h"
#include "engine/GameSession.h"
#include "engine/Motion_local.h"

namespace fizzant {

namespace {

constexpr double kReleaseReach = 9.0;  // squared: a release frees docking bubbles closer than 3.0

bool Contains(const std::vector<CellCoord>& list, CellCoord c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

bool GameSession::PopCheck() {
    bool popped = false;
    // Board order, row by row; this runs every step, so straight through the
    // storage, whose columns lie kStorageRows cells apart.
    const int32_t lastRow = std::min(rules.boardRows, kStorageRows - 1);
    for (int32_t row = 1; row <= lastRow; ++row) {
        const int32_t last = std::min(IsOddRow(row) ? rules.boardColumns : rules.boardColumns - 1, kStorageColumns - 1);
        for (int32_t col = 1; col <= last; ++col) {
            const CellCoord c{col, row};
            HexCell& cell = board[StorageIndex(c)];
            if (cell.settled != 1 || !cell.HasBubble()) continue;
            std::vector<CellCoord> group{c};
            GroupFill(group, Content::Wild);
            if (static_cast<int32_t>(group.size()) >= rules.PopThreshold()) {
                for (const CellCoord e : group) Release(e, true);
                popped = true;
            } else {
                cell.settled = 0;
                cell.redraw = 1;
            }
        }
    }
    if (!popped) return false;
    DropUnsupported();
    return true;
}

void GameSession::GroupFill(std::vector<CellCoord>& list, int32_t colour) const {
    if (list.empty()) return;
    const CellCoord first = list.front();
    const int32_t s = CellAt(first).content;
    // A group started at a doom bubble is the doom bubble alone.
    if (s == Content::Doom) return;

    int32_t ref = s;
    if (s == Content::Wild && colour == Content::Wild) {
        // Started at a wild bubble: every colour group of a popping size it
        // belongs to, then the wild bubbles joined to them.
        for (int32_t k = 0; k < rules.ColourCount(); ++k) {
            std::vector<CellCoord> sub{first};
            GroupFill(sub, k);
            if (static_cast<int32_t>(sub.size()) < rules.PopThreshold()) continue;
            for (const CellCoord e : sub) {
                if (!Contains(list, e)) list.push_back(e);
            }
        }
        ref = Content::Wild;
    } else if (s == Content::Wild) {
        ref = colour;
    }

    // By index: the walk visits the entries it appends.
    for (size_t i = 0; i < list.size(); ++i) {
        for (const CellCoord n : Neighbours(list[i])) {
            const int32_t content = CellAt(n).content;
            if ((content == ref || content == Content::Wild) && !Contains(list, n)) list.push_back(n);
        }
    }
}

void GameSession::Release(CellCoord cell, bool popped) {
    if (!IsOnBoard(cell)) return;
    HexCell& boardCell = CellAt(cell);
    MovingBubble b = FreshMover(CellPosition(cell));
    b.cell = boardCell;
    if (popped) {
        b.SetState(MoverState::Popping);
        poppedCount += 1;
        if (IsFriend(b.cell.creature)) friendsPopped += 1;
    } else {
        b.SetState(MoverState::Falling);
        droppedCount += 1;
        if (IsEnemy(b.cell.creature)) enemiesDropped += 1;
    }
    boardCell.Init(Content::Empty, Creature::None);

    // Bubbles docking nearby lose their cells and float again.
    for (MovingBubble& o : movers) {
        if (o.state != MoverState::Docking && o.state != MoverState::Settling) continue;
        if (DistanceSquared(o.pos, b.pos) >= kReleaseReach) continue;
        CellAt(o.target).Init(Content::Empty, Creature::None);
        o.SetState(MoverState::Floating);
    }
    movers.push_back(b);
}

std::vector<CellCoord> GameSession::FindUnsupported() const {
    std::array<bool, kStorageCells> reached{};
    std::vector<CellCoord> queue;
    for (int32_t col = 1; col <= rules.boardColumns; ++col) {
        const CellCoord c{col, 1};
        if (!CellAt(c).HasBubble()) continue;
        reached[StorageIndex(c)] = true;
        queue.push_back(c);
    }
    // Everything reached from the top row, through any kind of bubble, is held.
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const CellCoord n : Neighbours(queue[i])) {
            if (!IsInStorage(n) || !CellAt(n).HasBubble() || reached[StorageIndex(n)]) continue;
            reached[StorageIndex(n)] = true;
            queue.push_back(n);
        }
    }

    std::vector<CellCoord> unsupported;
    CellCoord c{1, 1};
    do {
        if (CellAt(c).HasBubble() && !reached[StorageIndex(c)]) unsupported.push_back(c);
    } while (NextCell(c));
    return unsupported;
}

bool GameSession::DropUnsupported() {
    const std::vector<CellCoord> list = FindUnsupported();
    for (const CellCoord c : list) Release(c, false);
    return !list.empty();
}

void GameSession::ClearLowerRows(double keep) {
    const int32_t limit = static_cast<int32_t>(rules.boardRows * (1.0 - keep) + 0.5);
    CellCoord c{1, 1};
    do {
        if (c.row >= limit && CellAt(c).HasBubble()) Release(c, false);
    } while (NextCell(c));
    DropUnsupported();
}

}  // namespace fizzant
