// GAME.SAV against a fixture built here byte by byte from the file's layout
// (not by our writer): a game in the middle of a round read back whole, the
// file's size, damaged files of every kind leaving the session untouched, and
// a written game that plays on exactly as the one that was saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "base/Clock.h"
#include "base/Random.h"
#include "engine/GameSave.h"
#include "tests/rules/fixtures/fixture_bytes.h"

namespace fizzant {
namespace {

using testing::Bytes;
using testing::Cat;
using testing::Hex;
using testing::Repeat;
using testing::Text;

// Shifting the unsigned copy keeps negative values well defined and makes the byte order
// independent of the machine: -14 becomes F2 FF FF FF.
Bytes Le32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
            static_cast<uint8_t>(u >> 24)};
}

// Low half first, so 0.5 (0x3FE0000000000000) comes out as six zero bytes, then E0 3F. Copying the
// bits rather than the value lets the damage tests put NaN and infinity into a file unchanged.
Bytes LeDouble(double v) {
    const auto u = std::bit_cast<uint64_t>(v);
    return Cat({Le32(static_cast<int32_t>(static_cast<uint32_t>(u))), Le32(static_cast<int32_t>(u >> 32))});
}

// One 48-byte cell record as the file lays it out.
struct CellSpec {
    int32_t content = Content::Outside;
    int32_t creature = 0;
    int32_t settled = 0;
    int32_t redraw = 0;
    double animPhase = -0.1;
    double animSpeed = 1.0;
    uint8_t facing = 1;
    int32_t animFrame = 0;
    uint8_t padding = 0;  // what the padding bytes hold
};

// The file's field order differs from the struct's: creature comes first and content near the end,
// at offset 40. The sizes are 4+4+4, 4 padding, 8+8, 1, 3 padding, 4+4, 4 padding, which makes 48.
// The size check only records a failure, and the bytes are still returned.
Bytes CellBytes(const CellSpec& c) {
    const Bytes pad4 = Repeat(c.padding, 4);
    Bytes b =
        Cat({Le32(c.creature), Le32(c.settled), Le32(c.redraw), pad4, LeDouble(c.animPhase), LeDouble(c.animSpeed),
             Bytes{c.facing}, Repeat(c.padding, 3), Le32(c.animFrame), Le32(c.content), pad4});
    EXPECT_EQ(b.size(), 48u);
    return b;
}

// One 96-byte mover record.
struct MoverSpec {
    double x = 0.0, y = 0.0;
    CellSpec cell;
    int32_t state = 1;
    int32_t targetCol = 0, targetRow = 0;
    int32_t timer = 0;
    double prevX = 0.0, prevY = 0.0;
};

// The cell record sits inside the mover at offset 16, after x and y. The state follows at 64, the
// target at 68 and 72, the timer at 76 and the previous position at 80, so the record ends at 96.
Bytes MoverBytes(const MoverSpec& m) {
    Bytes b = Cat({LeDouble(m.x), LeDouble(m.y), CellBytes(m.cell), Le32(m.state), Le32(m.targetCol), Le32(m.targetRow),
                   Le32(m.timer), LeDouble(m.prevX), LeDouble(m.prevY)});
    EXPECT_EQ(b.size(), 96u);
    return b;
}

// Rows and columns count from 1, and row 0 and column 0 are off the board. Odd rows hold 20 cells
// and even rows 19, so (20, 1) is on the board and (20, 2) is not.
bool OnBoard(int32_t col, int32_t row) {
    if (row < 1 || row > 20) return false;
    return col >= 1 && col <= ((row & 1) ? 20 : 19);
}

// A game in the middle of round 3 of "Hard": a few packed bubbles, a bubble
// docking into its reserved cell, a freed enemy falling, two enemies waiting
// to come back. Tests change a field and build the bytes again.
struct GameFixture {
    // These two lines hold the eleven int32 that follow the tag. File() lists them again in the
    // file's order, so a new field has to be added in both places and moves every offset after it.
    int32_t state = 1, crownsCollected = 1, lives = 2, round = 3, ruleIndex = 4, totalScore = 12345;
    int32_t poppedCount = 17, droppedCount = 5, friendsPopped = 2, enemiesDropped = 1, arrivals = 40;
    double pushEnergy = 0.75, slowEnergy = 0.5;
    int32_t owedPlain = 3, owedWild = 2;
    double arrivalClock = 0.5;
    // Written without a length, so a replacement must also be exactly five bytes or everything
    // behind it shifts.
    std::string letters = "-*--*";
    // Fields left out of an entry take CellSpec's defaults, content included, which is Outside.
    // The Reserved cell at (4, 8) belongs with the first mover below, which docks there; moving
    // one means moving the other.
    std::vector<std::pair<CellCoord, CellSpec>> cells = {
        {{1, 1}, {.content = 3, .creature = 20, .animPhase = 0.25, .animSpeed = 0.95, .animFrame = 2}},
        {{2, 1}, {.content = 5}},
        {{3, 2}, {.content = Content::Wild, .settled = 1, .redraw = 1}},
        {{6, 3}, {.content = 0, .creature = -14, .facing = 0, .animFrame = 3}},
        {{4, 8}, {.content = Content::Reserved}},
    };
    // State 2 is read back as Docking and 5 as Falling. The docking mover carries a real target
    // and a running timer; the falling one leaves both at zero.
    std::vector<MoverSpec> movers = {
        {.x = 3.75,
         .y = 6.25,
         .cell = {.content = 2, .creature = 11, .animSpeed = 1.05},
         .state = 2,
         .targetCol = 4,
         .targetRow = 8,
         .timer = 120,
         .prevX = 3.8,
         .prevY = 6.3},
        {.x = 9.5,
         .y = 17.0,
         .cell = {.content = Content::Burst, .creature = -13, .facing = 0},
         .state = 5,
         .prevX = 9.5,
         .prevY = 16.8},
    };
    std::vector<int32_t> queue = {-13, -19};
    int32_t owedDoom = 1;
    double reverseTime = 2.5;
    // Kept as raw bytes so that a test can swap in another level record or overwrite single values
    // at a known offset.
    Bytes rules = testing::HardRecord();
    std::optional<int32_t> moverCount;   // written as movers.size() unless set
    std::optional<int32_t> queueLength;  // written as queue.size() unless set

