/*
 * Checks the binary form of a level record in both directions against bytes written by hand, so
 * that a mistake shared by writer and reader cannot hide. LevelRules::Serialize writes through an
 * ArchiveWriter, or reads through an ArchiveReader and tells how the reading ended. The reading
 * tests often fill fields beforehand, to show which ones a record overwrites and which it leaves
 * as they were.
 */
#include <gtest/gtest.h>

#include "base/Archive.h"
#include "rules/LevelRules.h"
#include "tests/rules/fixtures/fixture_bytes.h"

namespace fizzant {
namespace {

using testing::Bytes;
using testing::Cat;
using testing::Hex;
using testing::Text;

// Index 3 is the built-in whose bytes testing::HardRecord spells out.
LevelRules Hard() {
    LevelRules r;
    r.SetBuiltIn(3);
    return r;
}

TEST(LevelRecord, WritesTheRecordByteForByte) {
    ArchiveWriter out;
    Hard().Serialize(out);
    EXPECT_EQ(out.Bytes(), testing::HardRecord());

    // Size: 4 + (1 + k) + 4 x 8 + 3 x 4 + 4 x 8 + 4 + five entries + 4.
    LevelRules named = Hard();
    named.name = std::string(40, 'n');
    named.highScores.names = {"Anna", "", "Bo", "", "Zed"};
    ArchiveWriter sized;
    named.Serialize(sized);
    // An entry takes 4 bytes of score, 1 of name length and 4 of round, so five make 45; the names
    // Anna, Bo and Zed add 9. The total is 183 bytes.
    EXPECT_EQ(sized.Bytes().size(), 4u + 41 + 32 + 12 + 32 + 4 + (5 * 9 + 4 + 2 + 3) + 4);
}

TEST(LevelRecord, ReadsTheCurrentTag) {
    const Bytes bytes = testing::HardRecord();
    ArchiveReader in(bytes);
    LevelRules r;
    // Filled with nines first, so that the zeros compared below must have come from the record.
    r.highScores.rounds = {9, 9, 9, 9, 9};
    EXPECT_EQ(r.Serialize(in), RecordRead::Complete);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_TRUE(r.SameRules(Hard()));
    EXPECT_EQ(r.highScores, HighScoreTable{});
}

TEST(LevelRecord, ReadsTheOlderTagWithoutRounds) {
    // "Old", the default rules with flags 3, two named entries, no rounds.
    const Bytes bytes =
        Cat({Hex("54 7A E4 00 | 03"), Text("Old"), Hex(testing::kHalf), Hex(testing::kHalf), Hex(testing::kHalf),
             Hex(testing::kHalf), Hex("0C 00 00 00 | 0A 00 00 00 | 07 00 00 00"), Hex(testing::kHalf),
             Hex(testing::kHalf), Hex(testing::kHalf), Hex(testing::kHalf), Hex("03 00 00 00"), Hex("39 30 00 00 | 04"),
             Text("Anna"), Hex("0A 00 00 00 | 00"), Hex("09 00 00 00 | 00 | 08 00 00 00 | 00 | 07 00 00 00 | 01"),
             Text("Z"), Hex("54 7A E4 00")});
    ArchiveReader in(bytes);
    LevelRules r;
    // Five different values, so that a round cleared or moved by the older form would be noticed.
    r.highScores.rounds = {1, 2, 3, 4, 5};
    EXPECT_EQ(r.Serialize(in), RecordRead::Complete);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(r.name, "Old");
    EXPECT_EQ(r.colourCount, 12);
    EXPECT_EQ(r.rowCount, 10);
    EXPECT_EQ(r.popCount, 7);
    EXPECT_TRUE(r.speedupAfterCrown);
    EXPECT_TRUE(r.occasionalDoom);
    // The first score is stored as 39 30 00 00, low byte first: 0x3039 is 12345.
    EXPECT_EQ(r.highScores.scores, (std::array<int32_t, 5>{12345, 10, 9, 8, 7}));
    EXPECT_EQ(r.highScores.names, (std::array<std::string, 5>{"Anna", "", "", "", "Z"}));
    EXPECT_EQ(r.highScores.rounds, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));  // as they were

    // A fresh record read from it keeps rounds 0.
    ArchiveReader again(bytes);
    LevelRules fresh;
    fresh.Serialize(again);
    EXPECT_EQ(fresh.highScores.rounds, (std::array<int32_t, 5>{}));
}

TEST(LevelRecord, FlagsIgnoreTheOtherBits) {
    // Only the two lowest bits of the flags count: bit 0 is the speedup and bit 1 the occasional
    // doom. FD has bit 0 set and bit 1 clear, whatever stands above them.
    struct Case {
        const char* flags;
        bool speedup, occasionalDoom;
    };
    const Case cases[] = {
        {"FC FF FF FF", false, false},
        {"FD FF FF FF", true, false},
        {"02 00 00 00", false, true},
        {"FF FF FF FF", true, true},
    };
    for (const Case& c : cases) {
        Bytes bytes = testing::HardRecord();
        const Bytes flags = Hex(c.flags);
        // The flags follow the tag, the name and 4 doubles, 3 ints, 4 doubles.
        std::copy(flags.begin(), flags.end(), bytes.begin() + 4 + 5 + 32 + 12 + 32);
        ArchiveReader in(bytes);
        LevelRules r;
        EXPECT_EQ(r.Serialize(in), RecordRead::Complete);
        EXPECT_EQ(r.speedupAfterCrown, c.speedup) << c.flags;
        EXPECT_EQ(r.occasionalDoom, c.occasionalDoom) << c.flags;
    }
}

TEST(LevelRecord, UnknownTagStopsRightAfterIt) {
    Bytes bytes = testing::HardRecord();
    // With 0x56 the tag is neither the current one, which starts with 55, nor the older one, which
    // starts with 54.
    bytes[0] = 0x56;
    ArchiveReader in(bytes);
    LevelRules r;
    EXPECT_EQ(r.Serialize(in), RecordRead::UnknownTag);
    // An unknown tag is not a read error: the archive stays usable, just the 4 tag bytes are
    // consumed, and the rules keep their defaults.
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.Position(), 4u);
    EXPECT_TRUE(r.SameRules(LevelRules()));
}

TEST(LevelRecord, FileErrorKeepsWhatWasRead) {
    const Bytes whole = testing::HardRecord();
    // Cut inside the third high-score entry: the first two are read.
    const size_t cut = 4 + 5 + 32 + 12 + 32 + 4 + 2 * 9 + 2;
    const Bytes bytes(whole.begin(), whole.begin() + cut);
    ArchiveReader in(bytes);
    LevelRules r;
    r.highScores.scores = {1, 2, 3, 4, 5};
    EXPECT_EQ(r.Serialize(in), RecordRead::FileError);
    EXPECT_EQ(r.name, "Hard");
    EXPECT_EQ(r.arrivalRate, 0.75);
    EXPECT_EQ(r.highScores.scores, (std::array<int32_t, 5>{40000, 20000, 3, 4, 5}));

    // Every cut of the record fails cleanly, never reading past it.
    for (size_t n = 0; n < whole.size(); ++n) {
        const Bytes part(whole.begin(), whole.begin() + n);
        ArchiveReader partIn(part);
        LevelRules p;
        ASSERT_EQ(p.Serialize(partIn), RecordRead::FileError) << n;
    }
}

}  // namespace
}  // namespace fizzant
