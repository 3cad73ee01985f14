// The board inside the session: cell lookup, board order, the landing search,
// the redraw flags and the round fill.
#include <algorithm>
#include <cassert>

#include "base/Random.h"
#include "engine/GameSession.h"

namespace fizzant {

namespace {

// The last column of a row: odd rows are one cell wider.
int32_t LastColumn(int32_t boardColumns, int32_t row) { return IsOddRow(row) ? boardColumns : boardColumns - 1; }

constexpr HexCell kOutsideCell{};  // content Outside, creature 0

}  // namespace

// Coordinates outside the storage get a shared constant cell, so callers can look past the edge
// without a bounds check of their own.
const HexCell& GameSession::CellAt(CellCoord c) const { return IsInStorage(c) ? board[StorageIndex(c)] : kOutsideCell; }

HexCell& GameSession::CellAt(CellCoord c) {
    if (IsInStorage(c)) return board[StorageIndex(c)];
    // The spare cell is reset on each such call, so whatever a caller wrote to it earlier is
    // forgotten. References to two different outside cells are the same object and must not be
    // held side by side.
    outsideCell_ = kOutsideCell;
    return outsideCell_;
}

// Columns and rows count from 1, and the width depends on the row, so a column valid in an odd row
// may be off the board in the next one.
bool GameSession::IsOnBoard(CellCoord c) const {
    return c.row >= 1 && c.row <= rules.boardRows && c.col >= 1 && c.col <= LastColumn(rules.boardColumns, c.row) &&
           IsInStorage(c);
}

// Walks row by row and is meant for do-while loops starting at {1, 1}. With 10 columns, {11, 1}
// leads to {1, 2} and {10, 2} to {1, 3}. On false, c has already moved to the row below the board
// and must not be used as a cell.
bool GameSession::NextCell(CellCoord& c) const {
    if (c.col >= LastColumn(rules.boardColumns, c.row)) {
        c = {1, c.row + 1};
        return c.row <= rules.boardRows;
    }
    ++c.col;
    return true;
}

std::optional<CellCoord> GameSession::ChooseLandingCell(Vec2 p) const {
    const CellCoord n = NearestCell(p);
    if (CellAt(n).content == Content::Empty) return n;
    const int32_t columns = rules.boardColumns;
    const int32_t rows = rules.boardRows;
    // Widening squares, k cells on the low side and k - 1 on the high side.
    for (int32_t k = 1;; ++k) {
        // Around n = {5, 4}, k = 1 covers columns 4 to 5 and rows 3 to 4, and k = 2 covers columns
        // 3 to 6 and rows 2 to 5. The search ends at the first square holding an empty cell, and
        // distance to p decides only within that square.
        const int32_t colLow = n.col - k;
        const int32_t colHigh = n.col + k - 1;
        const int32_t rowLow = n.row - k;
        const int32_t rowHigh = n.row + k - 1;
        std::optional<CellCoord> winner;
        double best = 0.0;
        for (int32_t i = std::max(colLow, 1); i <= std::min(colHigh, columns); ++i) {
            for (int32_t j = std::max(rowLow, 1); j <= std::min(rowHigh, rows); ++j) {
                const CellCoord c{i, j};
                if (CellAt(c).content != Content::Empty) continue;
                const double d2 = DistanceSquared(p, CellPosition(c));
                // The test on winner makes the first candidate count whatever best holds. On equal
                // distances the earlier cell stays, by lower column and then lower row.
                if (!winner || d2 < best) {
                    winner = c;
                    best = d2;
                }
            }
        }
        if (winner) return winner;
        // A square over the whole board without a winner: the board is full.
        if (colLow <= 1 && colHigh >= columns && rowLow <= 1 && rowHigh >= rows) return std::nullopt;
    }
}

// Covers the board's cells only; the cells carried by moving bubbles keep their flags.
void GameSession::ClearRedrawFlags() {
    CellCoord c{1, 1};
    do {
        CellAt(c).redraw = 0;
    } while (NextCell(c));
}

bool GameSession::AnyCellToRedraw() const {
    CellCoord c{1, 1};
    do {
        if (CellAt(c).redraw != 0) return true;
    } while (NextCell(c));
    return false;
}

// A neighbour outside the storage resolves to the spare cell, so border cells need no special case
// here.
void GameSession::MarkNeighboursForRedraw(CellCoord n) {
    for (const CellCoord c : Neighbours(n)) {
        HexCell& cell = CellAt(c);
        if (cell.HasBubble()) cell.redraw = 1;
    }
}

void GameSession::MarkCreaturesForRedraw() {
    CellCoord c{1, 1};
    do {
        HexCell& cell = CellAt(c);
        if (cell.creature != Creature::None) cell.redraw = 2;
    } while (NextCell(c));
    // Moving bubbles carry a cell of their own that the board walk does not reach, so their
    // creatures are marked separately.
    for (MovingBubble& b : movers) {
        if (b.cell.creature != Creature::None) b.cell.redraw = 2;
    }
}

void GameSession::FillBoard() {
    assert(rules.boardColumns >= 1 && rules.boardColumns < kStorageColumns && rules.boardRows >= 1 &&
           rules.boardRows < kStorageRows && "the board must fit the 40 x 30 storage");
    Random& random = SharedRandom();

    // The whole storage is reset, not just the board, so that cells beyond the board's edge read
    // as Outside in neighbour checks.
    for (HexCell& cell : board) cell.Init(Content::Outside, Creature::None);

    // The first rows of bubbles; no doom bubble in the top row, none next to another.
    CellCoord c{1, 1};
    do {
        HexCell& cell = CellAt(c);
        if (c.row > rules.InitialRows()) {
            cell.Init(Content::Empty, Creature::None);
            // In a do-while loop, continue jumps to the condition, so NextCell still advances.
            continue;
        }
        int32_t content = rules.DrawFillBubble();
        if (content == Content::Doom) {
            if (c.row == 1) content = random.Modulo(rules.ColourCount());
            bool doomNeighbour = false;
            // Neighbours not yet filled still read Outside, so only earlier cells can match. That
            // is enough: of two adjacent cells, the later one always sees the earlier.
            for (const CellCoord o : Neighbours(c)) doomNeighbour = doomNeighbour || CellAt(o).content == Content::Doom;
            if (doomNeighbour) content = random.Modulo(rules.ColourCount());
        }
        const bool special = content == Content::Wild || content == Content::Doom;
        const int32_t creature = special ? Creature::None : rules.DrawFillCreature();
        cell.Init(content, creature);
    } while (NextCell(c));

    // Three letters among the bubbles below the top row.
    if (rules.InitialRows() > 1) {
        int32_t n = 0;
        c = {1, 1};
        do {
            if (c.row > 1 && CellAt(c).HasBubble()) ++n;
        } while (NextCell(c));
        // At least 10 numbers to draw from guarantees that three different ones exist, so the
        // redraw loops below can end. With only 7 bubbles, a pick of 8 meets no bubble and that
        // letter is left out.
        n = std::max(n, 10);
        const int32_t i0 = random.Modulo(n);
        int32_t i1 = random.Modulo(n);
        while (i1 == i0) i1 = random.Modulo(n);
        int32_t i2 = random.Modulo(n);
        while (i2 == i1 || i2 == i0) i2 = random.Modulo(n);
        const int32_t picked[3] = {i0, i1, i2};

        int32_t number = 0;
        c = {1, 1};
        do {
            // The top row is skipped without counting, so number 0 is the first cell of row 2.
            // This also keeps letters out of the row where the crowns will overwrite cells.
            if (c.row == 1) continue;
            HexCell& cell = CellAt(c);
            for (int32_t slot = 0; slot < 3; ++slot) {
                if (number == picked[slot] && cell.HasBubble()) {
                    const LetterBubble letter = rules.FillLetterCell(slot);
                    cell.Init(letter.content, letter.creature);
                }
            }
            ++number;
        } while (NextCell(c));
    }

    // The crowns, one in each third of the top row.
    double x = 0.01;
    for (int32_t k = 0; k < rules.CrownsPerRound(); ++k) {
        // With 10 columns, x runs 0.01, 3.34, 6.68, 10.01, which gives columns 1 to 3, 4 to 6 and
        // 7 to 10. The starting 0.01 keeps rounding from truncating the last limit to 9.
        const double next = x + rules.boardColumns / 3.0;
        const int32_t low = static_cast<int32_t>(x);
        const int32_t col = low + 1 + random.Modulo(static_cast<int32_t>(next) - low);
        HexCell& cell = CellAt({col, 1});
        const int32_t content = random.Modulo(rules.ColourCount());
        // Replaces what the fill put here, so a crown sits on a plain colour even where a wild
        // bubble was drawn.
        cell.Init(content, Creature::Crown);
        cell.redraw = 1;
        x = next;
    }
}

}  // namespace fizzant