    // The 1200 cells column by column: on the board Empty, elsewhere Outside,
    // with the listed cells in between.
    Bytes Board() const {
        Bytes out;
        // The column is the outer loop, so cell (col, row) is record col * 30 + row. Cell (1, 1)
        // is record 31 and starts 31 * 48 = 1488 bytes into the board. All 1200 records take 57600
        // bytes.
        for (int32_t col = 0; col < 40; ++col) {
            for (int32_t row = 0; row < 30; ++row) {
                CellSpec c{.content = OnBoard(col, row) ? Content::Empty : Content::Outside};
                for (const auto& [at, spec] : cells) {
                    // The search does not stop at a match, so the last entry for a coordinate
                    // wins. The spec replaces the whole default cell, not just the fields it
                    // names.
                    if (at == CellCoord{col, row}) c = spec;
                }
                const Bytes b = CellBytes(c);
                out.insert(out.end(), b.begin(), b.end());
            }
        }
        return out;
    }

    // The blocks before the board have fixed sizes: the energies start at 48, the letters at 80
    // and the board at 85. The mover count follows at 57685 and the first mover at 57689. From
    // there on offsets depend on the number of movers, the queue and the level record.
    Bytes File() const {
        Bytes out = Hex("30 67 0E 01");
        for (const int32_t v : {state, crownsCollected, lives, round, ruleIndex, totalScore, poppedCount, droppedCount,
                                friendsPopped, enemiesDropped, arrivals}) {
            out = Cat({out, Le32(v)});
        }
        out = Cat({out, LeDouble(pushEnergy), LeDouble(slowEnergy), Le32(owedPlain), Le32(owedWild),
                   LeDouble(arrivalClock), Text(letters), Board(),
                   Le32(moverCount.value_or(static_cast<int32_t>(movers.size())))});
        // The records written always follow the vectors, even when moverCount or queueLength
        // claims another number. That mismatch is what the count tests rely on.
        for (const MoverSpec& m : movers) out = Cat({out, MoverBytes(m)});
        out = Cat({out, Le32(queueLength.value_or(static_cast<int32_t>(queue.size())))});
        for (const int32_t code : queue) out = Cat({out, Le32(code)});
        // The owed doom count stands here, behind the queue, apart from the other two owed counts.
        // The closing mark comes straight after the level record, so a reader that takes too few
        // or too many level bytes misses it.
        return Cat({out, Le32(owedDoom), LeDouble(reverseTime), rules, Hex("2F 67 0E 01")});
    }
};

// Everything of a session that a read could change, plus what it must keep.
struct Snapshot {
    // Comparing the written bytes covers the board, the movers, the queue and the counters at
    // once. The fields below are listed singly because a change in them would not reliably show in
    // those bytes.
    Bytes saved;
    double slowTime;
    bool boostOn, slowOn, redrawAll;
    // The writer adds the pending energies into the saved ones and limits the sum, so a change in
    // a pending value could vanish from the bytes. 0.9 with 0.3 pending and a plain 1.0 are saved
    // alike.
    double spinAngle, pushPending, slowPending;
    std::array<int32_t, 3> letterSlots;
    int32_t level, crowns;
    double bubbleInterval;
    uint32_t lastStepTime;

    explicit Snapshot(const GameSession& s)
        : saved(WriteGameSave(s)),
          slowTime(s.slowTime),
          boostOn(s.boostOn),
          slowOn(s.slowOn),
          redrawAll(s.redrawAll),
          spinAngle(s.spinAngle),
          pushPending(s.pushEnergyPending),
          slowPending(s.slowEnergyPending),
          letterSlots(s.rules.letterSlots),
          level(s.rules.level),
          crowns(s.rules.crowns),
          bubbleInterval(s.rules.bubbleInterval),
          lastStepTime(s.lastStepTime) {}
    // Doubles are compared exactly, which suits a session that must not have been touched at all.
    bool operator==(const Snapshot&) const = default;
};

