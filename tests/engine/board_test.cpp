// The board inside the session: lookup, board order, the landing search, the
// cell initialisation, the redraw flags and the round fill.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "base/Random.h"
#include "engine/GameSession.h"

namespace fizzant {
namespace {

// Every board cell holds a bubble of the given content; the rest stay Outside.
void FillEveryCell(GameSession& s, int32_t content) {
    // NextCell moves c on in board order and returns false once the walk is past the last cell.
    // The do-while form matters because {1, 1} is itself a cell and must be filled before the
    // first advance.
    CellCoord c{1, 1};
    do {
        s.CellAt(c).Init(content, Creature::None);
    } while (s.NextCell(c));
}

// Walks the board once and keeps the visited coordinates as the reference for every other check,
// so NextCell, IsOnBoard and CellAt are tested against each other.
TEST(Board, BoardOrderAndLookup) {
    GameSession s;
    std::set<std::pair<int32_t, int32_t>> visited;
    CellCoord c{1, 1};
    do {
        EXPECT_TRUE(s.IsOnBoard(c));
        // insert reports false in its second member for a duplicate, so a walk that came back to a
        // cell would fail here.
        EXPECT_TRUE(visited.insert({c.col, c.row}).second);
    } while (s.NextCell(c));
    // Odd rows have 20 cells and even rows 19, so 10 * 20 + 10 * 19 = 390.
    EXPECT_EQ(visited.size(), 390u);  // 20 + 19 + 20 + ... over 20 rows
    // After the last cell the coordinate is left at the start of row 21, which is no longer on the
    // board.
    EXPECT_EQ(c, (CellCoord{1, 21}));
    // Row 2 is a short row: it ends at column 19, although storage has a place for column 20.
    EXPECT_FALSE(visited.count({20, 2}));
    // Exactly the visited cells are on the board.
    for (int32_t i = -1; i <= kStorageColumns; ++i) {
        // Both loops start at -1 and include the storage size itself, so they also probe one step
        // outside storage on each side.
        for (int32_t j = -1; j <= kStorageRows; ++j) {
            EXPECT_EQ(s.IsOnBoard({i, j}), visited.count({i, j}) == 1) << i << "," << j;
        }
    }
    // Storage runs column by column; beyond it every lookup reads Outside.
    s.board[30 * 3 + 4].content = 5;
    // Each column takes 30 entries, so index 30 * 3 + 4 = 94 is column 3, row 4. Swapping the two
    // factors would read another cell.
    EXPECT_EQ(s.CellAt({3, 4}).content, 5);
    for (const CellCoord outside : {CellCoord{-1, 3}, CellCoord{40, 1}, CellCoord{2, 30}, CellCoord{-9999, -9999}}) {
        // The lookup hands out a writable reference even off the board, so the write below must
        // not show up in later lookups.
        HexCell& cell = s.CellAt(outside);
        EXPECT_EQ(cell.content, Content::Outside);
        EXPECT_EQ(cell.creature, 0);
        cell.content = 7;  // discarded
        EXPECT_EQ(s.CellAt(outside).content, Content::Outside);
        // The const overload is a separate lookup and has to give the same answer after the
        // discarded write.
        EXPECT_EQ(std::as_const(s).CellAt(outside).content, Content::Outside);
    }
}

TEST(Board, ChooseLandingCell) {
    GameSession s;
    const CellCoord n{5, 5};
    // Starting from the centre of n makes the distances to its opposite neighbours equal, which
    // the tie cases depend on. Other cases shift the point slightly to break the tie.
    const Vec2 onN = CellPosition(n);
    struct Case {
        const char* what;
        std::vector<CellCoord> empty;  // the only Empty cells; n itself is Reserved
        Vec2 p;
        std::optional<CellCoord> expected;
    };
    const Case cases[] = {
        {"nearest cell empty", {{5, 5}, {4, 4}}, onN, CellCoord{5, 5}},
        // k = 1 looks at n and the three cells up and to the left; equal
        // distances go to the first visited, column by column.
        {"tie goes to the first column", {{4, 5}, {5, 4}}, onN, CellCoord{4, 5}},
        {"nearer of the up-left three", {{4, 5}, {5, 4}}, onN + Vec2{0.2, -0.2}, CellCoord{5, 4}},
        {"the high side waits for k = 2", {{6, 5}, {4, 4}}, onN + Vec2{0.45, 0.0}, CellCoord{4, 4}},
        {"widens to k = 2", {{6, 6}}, onN, CellCoord{6, 6}},
        {"far corner of the board", {{19, 20}}, CellPosition({1, 1}), CellCoord{19, 20}},
        {"full board", {}, onN, std::nullopt},
        {"full board, point in a corner", {}, {0.0, 0.0}, std::nullopt},
        {"full board, point far off the field", {}, {-50.0, 80.0}, std::nullopt},
        {"point that reads as no cell", {{10, 10}}, {1e300, 1e300}, CellCoord{10, 10}},
    };
    // The session is shared by the cases, so each one rebuilds the whole board before it searches.
    for (const Case& c : cases) {
        // Content 0 is an ordinary bubble, so at this point no cell is free to land in.
        FillEveryCell(s, 0);
        // This must come before the empty cells are set: the first case lists n itself as empty
        // and has to overwrite the reservation.
        s.CellAt(n).Init(Content::Reserved, Creature::None);
        for (const CellCoord e : c.empty) s.CellAt(e).Init(Content::Empty, Creature::None);
        EXPECT_EQ(s.ChooseLandingCell(c.p), c.expected) << c.what;
    }
}

TEST(Board, CellInitDrawsAndDefaults) {
    Random& random = SharedRandom();
    struct Case {
        int32_t content, creature;
        int32_t storedCreature;
        // The count is checked through the generator's state, because one draw too many or too few
        // would shift every later random result.
        int draws;  // 1 for the speed, 2 when the facing is drawn too
    };
    const Case cases[] = {
        {Content::Wild, -12, 0, 1},
        {Content::Doom, 10, 0, 1},
        {3, 13, 13, 1},  // a letter does not turn: facing 1 without a draw
        {3, 20, 20, 1},  // nor the crown
        {3, 0, 0, 1},
        {3, -12, -12, 2},
        {4, 18, 18, 2},
    };
    for (const Case& c : cases) {
        random.Seed(99);
        // The copy is taken after seeding and before Init, so it replays exactly the draws that
        // Init is about to make on the shared generator.
        Random expected = random;
        HexCell cell;
        // Values that differ from the defaults are put in first, so the checks below prove that
        // Init resets them.
        cell.settled = 1;
        cell.animFrame = 3;
        cell.Init(c.content, c.creature);
        EXPECT_EQ(cell.content, c.content);
        // Wild and doom bubbles carry no creature: whatever code is passed in, 0 is stored.
        EXPECT_EQ(cell.creature, c.storedCreature);
        EXPECT_EQ(cell.settled, 0);
        EXPECT_EQ(cell.redraw, 1);
        EXPECT_EQ(cell.animFrame, 0);
        EXPECT_EQ(cell.animPhase, -0.1);
        // Exact comparison works because the same formula is applied to the same draw. A fraction
        // of 0.5, for example, gives a speed of 1.0.
        EXPECT_EQ(cell.animSpeed, 0.9 + 0.2 * expected.Fraction());
        if (c.draws == 2) {
            // The facing is drawn after the speed, so this Next() must follow the Fraction() call
            // above.
            EXPECT_EQ(cell.facing, expected.Next() < 16383 ? 1 : 0);
        } else {
            EXPECT_EQ(cell.facing, 1);
        }
        EXPECT_EQ(random.State(), expected.State()) << c.content << "/" << c.creature;
    }
    // Over many draws both facings turn up and the speed stays in 0.9 .. 1.1.
    int left = 0;
    // The generator is not seeded again here. It continues from the last case's seed 99, so the
    // counts are the same in every run.
    for (int i = 0; i < 1000; ++i) {
        HexCell cell;
        cell.Init(1, -20);
        left += cell.facing;
        EXPECT_GE(cell.animSpeed, 0.9);
        EXPECT_LE(cell.animSpeed, 1.1);
    }
    // facing is 0 or 1, so the sum counts the ones. About 500 of 1000 are expected, with a spread
    // of about 16, which leaves wide limits.
    EXPECT_GT(left, 400);
    EXPECT_LT(left, 600);
}

TEST(Board, RedrawFlags) {
    GameSession s;
    // Init sets redraw to 1 in each cell, which gives ClearRedrawFlags below something to clear.
    FillEveryCell(s, Content::Empty);
    s.CellAt({4, 2}).Init(1, Creature::None);
    s.CellAt({6, 3}).Init(2, -20);
    s.CellAt({20, 2}).redraw = 1;  // stored but not on the board
    s.ClearRedrawFlags();
    // The stored cell (20, 2) was flagged too, so a flag off the board must not cause a redraw
    // either.
    EXPECT_FALSE(s.AnyCellToRedraw());

    s.MarkNeighboursForRedraw({5, 2});  // neighbours (4, 2) and (6, 3) hold bubbles
    EXPECT_TRUE(s.AnyCellToRedraw());
    EXPECT_EQ(s.CellAt({4, 2}).redraw, 1);
    EXPECT_EQ(s.CellAt({6, 3}).redraw, 1);
    EXPECT_EQ(s.CellAt({5, 3}).redraw, 0);  // an empty neighbour
    EXPECT_EQ(s.CellAt({5, 2}).redraw, 0);  // not the cell itself

    s.ClearRedrawFlags();
    MovingBubble withCreature;
    withCreature.cell.creature = 11;
    s.movers.push_back(withCreature);
    s.movers.push_back(MovingBubble{});
    // Cells and movers that carry a creature get the value 2, while bubbles without one keep 0.
    // Init and MarkNeighboursForRedraw use 1 instead.
    s.MarkCreaturesForRedraw();
    EXPECT_EQ(s.CellAt({6, 3}).redraw, 2);
    EXPECT_EQ(s.CellAt({4, 2}).redraw, 0);
    EXPECT_EQ(s.movers[0].cell.redraw, 2);
    EXPECT_EQ(s.movers[1].cell.redraw, 0);
}

// The invariants of a round fill, for one level over many seeds.
void CheckFills(int builtIn) {
    GameSession s;
    s.rules.SetBuiltIn(builtIn);
    // The number of colours belongs to the level, so it is read after SetBuiltIn.
    const int32_t colours = s.rules.ColourCount();
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(testing::Message() << "level " << builtIn << " seed " << seed);
        // Seeding comes before the letter slots are picked as well as before the fill, so a
        // reported seed reproduces the whole round.
        SharedRandom().Seed(seed);
        s.rules.PickLetterSlots("-----");
        // The same session is filled again for each seed, so nothing of the previous fill may
        // remain.
        s.FillBoard();

        std::vector<int32_t> crownColumns;
        std::set<int32_t> letters;
        int letterCells = 0;
        for (int32_t i = 0; i < kStorageColumns; ++i) {
            for (int32_t j = 0; j < kStorageRows; ++j) {
                const CellCoord c{i, j};
                const HexCell& cell = s.CellAt(c);
                // The loops cover all of storage, and cells beyond the board must still read
                // Outside after a fill.
                if (!s.IsOnBoard(c)) {
                    ASSERT_EQ(cell.content, Content::Outside);
                    ASSERT_EQ(cell.creature, 0);
                    continue;
                }
                ASSERT_EQ(cell.redraw, 1);
                ASSERT_EQ(cell.settled, 0);
                if (j > s.rules.InitialRows()) {
                    ASSERT_EQ(cell.content, Content::Empty);
                    ASSERT_EQ(cell.creature, 0);
                    continue;
                }
                ASSERT_TRUE(cell.HasBubble());
                ASSERT_TRUE(cell.content < colours || cell.content == Content::Wild || cell.content == Content::Doom);
                if (cell.content == Content::Wild || cell.content == Content::Doom) {
                    ASSERT_EQ(cell.creature, 0);
                }
                if (cell.content == Content::Doom) {
                    ASSERT_GT(j, 1) << "no doom bubble in the top row";
                    // Neighbours of an edge cell may lie off the board. CellAt then reads Outside,
                    // which is not doom, so no range check is needed.
                    for (const CellCoord o : Neighbours(c)) ASSERT_NE(s.CellAt(o).content, Content::Doom);
                }
                if (cell.creature == Creature::Crown) {
                    ASSERT_EQ(j, 1);
                    // The outer loop goes by column, so the columns are collected in ascending
                    // order and can be compared with the three ranges below by index.
                    crownColumns.push_back(i);
                }
                if (cell.creature >= Creature::FirstLetter && cell.creature <= Creature::LastLetter) {
                    ASSERT_GT(j, 1);
                    ++letterCells;
                    letters.insert(cell.creature - Creature::FirstLetter);
                }
            }
        }
        // This has to be an ASSERT, since the next lines index three elements.
        ASSERT_EQ(crownColumns.size(), 3u);
        EXPECT_TRUE(crownColumns[0] >= 1 && crownColumns[0] <= 6);
        EXPECT_TRUE(crownColumns[1] >= 7 && crownColumns[1] <= 13);
        EXPECT_TRUE(crownColumns[2] >= 14 && crownColumns[2] <= 20);
        EXPECT_EQ(letterCells, 3);
        const std::set<int32_t> slots(s.rules.letterSlots.begin(), s.rules.letterSlots.end());
        // With the count of 3 above, this ties the letters on the board to the slots picked for
        // the round.
        EXPECT_EQ(letters, slots);
    }
}

TEST(Board, FillBoardInvariantsOverManySeeds) {
    // A failed ASSERT leaves CheckFills but not this loop, so the remaining levels are still
    // checked.
    for (int level = 0; level < LevelRules::BuiltInCount(); ++level) CheckFills(level);
}

TEST(Board, FillBoardDoomRuleWhereDoomIsCommon) {
    GameSession s;
    s.rules.doomRate = 1.0;  // 60 in 1000 fill bubbles drawn as doom
    s.rules.wildRate = 0.0;
    int dooms = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SharedRandom().Seed(seed);
        s.FillBoard();
        CellCoord c{1, 1};
        do {
            // In a do-while loop, continue jumps to the condition, so NextCell still advances.
            if (s.CellAt(c).content != Content::Doom) continue;
            ++dooms;
            ASSERT_GT(c.row, 1);
            for (const CellCoord o : Neighbours(c)) ASSERT_NE(s.CellAt(o).content, Content::Doom);
        } while (s.NextCell(c));
    }
    EXPECT_GT(dooms, 500);  // the rule was exercised
}

TEST(Board, FillBoardIsDeterministic) {
    GameSession a;
    GameSession b;
    b.rules = a.rules;  // the same letter slots
    SharedRandom().Seed(4242);
    a.FillBoard();
    // Comparing the state as well as the board shows that both fills used the same number of
    // draws.
    const uint32_t after = SharedRandom().State();
    SharedRandom().Seed(4242);
    b.FillBoard();
    EXPECT_EQ(SharedRandom().State(), after);
    // The raw bytes of all cells are compared, so fields without a check of their own have to
    // match too.
    EXPECT_EQ(std::memcmp(a.board.data(), b.board.data(), sizeof a.board), 0);
}

}  // namespace
}  // namespace fizzant
