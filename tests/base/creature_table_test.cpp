// The creature table and the sound codes against the game's own numbers,
// written out here once by hand: each creature's animation timing, its
// landing sound, its side and whether it comes back.
#include <gtest/gtest.h>

#include <set>

#include "base/Creatures.h"
#include "base/Sounds.h"

namespace fizzant {
namespace {

TEST(CreatureTable, EveryCreatureTimesSoundsAndReturnsAsItShould) {
    // Positive codes are friendly and negative ones are not; among the negative ones the odd codes
    // return. A pause of -1 stands in every row but -20, -19, -14 and -13.
    const struct {
        int32_t code;
        double boardPeriod, boardPause, movingPeriod;
        int sound;
        bool friendly, returns;
    } expected[] = {
        {10, 0.8, -1, 0.8, 285, true, false},    {11, 1.2, -1, 1.2, 286, true, false},
        {12, 1.0, -1, 1.0, 288, true, false},    {13, 0.9, -1, 0.9, 219, true, false},
        {14, 0.9, -1, 0.9, 219, true, false},    {15, 0.9, -1, 0.9, 219, true, false},
        {16, 0.9, -1, 0.9, 219, true, false},    {17, 0.9, -1, 0.9, 219, true, false},
        {18, 0.2, -1, 0.2, 289, true, false},    {19, 0.8, -1, 0.8, 280, true, false},
        {20, 0.5, -1, 0.5, 284, true, false},    {-20, 0.8, 9.0, 0.8, 287, false, false},
        {-19, 0.8, 6.0, 0.8, 287, false, true},  {-18, 1.2, -1, 0.804, 279, false, false},
        {-17, 0.9, -1, 0.603, 279, false, true}, {-16, 0.8, -1, 0.536, 278, false, false},
        {-15, 0.5, -1, 0.335, 278, false, true}, {-14, 0.8, 5.0, 0.64, 281, false, false},
        {-13, 0.8, 3.0, 0.64, 281, false, true}, {-12, 1.5, -1, 0.9, 282, false, false},
        {-11, 1.2, -1, 0.72, 282, false, true},  {-10, 1.0, -1, 0.7, 283, false, false},
        {-9, 0.8, -1, 0.56, 283, false, true},   {-8, 2.0, -1, 1.2, 277, false, false},
        {-7, 1.5, -1, 0.9, 277, false, true},
    };
    // The codes above are all different, so equal sizes plus a successful lookup of each one leave
    // no room for an unlisted creature. A new creature needs a row here too.
    ASSERT_EQ(std::size(expected), kCreatures.size());
    for (const auto& d : expected) {
        SCOPED_TRACE(d.code);
        const CreatureRow* row = FindCreature(d.code);
        // ASSERT leaves the test at once, which keeps the lines below from reading through a null
        // row.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->code, d.code);
        EXPECT_EQ(row->timing.boardPeriod, d.boardPeriod);
        EXPECT_EQ(row->timing.boardPause, d.boardPause);
        // Doubles are compared exactly. A table value computed as a product, say 1.2 * 0.67
        // instead of 0.804, could differ in its last bit and fail.
        EXPECT_EQ(row->timing.movingPeriod, d.movingPeriod);
        EXPECT_EQ(row->sound, d.sound);
        EXPECT_EQ(row->friendly, d.friendly);
        EXPECT_EQ(row->returns, d.returns);
        EXPECT_EQ(IsFriend(d.code), d.friendly);
        // Enemy is the opposite of friend only for codes in the table; a code outside it is
        // neither, as the next test checks.
        EXPECT_EQ(IsEnemy(d.code), !d.friendly);
        EXPECT_EQ(IsReturningEnemy(d.code), d.returns);
        EXPECT_NE(row->sheet, CreatureSheet::None);  // every creature has a picture
    }
}

TEST(CreatureTable, OtherCodesAreNoCreature) {
    // 9, 21, -6 and -21 sit just outside the two code ranges. The smallest int is written as a
    // subtraction because 2147483648 does not fit an int, and a list of mixed types would not
    // compile.
    for (const int32_t code : {0, 1, 7, 9, 21, 100, -1, -6, -21, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(FindCreature(code), nullptr);
        EXPECT_FALSE(IsFriend(code) || IsEnemy(code) || IsReturningEnemy(code));
        // An unknown code still gets a timing, with period 1.0 and no null to check for.
        const CreatureTiming t = CreatureAnimationTiming(code);
        EXPECT_EQ(t.boardPeriod, 1.0);
        EXPECT_EQ(t.boardPause, -1.0);
        EXPECT_EQ(t.movingPeriod, 1.0);
    }
}

TEST(CreatureTable, TheSoundCodesHaveTheirNumbers) {
    const struct {
        int code, id;
    } expected[] = {
        {Sound::RoundWon, 217},   {Sound::Letter, 219},      {Sound::LifeLost, 220},   {Sound::WordComplete, 224},
        {Sound::Pop, 225},        {Sound::Drainer, 277},     {Sound::BigSpawner, 278}, {Sound::Spawner, 279},
        {Sound::WildShower, 280}, {Sound::DoomBringer, 281}, {Sound::Reverser, 282},   {Sound::Culler, 283},
        {Sound::Crown, 284},      {Sound::PushFriend, 285},  {Sound::SlowFriend, 286}, {Sound::SmallSpawner, 287},
        {Sound::WildFriend, 288}, {Sound::Flyer, 289},
    };
    // Must stop the test on a mismatch, since the loop indexes both lists by the size of one.
    // Order counts as well: kSoundCodes has to run in the order above, by rising number.
    ASSERT_EQ(std::size(expected), kSoundCodes.size());
    for (size_t i = 0; i < kSoundCodes.size(); ++i) {
        EXPECT_EQ(expected[i].code, expected[i].id);
        EXPECT_EQ(kSoundCodes[i], expected[i].id);
    }
    // Each creature's sound is one of them.
    const std::set<int> sounds(kSoundCodes.begin(), kSoundCodes.end());
    for (const CreatureRow& row : kCreatures) EXPECT_EQ(sounds.count(row.sound), 1u) << row.code;
}

}  // namespace
}  // namespace fizzant