// A session with a game of its own and values off their defaults in the
// fields the file does not carry.
void StartOwnGame(GameSession& s) {
    // A fixed seed before NewGame makes whatever is drawn from the shared source the same on each
    // run. The values below are set after NewGame so that starting the game cannot overwrite them.
    SharedRandom().Seed(99);
    s.NewGame();
    s.slowTime = 1.5;
    s.boostOn = true;
    s.slowOn = true;
    s.spinAngle = 2.0;
    s.redrawAll = false;
    s.pushEnergyPending = 0.125;
    s.lastStepTime = 777;
}

TEST(GameSave, MidRoundFileContinuesWithEverythingItHolds) {
    GameSession s;
    StartOwnGame(s);
    // Taken before the read, because the letter slots are not in the file and have to survive the
    // new level.
    const std::array<int32_t, 3> slots = s.rules.letterSlots;
    const GameFixture f;
    const Bytes file = f.File();

    ASSERT_EQ(ReadGameSave(s, file), FileLoad::Read);
    EXPECT_EQ(s.state, SessionState::Playing);
    EXPECT_EQ(s.crownsCollected, 1);
    EXPECT_EQ(s.lives, 2);
    EXPECT_EQ(s.round, 3);
    EXPECT_EQ(s.ruleIndex, 4);
    EXPECT_EQ(s.totalScore, 12345);
    EXPECT_EQ(s.poppedCount, 17);
    EXPECT_EQ(s.droppedCount, 5);
    EXPECT_EQ(s.friendsPopped, 2);
    EXPECT_EQ(s.enemiesDropped, 1);
    EXPECT_EQ(s.arrivals, 40);
    EXPECT_EQ(s.pushEnergy, 0.75);
    EXPECT_EQ(s.slowEnergy, 0.5);
    // StartOwnGame left 0.125 pending here. The saved energy already includes what was pending, so
    // a read that kept the old amount would add energy from another game.
    EXPECT_EQ(s.pushEnergyPending, 0.0);
    EXPECT_EQ(s.slowEnergyPending, 0.0);
    EXPECT_EQ(s.owedPlain, 3);
    EXPECT_EQ(s.owedWild, 2);
    EXPECT_EQ(s.owedDoom, 1);
    EXPECT_EQ(s.arrivalClock, 0.5);
    EXPECT_EQ(s.reverseTime, 2.5);
    EXPECT_EQ(s.letterMarks, "-*--*");

    // The board, cell by cell where the fixture put something.
    const HexCell& crown = s.CellAt({1, 1});
    EXPECT_EQ(crown.content, 3);
    EXPECT_EQ(crown.creature, Creature::Crown);
    EXPECT_EQ(crown.animPhase, 0.25);
    EXPECT_EQ(crown.animSpeed, 0.95);
    EXPECT_EQ(crown.animFrame, 2);
    EXPECT_EQ(s.CellAt({3, 2}).content, Content::Wild);
    EXPECT_EQ(s.CellAt({3, 2}).settled, 1);
    EXPECT_EQ(s.CellAt({6, 3}).creature, -14);
    EXPECT_EQ(s.CellAt({6, 3}).facing, 0);
    EXPECT_EQ(s.CellAt({4, 8}).content, Content::Reserved);
    // Row 2 is even and ends at column 19, so this cell was written as Outside.
    EXPECT_EQ(s.CellAt({20, 2}).content, Content::Outside);
    EXPECT_EQ(s.CellAt({20, 20}).content, Content::Outside);  // even rows end one column short
    EXPECT_EQ(s.CellAt({19, 20}).content, Content::Empty);
    EXPECT_EQ(s.CellAt({0, 0}).content, Content::Outside);

    ASSERT_EQ(s.movers.size(), 2u);
    const MovingBubble& docking = s.movers[0];
    EXPECT_EQ(docking.pos, (Vec2{3.75, 6.25}));
    EXPECT_EQ(docking.prevPos, (Vec2{3.8, 6.3}));
    EXPECT_EQ(docking.state, MoverState::Docking);
    EXPECT_EQ(docking.target, (CellCoord{4, 8}));
    EXPECT_EQ(docking.timer, 120);
    EXPECT_EQ(docking.cell.content, 2);
    EXPECT_EQ(docking.cell.creature, 11);
    EXPECT_EQ(docking.cell.animSpeed, 1.05);
    EXPECT_EQ(s.movers[1].state, MoverState::Falling);
    EXPECT_EQ(s.movers[1].cell.content, Content::Burst);
    EXPECT_EQ(s.respawnQueue, (std::deque<int32_t>{-13, -19}));

    // The level, with its runtime values recomputed from round and crowns.
    EXPECT_EQ(s.rules.name, "Hard");
    EXPECT_EQ(s.rules.arrivalRate, 0.75);
    EXPECT_EQ(s.rules.colourCount, 7);
    // Round 3 gives level 2, and the one collected crown gives crowns 1. Neither number is in the
    // level record itself.
    EXPECT_EQ(s.rules.level, 2);
    EXPECT_EQ(s.rules.crowns, 1);
    // With arrival rate 0.75 and one crown this is 0.875 / 1.05, about 0.833. The comparison is
    // exact, so the formula is written out instead of a rounded result.
    EXPECT_EQ(s.rules.BubbleInterval(), (2.0 - 1.5 * 0.75) / (1.0 + 0.05 * 1));
    EXPECT_EQ(s.rules.letterSlots, slots);

    // What the file does not carry stays as it was.
    EXPECT_EQ(s.slowTime, 1.5);
    EXPECT_TRUE(s.boostOn);
    EXPECT_TRUE(s.slowOn);
    EXPECT_EQ(s.spinAngle, 2.0);
    EXPECT_FALSE(s.redrawAll);
    EXPECT_EQ(s.lastStepTime, 777u);
    EXPECT_FALSE(s.IsGameLost());

    // Written again, the game is the same file byte for byte.
    EXPECT_EQ(WriteGameSave(s), file);
}

