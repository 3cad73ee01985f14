#include "engine/HexGrid.h"

namespace fizzant {

Vec2 CellPosition(CellCoord c) {
    const double x = IsOddRow(c.row) ? c.col - 0.5 : static_cast<double>(c.col);
    return {x, (c.row - 0.5) * kRowHeight};
}

std::array<CellCoord, 6> Neighbours(CellCoord c) {
    const int32_t x = c.col;
    const int32_t y = c.row;
    // The row above and below reach left on odd rows, right on even rows.
    const int32_t slant = IsOddRow(y) ? x - 1 : x + 1;
    return {{{slant, y - 1}, {x, y - 1}, {x - 1, y}, {x + 1, y}, {slant, y + 1}, {x, y + 1}}};
}

int32_t TruncToInt(double v) {
    constexpr double kLimit = 1.0e6;
    if (!(v > -kLimit)) return static_cast<int32_t>(-kLimit);  // also NaN
    if (v > kLimit) return static_cast<int32_t>(kLimit);
    return static_cast<int32_t>(v);
}

CellCoord NearestCell(Vec2 p) {
    const int32_t col0 = TruncToInt(p.x);
    const int32_t row0 = TruncToInt(p.y * kRowsPerUnit);
    double best = 1000000.0;
    CellCoord bestCell{-9999, -9999};
    for (int32_t i = col0; i <= col0 + 2; ++i) {
        for (int32_t j = row0; j <= row0 + 2; ++j) {
            const CellCoord c{i, j};
            const double d2 = DistanceSquared(p, CellPosition(c));
            if (d2 < best) {
                best = d2;
                bestCell = c;
                // Inside a bubble's radius no other centre can be nearer.
                if (d2 < 0.25) return c;
            }
        }
    }
    return bestCell;
}

}  // namespace fizzant
