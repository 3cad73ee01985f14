// The grid's geometry: cell centres, neighbours and the nearest cell.
#include <gtest/gtest.h>

#include <cmath>

#include "base/Random.h"
#include "engine/HexGrid.h"

namespace fizzant {
namespace {

// Row 1 of the grid lies half a row height below the top, rows are 0.8660254038 apart, and odd
// rows sit half a bubble further left than even ones. The first test pins CellPosition to
// written-out numbers, and the later ones use it to judge Neighbours and NearestCell. The last
// covers the limits of TruncToInt and what NearestCell makes of a NaN.
TEST(HexGrid, CellCentres) {
    struct Case {
        CellCoord cell;
        Vec2 centre;
    };
    const Case cases[] = {
        {{1, 1}, {0.5, 0.4330127019}},           {{1, 2}, {1.0, 1.2990381057}},  {{20, 1}, {19.5, 0.4330127019}},
        {{19, 20}, {19.0, 19.5 * 0.8660254038}}, {{0, 1}, {-0.5, 0.4330127019}},  // off the board: the same formula
    };
    for (const Case& c : cases) {
        const Vec2 p = CellPosition(c.cell);
        EXPECT_NEAR(p.x, c.centre.x, 1e-10) << c.cell.col << "," << c.cell.row;
        EXPECT_NEAR(p.y, c.centre.y, 1e-10) << c.cell.col << "," << c.cell.row;
    }
}

TEST(HexGrid, NeighboursInTheirOrderOnEvenAndOddRows) {
    // The order is part of the check and differs by row: an even row lists the right cell before
    // the left one above and below, an odd row the left before the right.
    const std::array<CellCoord, 6> even{{{6, 1}, {5, 1}, {4, 2}, {6, 2}, {6, 3}, {5, 3}}};
    const std::array<CellCoord, 6> odd{{{4, 2}, {5, 2}, {4, 3}, {6, 3}, {4, 4}, {5, 4}}};
    EXPECT_EQ(Neighbours({5, 2}), even);
    EXPECT_EQ(Neighbours({5, 3}), odd);
    // Every neighbour's centre lies exactly one bubble away.
    for (const CellCoord c : {CellCoord{5, 2}, CellCoord{5, 3}, CellCoord{1, 1}}) {
        for (const CellCoord n : Neighbours(c)) {
            EXPECT_NEAR(std::sqrt(DistanceSquared(CellPosition(c), CellPosition(n))), 1.0, 1e-9);
        }
    }
}

TEST(HexGrid, NearestCellOfCentresAndCorners) {
    for (const CellCoord c : {CellCoord{1, 1}, CellCoord{1, 2}, CellCoord{20, 1}, CellCoord{19, 20}, CellCoord{7, 9}}) {
        EXPECT_EQ(NearestCell(CellPosition(c)), c);
    }
    // The candidates start at column 0, whose centres lie off the board.
    EXPECT_EQ(NearestCell({0.2, 0.1}), (CellCoord{1, 1}));
}

TEST(HexGrid, NearestCellAgreesWithASearchOfEveryCell) {
    Random random;
    random.Seed(12345);
    for (int n = 0; n < 20000; ++n) {
        const Vec2 p{20.0 * random.Fraction(), 18.0 * random.Fraction()};
        double best = 1e9;
        double second = 1e9;
        CellCoord bestCell{};
        // The search runs past the board on each side, so the true nearest cell of a point at the
        // edge is always among those tried.
        for (int32_t i = -1; i <= 22; ++i) {
            for (int32_t j = -1; j <= 23; ++j) {
                const double d2 = DistanceSquared(p, CellPosition({i, j}));
                if (d2 < best) {
                    // The old best must move down to second before it is replaced, or ties would
                    // go unnoticed.
                    second = best;
                    best = d2;
                    bestCell = {i, j};
                } else if (d2 < second) {
                    second = d2;
                }
            }
        }
        if (second - best < 1e-9) continue;  // a tie: either cell is right
        ASSERT_EQ(NearestCell(p), bestCell) << p.x << "," << p.y;
    }
}

TEST(HexGrid, TruncationOfPointsFarOffTheField) {
    EXPECT_EQ(TruncToInt(2.9), 2);
    EXPECT_EQ(TruncToInt(-2.9), -2);
    EXPECT_EQ(TruncToInt(1e300), 1000000);
    EXPECT_EQ(TruncToInt(-1e300), -1000000);
    // NaN ends at the lower limit, so the conversion has a defined result for it too.
    EXPECT_EQ(TruncToInt(std::nan("")), -1000000);
    EXPECT_EQ(NearestCell({std::nan(""), 1.0}), (CellCoord{-9999, -9999}));
}

}  // namespace
}  // namespace fizzant