// The size is added up from the layout by hand, so a field dropped or widened in the writer shows
// up even if the reader was changed to match.
TEST(GameSave, FileSizeFollowsMoversQueueAndLevel) {
    GameSession s;
    s.rules.name = "Seven";  // k = 5
    // Empty names are mixed in on purpose: they still cost their length byte, score and round.
    s.rules.highScores.names = {"Ann", "", "Bob", "Clementine", ""};
    for (int i = 0; i < 4; ++i) s.movers.push_back(MovingBubble{});
    for (int i = 0; i < 3; ++i) s.respawnQueue.push_back(-19);
    const size_t n = 4, m = 3, k = 5;
    size_t scores = 0;
    // Each entry costs nine bytes plus its name. The five names have 16 characters together, so
    // the scores take 45 + 16 = 61 bytes.
    for (const std::string& name : s.rules.highScores.names) scores += 4 + 1 + name.size() + 4;
    const size_t level = 4 + (1 + k) + 4 * 8 + 3 * 4 + 4 * 8 + 4 + scores + 4;
    // With the level record at 155 bytes, four movers (384) and three queued creatures (12), the
    // whole file comes to 58260 bytes.
    const size_t expected = 4 + 11 * 4 + 2 * 8 + 2 * 4 + 8 + 5 + 57600 + 4 + 96 * n + 4 + 4 * m + 4 + 8 + level + 4;
    EXPECT_EQ(WriteGameSave(s).size(), expected);
}

// Both limits are crossed: 0.9 + 0.3 = 1.2 is saved as 1.0, and 0.1 - 0.4 = -0.3 is saved as 0.0.
TEST(GameSave, EnergiesAreSavedWithWhatIsPendingAndHeldWithinOne) {
    GameSession s;
    s.pushEnergy = 0.9;
    s.pushEnergyPending = 0.3;
    s.slowEnergy = 0.1;
    s.slowEnergyPending = -0.4;
    s.lives = 3;
    const Bytes file = WriteGameSave(s);
    // The energies follow the tag and eleven int32.
    EXPECT_EQ(Bytes(file.begin() + 48, file.begin() + 64), Cat({LeDouble(1.0), LeDouble(0.0)}));
    GameSession back;
    // A fresh session may already have nothing pending, so a value is put here first; otherwise
    // the last check could pass without the read clearing it.
    back.pushEnergyPending = 0.5;
    ASSERT_EQ(ReadGameSave(back, file), FileLoad::Read);
    EXPECT_EQ(back.pushEnergy, 1.0);
    EXPECT_EQ(back.slowEnergy, 0.0);
    EXPECT_EQ(back.pushEnergyPending, 0.0);
}

TEST(GameSave, PaddingIsIgnoredOnReadingAndWrittenAsZero) {
    GameFixture f;
    // The two marker bytes differ between cells and movers. Cells not listed in the fixture keep
    // zero padding.
    for (auto& [at, spec] : f.cells) spec.padding = 0xAB;
    for (MoverSpec& m : f.movers) m.cell.padding = 0xCD;
    GameSession s;
    ASSERT_EQ(ReadGameSave(s, f.File()), FileLoad::Read);
    EXPECT_EQ(s.CellAt({1, 1}).creature, Creature::Crown);
    // The clean fixture differs only in its padding, so equal bytes mean that the marker bytes
    // were neither stored nor written back.
    const GameFixture clean;
    EXPECT_EQ(WriteGameSave(s), clean.File());
}

// A session that has not started has no letter marks, but the file has five fixed bytes for them.
// The writer has to fill these, or the board and everything after it would shift.
TEST(GameSave, NeverStartedSessionWritesFiveUncollectedLetters) {
    GameSession s;
    const Bytes file = WriteGameSave(s);
    // The letters follow the tag, 13 int32 and 3 doubles.
    EXPECT_EQ(Bytes(file.begin() + 80, file.begin() + 85), Text("-----"));
    GameSession back;
    ASSERT_EQ(ReadGameSave(back, file), FileLoad::Read);
    EXPECT_EQ(back.state, SessionState::NoGame);
    EXPECT_TRUE(back.IsGameLost());  // nothing to continue
}

