#pragma once
// The hexagonal grid's geometry, independent of the board's size. Cells are
// (column, row); row 1 is the top row; odd rows start at x = 0, even rows sit
// half a bubble to the right. A bubble is 1.0 across, rows are
// kRowHeight apart and y grows downward.
#include <array>
#include <cstdint>

#include "engine/CellCoord.h"
#include "engine/Vec2.h"

namespace fizzant {

inline constexpr double kRowHeight = 0.8660254038;         // distance between rows
inline constexpr double kRowsPerUnit = 1.154700538358503;  // 1 / kRowHeight, for cell searches

// The stored board: 40 columns of 30 rows, column by column.
inline constexpr int32_t kStorageColumns = 40;
inline constexpr int32_t kStorageRows = 30;
inline constexpr int32_t kStorageCells = kStorageColumns * kStorageRows;

constexpr bool IsInStorage(CellCoord c) {
    return c.col >= 0 && c.col < kStorageColumns && c.row >= 0 && c.row < kStorageRows;
}
// Index of a stored cell (IsInStorage must hold): 30 x column + row.
constexpr int32_t StorageIndex(CellCoord c) { return kStorageRows * c.col + c.row; }

constexpr bool IsOddRow(int32_t row) { return (row & 1) != 0; }

// Centre of a cell, whether or not it lies on the board.
Vec2 CellPosition(CellCoord c);

// The six neighbours, always in this order: the two above, left, right, the two
// below. They may lie outside the board.
std::array<CellCoord, 6> Neighbours(CellCoord c);

// The cell whose centre is nearest to p among the 3 x 3 candidates at and
// below-right of trunc(p); not limited to the board.
CellCoord NearestCell(Vec2 p);

// trunc toward zero as an int; values far beyond any board (only from a
// damaged file) are clamped so the conversion stays defined.
int32_t TruncToInt(double v);

}  // namespace fizzant