TEST(GameSave, LevelRecordTagsFollowTheLevelRules) {
    GameSession s;
    StartOwnGame(s);
    // Descending values that no default would produce, so it is plain afterwards whether the
    // rounds were kept.
    s.rules.highScores.rounds = {9, 8, 7, 6, 5};
    s.rules.name = "Mine";

    // An older level record has no rounds: the session's stay.
    // The old record's scores are score and name only.
    GameFixture old;
    old.rules = testing::LevelRecord("Old", testing::kEasyBody,
                                     "40 9C 00 00 00 | 20 4E 00 00 00 | 10 27 00 00 00 | 88 13 00 00 00 |"
                                     "D0 07 00 00 00",
                                     "54 7A E4 00");
    // Each case reads into its own copy, so the first level read cannot leak into the second case.
    GameSession a = s;
    ASSERT_EQ(ReadGameSave(a, old.File()), FileLoad::Read);
    EXPECT_EQ(a.rules.name, "Old");
    EXPECT_EQ(a.rules.colourCount, 6);
    EXPECT_EQ(a.rules.highScores.rounds, (std::array<int32_t, 5>{9, 8, 7, 6, 5}));

    // A level record whose tag is unknown is read no further than its tag;
    // the session's level stays and the file goes on to its end mark.
    GameFixture unknown;
    unknown.rules = Hex("11 22 33 44");
    GameSession b = s;
    // Only the four tag bytes stand before the end mark here. A reader that tried to go on with
    // the level would run over the mark and report damage instead.
    ASSERT_EQ(ReadGameSave(b, unknown.File()), FileLoad::Read);
    EXPECT_EQ(b.rules.name, "Mine");
    EXPECT_EQ(b.round, 3);
    // The level number still follows the file's round 3, although the level record itself was not
    // taken over.
    EXPECT_EQ(b.rules.level, 2);
}

TEST(GameSave, ValuesTheGameAllowsAreKept) {
    // Offsets into the "Hard" record: tag 4, name 1 + 4, four rates, three counts.
    constexpr size_t kColourCount = 4 + 1 + 4 + 32;
    // Overwrites bytes in place and leaves the record's length alone, so later offsets stay valid.
    // The caller must keep the offset plus the value within the record.
    const auto setRulesBytes = [](GameFixture& f, size_t at, const Bytes& b) {
        std::copy(b.begin(), b.end(), f.rules.begin() + static_cast<ptrdiff_t>(at));
    };
    // Each is unusual but safe to play and to draw. A level's values are
    // taken as they stand, as RULES.SAV takes them: a game started from such
    // a level and saved must continue.
    const std::vector<std::pair<const char*, std::function<void(GameFixture&)>>> cases = {
        {"colour 11 on a 7-colour level",
         [](GameFixture& f) {
             // The highest plain colour that is accepted; the damage cases refuse 12.
             f.cells.push_back({{5, 5}, {.content = 11}});
         }},
        {"a burst cell on the board",
         [](GameFixture& f) {
             f.cells.push_back({{5, 5}, {.content = Content::Burst}});
         }},
        {"any letter bytes", [](GameFixture& f) { f.letters = "ab\xff%*"; }},
        {"energies beyond 0..1", [](GameFixture& f) { f.pushEnergy = 1.5, f.slowEnergy = -0.5; }},
        {"no movers and no queue", [](GameFixture& f) { f.movers.clear(), f.queue.clear(); }},
        {"a floating bubble with a stale target",
         [](GameFixture& f) { f.movers[1].state = 1, f.movers[1].targetCol = -50; }},
        {"a game over at no lives", [](GameFixture& f) { f.state = 3, f.lives = 0; }},
        {"lives below zero", [](GameFixture& f) { f.lives = -2; }},
        {"a huge or negative total", [](GameFixture& f) { f.totalScore = std::numeric_limits<int32_t>::min(); }},
        {"a level of 40 colours", [](GameFixture& f) { f.rules[4 + 1 + 4 + 32] = 40; }},
        {"rates far beyond 0..1",
         [](GameFixture& f) {
             // Huge but finite, which is what separates this case from the NaN and infinite rates
             // that count as damage. The rates start at offset 9, so the fourth is at 33.
             const Bytes big = LeDouble(1e300);
             std::copy(big.begin(), big.end(), f.rules.begin() + 4 + 1 + 4);       // arrivalRate
             std::copy(big.begin(), big.end(), f.rules.begin() + 4 + 1 + 4 + 24);  // doomRate
         }},
        {"a row count at the int32 limit",
         [](GameFixture& f) {
             // Offset 45 is the second of the three counts, which start at 41.
             const Bytes big = Le32(std::numeric_limits<int32_t>::max());
             std::copy(big.begin(), big.end(), f.rules.begin() + 4 + 1 + 4 + 36);
         }},
        {"facing and frame bytes out of their range",
         [](GameFixture& f) {
             f.cells.push_back({{5, 5}, {.content = 1, .creature = 10, .facing = 7, .animFrame = 9}});
         }},
        {"a position far off the field", [](GameFixture& f) { f.movers[1].y = -1e200; }},
        {"a level without colours", [&](GameFixture& f) { setRulesBytes(f, kColourCount, Le32(0)); }},
        {"a level with -3 colours", [&](GameFixture& f) { setRulesBytes(f, kColourCount, Le32(-3)); }},
    };
    for (const auto& [name, change] : cases) {
        // A new fixture and a new session for each case, so one change cannot hide or cause
        // another's result.
        GameFixture f;
        change(f);
        GameSession s;
        ASSERT_EQ(ReadGameSave(s, f.File()), FileLoad::Read) << name;
        // And it plays (the sanitizer build checks every step).
        ManualClock clock;
        s.SetClock(&clock);
        SharedRandom().Seed(3);
        // At most 100 steps of 30 ms, three seconds of play. The case that loads a finished game
        // takes no step, since its state is not Playing.
        for (int i = 0; i < 100 && s.state == SessionState::Playing; ++i) {
            clock.Advance(30);
            s.Step(5.0 + i % 10, 12.0, i % 3 == 0, i % 40 == 0);
        }
    }
}

// Tells apart a file that is complete but holds a refused value from one whose structure does not
// reach its end mark. The problem text given by the reader shows which it was.
enum class Damage { UnsafeValue, EndsEarly };

// A damaged file leaves the session exactly as it was, with a game of its own.
void ExpectDamagedAndUntouched(const Bytes& file, const std::string& name, Damage kind) {
    GameSession s;
    StartOwnGame(s);
    const Snapshot before(s);
    std::string problem;
    // The optional third argument receives the reason, which the next check uses to make sure the
    // file failed for the intended cause.
    EXPECT_EQ(ReadGameSave(s, file, &problem), FileLoad::Damaged) << name;
    // A value case must be caught by its value, not by a fixture gone short.
    EXPECT_EQ(problem == "the file ends or fails before its end mark", kind == Damage::EndsEarly)
        << name << ": " << problem;
    EXPECT_TRUE(Snapshot(s) == before) << name;
}

TEST(GameSave, UnsafeValuesMakeTheFileDamaged) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The entries spoil a complete file, mostly in a single value, often just past a limit. Target
    // (20, 2) is one column beyond an even row. Three owed counts of 1 << 30 each fit an int32,
    // but their sum, 3221225472, does not. Targets are spoiled only for docking and settling
    // movers, because a stale one on a floating bubble is allowed.
    const std::vector<std::pair<const char*, std::function<void(GameFixture&)>>> cases = {
        {"content 12",
         [](GameFixture& f) {
             f.cells.push_back({{5, 5}, {.content = 12}});
         }},
        {"content 99",
         [](GameFixture& f) {
             f.cells.push_back({{5, 5}, {.content = 99}});
         }},
        {"content 102",
         [](GameFixture& f) {
             f.cells.push_back({{5, 5}, {.content = 102}});
         }},
        {"content -5",
         [](GameFixture& f) {
             f.cells.push_back({{5, 5}, {.content = -5}});
         }},
        {"content off the board",
         [](GameFixture& f) {
             // Column 39, row 29 is the last of the 1200 records and lies off the board, so the
             // check has to cover the whole array and not just the playable cells.
             f.cells.push_back({{39, 29}, {.content = 1000}});
         }},
        {"creature 9",
         [](GameFixture& f) {
             // Creatures 10 and 20 are accepted in other tests, so 9 here and 21 below lie just
             // outside on either side.
             f.cells.push_back({{5, 5}, {.content = 1, .creature = 9}});
         }},
        {"creature 21",
         [](GameFixture& f) {
             f.cells.push_back({{5, 5}, {.content = 1, .creature = 21}});
         }},
        {"creature -21",
         [](GameFixture& f) {
             f.cells.push_back({{5, 5}, {.content = 1, .creature = -21}});
         }},
        {"creature -6",
         [](GameFixture& f) {
             f.cells.push_back({{5, 5}, {.content = 1, .creature = -6}});
         }},
        {"a cell's phase NaN",
         [nan](GameFixture& f) {
             f.cells.push_back({{5, 5}, {.content = 1, .animPhase = nan}});
         }},
        {"a cell's speed infinite",
         [inf](GameFixture& f) {
             f.cells.push_back({{5, 5}, {.content = 1, .animSpeed = inf}});
         }},
        {"mover content 13", [](GameFixture& f) { f.movers[0].cell.content = 13; }},
        {"mover creature 30", [](GameFixture& f) { f.movers[1].cell.creature = 30; }},
        {"mover state 8", [](GameFixture& f) { f.movers[1].state = 8; }},
        {"mover state -1", [](GameFixture& f) { f.movers[1].state = -1; }},
        {"docking target in row 0", [](GameFixture& f) { f.movers[0].targetRow = 0; }},
        {"docking target (20, 2)", [](GameFixture& f) { f.movers[0].targetCol = 20, f.movers[0].targetRow = 2; }},
        {"settling target far away", [](GameFixture& f) { f.movers[0].state = 3, f.movers[0].targetCol = 100000; }},
        {"mover x NaN", [nan](GameFixture& f) { f.movers[0].x = nan; }},
        {"mover previous y infinite", [inf](GameFixture& f) { f.movers[1].prevY = -inf; }},
        {"mover timer negative", [](GameFixture& f) { f.movers[0].timer = -1; }},
        {"mover timer about to overflow",
         [](GameFixture& f) { f.movers[0].timer = std::numeric_limits<int32_t>::max() - 10; }},
        {"queued creature 1", [](GameFixture& f) { f.queue.push_back(1); }},
        {"session state 5", [](GameFixture& f) { f.state = 5; }},
        {"session state -1", [](GameFixture& f) { f.state = -1; }},
        {"push energy NaN", [nan](GameFixture& f) { f.pushEnergy = nan; }},
        {"slow energy infinite", [inf](GameFixture& f) { f.slowEnergy = inf; }},
        {"arrival clock NaN", [nan](GameFixture& f) { f.arrivalClock = nan; }},
        {"reverse time infinite", [inf](GameFixture& f) { f.reverseTime = inf; }},
        {"negative crowns", [](GameFixture& f) { f.crownsCollected = -20; }},
        {"a round beyond counting", [](GameFixture& f) { f.round = std::numeric_limits<int32_t>::max(); }},
        {"a negative round", [](GameFixture& f) { f.round = std::numeric_limits<int32_t>::min(); }},
        {"lives at the int32 limit", [](GameFixture& f) { f.lives = std::numeric_limits<int32_t>::max(); }},
        {"negative owed doom", [](GameFixture& f) { f.owedDoom = -1; }},
        {"owed bubbles beyond counting", [](GameFixture& f) { f.owedPlain = f.owedWild = 2000000000; }},
        {"owed bubbles that only overflow together",
         [](GameFixture& f) { f.owedPlain = f.owedWild = f.owedDoom = 1 << 30; }},
        {"arrivals about to overflow", [](GameFixture& f) { f.arrivals = std::numeric_limits<int32_t>::max(); }},
        {"a level rate NaN",
         [nan](GameFixture& f) {
             const Bytes v = LeDouble(nan);
             std::copy(v.begin(), v.end(), f.rules.begin() + 4 + 1 + 4 + 24);  // doomRate
         }},
        {"a level rate infinite",
         [inf](GameFixture& f) {
             const Bytes v = LeDouble(-inf);
             // The first double after the three counts, at offset 53, so the later group of level
             // values is checked as well as the rates.
             std::copy(v.begin(), v.end(), f.rules.begin() + 4 + 1 + 4 + 32 + 12);
         }},
    };
    for (const auto& [name, change] : cases) {
        GameFixture f;
        change(f);
        ExpectDamagedAndUntouched(f.File(), name, Damage::UnsafeValue);
    }
}

TEST(GameSave, CountsAndLengthsBeyondTheFileAreDamage) {
    // Counts must be held against the bytes that are left before anything is sized by them. With 3
    // movers claimed, the third record is taken from the queue and level bytes, and the expected
    // reason is still the missing end mark, not an odd value in that record.
    const std::vector<std::pair<const char*, std::function<void(GameFixture&)>>> cases = {
        {"mover count int32 max", [](GameFixture& f) { f.moverCount = std::numeric_limits<int32_t>::max(); }},
        {"mover count one more than the file holds",
         [](GameFixture& f) { f.moverCount = static_cast<int32_t>(f.File().size() / 96); }},
        {"mover count -1", [](GameFixture& f) { f.moverCount = -1; }},
        {"mover count 3 for 2 movers", [](GameFixture& f) { f.moverCount = 3; }},
        {"queue length int32 max", [](GameFixture& f) { f.queueLength = std::numeric_limits<int32_t>::max(); }},
        {"queue length -5", [](GameFixture& f) { f.queueLength = -5; }},
        {"level name of 65535 bytes",
         [](GameFixture& f) {
             // The level record is the last block before the end mark, so only the "x" and four
             // more bytes follow the claimed length of 65535.
             f.rules = Cat({Hex("55 7A E4 00 FF FF FF FF FF 00 00"), Text("x")});
         }},
        {"level name of 4 GiB", [](GameFixture& f) { f.rules = Hex("55 7A E4 00 FF FF FF FF FF FF FF"); }},
        {"wide level name beyond the file", [](GameFixture& f) { f.rules = Hex("55 7A E4 00 FF FE FF FF 00 80"); }},
    };
    for (const auto& [name, change] : cases) {
        GameFixture f;
        change(f);
        ExpectDamagedAndUntouched(f.File(), name, Damage::EndsEarly);
    }
}

// Every prefix is tried, from the empty file to one byte short, so each field boundary and each
// place inside a field is cut once.
TEST(GameSave, FileCutShortAtAnyLengthIsDamage) {
    const Bytes file = GameFixture{}.File();
    GameSession s;
    StartOwnGame(s);
    const Snapshot before(s);
    // Failures are counted and checked once after the loop, which keeps a broken reader from
    // printing tens of thousands of messages.
    size_t wrong = 0;
    for (size_t length = 0; length < file.size(); ++length) {
        if (ReadGameSave(s, std::span(file).first(length)) != FileLoad::Damaged) ++wrong;
    }
    EXPECT_EQ(wrong, 0u);
    // All the failed reads went into the same session, so one comparison at the end catches a
    // change made by any of them.
    EXPECT_TRUE(Snapshot(s) == before);
    EXPECT_EQ(ReadGameSave(s, file), FileLoad::Read);
}

// Everything behind the first byte is a valid game, so the tag alone decides. The result is
// UnknownTag and not Damaged, which lets a caller tell a foreign file from a broken one.
TEST(GameSave, OtherTagIsNotReadAtAll) {
    Bytes file = GameFixture{}.File();
    file[0] = 0x31;  // 0x010E6731
    GameSession s;
    StartOwnGame(s);
    const Snapshot before(s);
    EXPECT_EQ(ReadGameSave(s, file), FileLoad::UnknownTag);
    EXPECT_TRUE(Snapshot(s) == before);
}

// A played game, written and read into a fresh session, plays on exactly as
// the game that was saved.
TEST(GameSave, WrittenGamePlaysOnAsTheSavedOne) {
    ManualClock clock;
    // Seeded before the game starts, so the position that gets saved is the same on each run.
    SharedRandom().Seed(2024);
    GameSession played;
    played.SetClock(&clock);
    played.rules.SetBuiltIn(4);
    played.NewGame();
    // Up to 400 steps of 30 ms, 12 seconds of play. The clock moves before each step so that the
    // step finds time elapsed.
    for (int i = 0; i < 400 && played.state == SessionState::Playing; ++i) {
        clock.Advance(30);
        played.Step(4.0 + (i % 50) * 0.25, 12.0, i % 7 == 0, false);
    }
    // A finished game or one without moving bubbles would make the comparison below nearly empty,
    // so the test stops here instead of passing for no reason.
    ASSERT_EQ(played.state, SessionState::Playing);
    ASSERT_FALSE(played.movers.empty());
    // Nothing pending is saved: let the transfers arrive before saving.
    played.pushEnergy = std::clamp(played.pushEnergy + played.pushEnergyPending, 0.0, 1.0);
    played.slowEnergy = std::clamp(played.slowEnergy + played.slowEnergyPending, 0.0, 1.0);
    // The energies were added above, so what was pending must go, or it would count twice. Left
    // alone, the played game would go on from 0.5 with 0.2 pending while the loaded one started at
    // 0.7.
    played.pushEnergyPending = 0.0;
    played.slowEnergyPending = 0.0;
    const Bytes file = WriteGameSave(played);

    GameSession loaded;
    loaded.SetClock(&clock);
    ASSERT_EQ(ReadGameSave(loaded, file), FileLoad::Read);
    // Checked before the uncarried fields are copied over, so a loss in reading shows here and is
    // not mistaken for a difference in play.
    EXPECT_EQ(WriteGameSave(loaded), file);
    // The fields the file does not carry come from the played session, as
    // they would after a quick exit and start.
    loaded.rules.letterSlots = played.rules.letterSlots;
    loaded.lastStepTime = played.lastStepTime;
    loaded.slowTime = played.slowTime;
    loaded.slowOn = played.slowOn;
    loaded.boostOn = played.boostOn;
    loaded.spinAngle = played.spinAngle;

    // A copy of the generator's state, not a reference: the first run moves the shared generator
    // on, and the second has to begin where the first did.
    const Random saved = SharedRandom();
    const auto playOn = [&clock](GameSession& s) {
        const uint32_t start = clock.Milliseconds();
        for (int i = 0; i < 300 && s.state == SessionState::Playing; ++i) {
            clock.Advance(30);
            s.Step(10.0 - (i % 40) * 0.2, 14.0, i % 5 == 0, i % 97 == 0);
        }
        // Set back so that the second game starts at the same moment as the first. Both then see
        // the same times for up to 300 steps.
        clock.Set(start);
        return WriteGameSave(s);
    };
    const Bytes a = playOn(played);
    // Must come between the two runs. Without it the loaded game would draw the numbers that
    // follow the played game's and drift away from it.
    SharedRandom() = saved;
    const Bytes b = playOn(loaded);
    EXPECT_EQ(a, b);
}

TEST(GameSave, LoadPreservesAnUnusableFileAndSaveWritesAtomically) {
    testing::TempFolder dir;
    const auto file = dir / "GAME.SAV";
    GameSession s;
    StartOwnGame(s);
    const Snapshot before(s);

    // Missing: nothing happens.
    EXPECT_EQ(LoadGameSave(s, file), FileLoad::Missing);
    // Not even an empty backup may appear when there was nothing to keep.
    EXPECT_EQ(dir.FileCount(), 0u);

    // Damaged: kept as GAME.SAV.bak, the session as it was.
    Bytes damaged = GameFixture{}.File();
    // One byte less cuts into the end mark, the smallest damage by length.
    damaged.resize(damaged.size() - 1);
    testing::WriteFile(file, damaged);
    EXPECT_EQ(LoadGameSave(s, file), FileLoad::Damaged);
    EXPECT_EQ(testing::ReadFile(dir / "GAME.SAV.bak"), damaged);
    EXPECT_TRUE(Snapshot(s) == before);

    // A file of another kind is kept too.
    std::filesystem::remove(dir / "GAME.SAV.bak");
    // The old backup was removed first, so the one found below can only come from this load.
    const Bytes other = Hex("0B 43 0E 01 00 00");
    testing::WriteFile(file, other);
    EXPECT_EQ(LoadGameSave(s, file), FileLoad::UnknownTag);
    EXPECT_EQ(testing::ReadFile(dir / "GAME.SAV.bak"), other);

    // Saving replaces the file whole and leaves no temporary file behind.
    ASSERT_TRUE(SaveGameSave(s, file));
    // Read back from disk and compared with a fresh write, which shows that nothing of the foreign
    // file is left in it.
    EXPECT_EQ(testing::ReadFile(file), WriteGameSave(s));
    EXPECT_EQ(dir.FileCount(), 2u);  // GAME.SAV and GAME.SAV.bak

    GameSession back;
    EXPECT_EQ(LoadGameSave(back, file), FileLoad::Read);
    // The loaded and the saved session are compared through their written bytes, so only what the
    // file carries has to match.
    EXPECT_EQ(WriteGameSave(back), WriteGameSave(s));
}

}  // namespace
}  // namespace fizzant
