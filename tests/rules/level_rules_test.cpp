/*
 * Checks the rules of a level: the built-in sets, the difficulty estimate, the comparison and
 * copying of rules, the random draws for bubbles and creatures, and the high-score table. The
 * draws come from the one SharedRandom, so the tests that measure them seed it first and get the
 * same sequence on each run. Measured frequencies are compared with Below, which gives the exact
 * chance of a draw including the generator's slight bias. Rounds are passed to SetLevel counted
 * from 1 but kept in level counted from 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "base/GameMath.h"
#include "base/Random.h"
#include "rules/LevelRules.h"

namespace fizzant {
namespace {

// Takes indexes 0 to 4 for Easy to Insane; another index leaves the default rules, as the first
// test checks.
LevelRules BuiltIn(int index) {
    LevelRules r;
    r.SetBuiltIn(index);
    return r;
}

TEST(LevelRules, DefaultsAndBuiltIns) {
    const LevelRules d;
    EXPECT_EQ(d.name, "Default");
    EXPECT_EQ(d.boardColumns, 20);
    EXPECT_EQ(d.boardRows, 20);
    EXPECT_EQ(d.level, 0);
    EXPECT_EQ(d.crowns, 0);
    EXPECT_DOUBLE_EQ(d.BubbleInterval(), 1.25);
    EXPECT_EQ(d.highScores.scores, (std::array<int32_t, 5>{40000, 20000, 10000, 5000, 2000}));

    const char* names[] = {"Easy", "Medium", "Normal", "Hard", "Insane"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(BuiltIn(i).name, names[i]);
    const LevelRules insane = BuiltIn(4);
    EXPECT_TRUE(insane.occasionalDoom);
    EXPECT_EQ(insane.speedPerLevel, 0.75);
    EXPECT_EQ(insane.coloursPerLevel, 0.5);
    EXPECT_EQ(insane.creaturesPerLevel, 0.75);
    EXPECT_FALSE(BuiltIn(0).speedupAfterCrown);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(BuiltIn(i).popCount, 3);
        EXPECT_EQ(BuiltIn(i).rowCount, 7);
        EXPECT_EQ(BuiltIn(i).strongCreatures, 0.5);
    }

    // Any other index is the default record.
    for (int index : {5, -1, 100}) EXPECT_TRUE(BuiltIn(index).SameRules(d)) << index;

    // A built-in is the default record with its table row set over it: the
    // runtime values are the defaults' until a round sets its level.
    for (int i = 0; i < 5; ++i) {
        const LevelRules b = BuiltIn(i);
        EXPECT_EQ(b.level, 0);
        EXPECT_EQ(b.crowns, 0);
        // The interval is a stored value, not one worked out from arrivalRate when asked. Hard has
        // an arrivalRate of 0.75 and still gives the default 1.25 here.
        EXPECT_EQ(b.BubbleInterval(), d.BubbleInterval()) << b.name;
    }
}

TEST(LevelRules, DifficultyEstimates) {
    struct Case {
        int index;  // -1 for the defaults
        double expected;
    };
    const Case cases[] = {{-1, 0.4884}, {0, 0.2172}, {1, 0.3828}, {2, 0.4931}, {3, 0.5645}, {4, 0.7441}};
    for (const Case& c : cases) {
        const LevelRules r = c.index < 0 ? LevelRules() : BuiltIn(c.index);
        // The tolerance is half a unit in the fourth decimal, so the estimate must round to the
        // figure in the table.
        EXPECT_NEAR(r.DifficultyEstimate(), c.expected, 0.00005) << r.name;
    }

    // Everything is pushed to its hard end. wildRate goes the other way, to 0, since wild bubbles
    // help the player.
    LevelRules hardest;
    hardest.arrivalRate = hardest.creatureRate = hardest.doomRate = 1.0;
    hardest.speedPerLevel = hardest.coloursPerLevel = hardest.creaturesPerLevel = 1.0;
    hardest.strongCreatures = 1.0;
    hardest.wildRate = 0.0;
    hardest.colourCount = 12;
    hardest.rowCount = 10;
    hardest.popCount = 7;
    hardest.speedupAfterCrown = hardest.occasionalDoom = true;
    // The expected value is just under 1: even the hardest rules do not reach 1 itself.
    EXPECT_EQ(hardest.DifficultyEstimate(), math::Pow(0.999999, 1.5));

    LevelRules easiest;
    easiest.arrivalRate = easiest.creatureRate = easiest.doomRate = 0.0;
    easiest.speedPerLevel = easiest.coloursPerLevel = easiest.creaturesPerLevel = 0.0;
    easiest.strongCreatures = 0.0;
    easiest.wildRate = 1.0;
    easiest.colourCount = 3;
    easiest.rowCount = 2;
    easiest.popCount = 2;
    easiest.speedupAfterCrown = easiest.occasionalDoom = false;
    // The easy end likewise stays a little above 0.
    EXPECT_NEAR(easiest.DifficultyEstimate(), 0.0048, 0.00005);
}

TEST(LevelRules, SameRulesIgnoresScoresAndRuntimeValues) {
    LevelRules a = BuiltIn(2);
    LevelRules b = BuiltIn(2);
    // Changes what playing changes: scores, level, crowns and letter slots. None of it may make
    // two sets of rules differ.
    b.highScores.Insert(99999, "Anna", 4);
    b.SetLevel(7);
    b.SetCrowns(2);
    b.letterSlots = {4, 3, 2};
    EXPECT_TRUE(a.SameRules(b));

    // The name is part of the rules and is compared by exact case.
    b.name = "normal";
    EXPECT_FALSE(a.SameRules(b));

    // Each rule field on its own makes a difference.
    const auto differs = [&](auto change) {
        LevelRules c = a;
        change(c);
        return !a.SameRules(c);
    };
    EXPECT_TRUE(differs([](LevelRules& c) { c.boardColumns = 21; }));
    EXPECT_TRUE(differs([](LevelRules& c) { c.popCount = 4; }));
    EXPECT_TRUE(differs([](LevelRules& c) { c.rowCount = 8; }));
    EXPECT_TRUE(differs([](LevelRules& c) { c.colourCount = 8; }));
    EXPECT_TRUE(differs([](LevelRules& c) { c.speedupAfterCrown = false; }));
    EXPECT_TRUE(differs([](LevelRules& c) { c.occasionalDoom = true; }));
    // Rates are compared exactly: even a difference of 1e-12 makes the rules different.
    EXPECT_TRUE(differs([](LevelRules& c) { c.strongCreatures += 1e-12; }));
    EXPECT_TRUE(differs([](LevelRules& c) { c.creaturesPerLevel = 0.51; }));
}

TEST(LevelRules, AssignCopiesEverything) {
    LevelRules from = BuiltIn(4);
    from.highScores.Insert(50000, "Zed", 9);
    from.SetLevel(3);
    from.SetCrowns(2);
    from.letterSlots = {0, 4, 2};
    LevelRules to;
    // Unlike SameRules, Assign must also carry over the scores and the values of the running game,
    // so those are compared one by one below.
    to.Assign(from);
    EXPECT_TRUE(to.SameRules(from));
    EXPECT_EQ(to.highScores, from.highScores);
    // SetLevel(3) is the third round, kept as 2.
    EXPECT_EQ(to.level, 2);
    EXPECT_EQ(to.crowns, 2);
    EXPECT_EQ(to.bubbleInterval, from.bubbleInterval);
    EXPECT_EQ(to.letterSlots, from.letterSlots);
}

TEST(LevelRules, BubbleInterval) {
    LevelRules r;  // arrivalRate 0.5: 1.25 s before any crown
    r.SetCrowns(4);
    // Four crowns divide the interval by 1.2, which gives about 1.04 seconds.
    EXPECT_EQ(r.BubbleInterval(), 1.25 / 1.2);
    r.SetLevel(9);  // the round does not enter it
    EXPECT_EQ(r.level, 8);
    EXPECT_EQ(r.BubbleInterval(), 1.25 / 1.2);
    // A changed rule does not reach the stored interval by itself, so SetCrowns is called again
    // after each change. Without the speedup, the same four crowns leave 1.25.
    r.speedupAfterCrown = false;
    r.SetCrowns(4);
    EXPECT_EQ(r.BubbleInterval(), 1.25);

    r.arrivalRate = 1.0;
    r.speedupAfterCrown = true;
    r.SetCrowns(0);
    EXPECT_EQ(r.BubbleInterval(), 0.5);
    r.SetLevel(0);  // before the first round
    // The round minus one is kept even when that is negative; it is not raised to 0.
    EXPECT_EQ(r.level, -1);
}

TEST(LevelRules, ColourCountIsAtMostTwelve) {
    LevelRules r;
    for (int n : {3, 11, 12}) {
        r.colourCount = n;
        EXPECT_EQ(r.ColourCount(), n);
    }
    // The field may hold more than twelve, as a file can say so. The limit is applied by
    // ColourCount(), so code that needs a colour count should ask the method and not the field.
    r.colourCount = 40;
    EXPECT_EQ(r.ColourCount(), 12);
    // A count below 1 from a file still gives a colour to draw.
    for (int n : {0, -5}) {
        r.colourCount = n;
        EXPECT_EQ(r.ColourCount(), 1);
        EXPECT_EQ(r.DrawFillBubble() % 100, 0);
    }
}

// Values from a file are taken as they stand; none of them may make a draw
// or the estimate fault (the sanitizer build checks the conversions).
TEST(LevelRules, HostileValuesFromAFile) {
    const double nan = std::nan("");
    // The last two are the largest int32_t and one below the smallest. Converting NaN or an
    // out-of-range double to an integer is undefined in C++, so a value has to be limited before
    // it is converted.
    const double values[] = {nan, 1e300, -1e300, 2147483647.0, -2147483649.0};
    for (const double v : values) {
        LevelRules r;
        r.doomRate = r.wildRate = r.creatureRate = r.strongCreatures = v;
        r.arrivalRate = r.speedPerLevel = r.coloursPerLevel = r.creaturesPerLevel = v;
        r.colourCount = r.rowCount = r.popCount = INT32_MIN;
        r.occasionalDoom = true;
        // The round minus one does not fit in an int32_t here, so a plain subtraction would
        // overflow.
        r.SetLevel(INT32_MIN);
        for (int i = 0; i < 200; ++i) {
            r.DrawFillBubble();
            r.DrawIncomingBubble();
            r.DrawFillCreature();
            r.DrawIncomingCreature();
        }
        // The other end: the chance that an enemy returns grows with the round, and working it out
        // from this one must not overflow either.
        r.SetLevel(INT32_MAX);
        r.DrawEnemy();
        const double d = r.DifficultyEstimate();
        // NaN fails both comparisons, so this also proves that a NaN rate does not come through
        // into the estimate.
        EXPECT_TRUE(d > 0.0 && d < 1.0) << v;
        r.colourCount = r.rowCount = INT32_MAX;
        const double e = r.DifficultyEstimate();
        EXPECT_TRUE(e > 0.0 && e < 1.0) << v;
    }
}

TEST(LevelRules, PickLetterSlots) {
    SharedRandom().Seed(5);
    LevelRules r;
    struct Case {
        const char* marks;
        // An empty set means that the slots are checked only for being three different ones in
        // range.
        std::set<int32_t> mustUse;  // the slots must be exactly these when three are uncollected
    };
    // A star marks a collected letter. Any other character counts as uncollected, which the case
    // with percent signs shows: it must use the same slots as the one with dashes.
    const Case cases[] = {
        {"*****", {}}, {"--*-*", {0, 1, 3}}, {"-----", {}}, {"%%*-*", {0, 1, 3}}, {"****-", {}},
    };
    for (const Case& c : cases) {
        for (int run = 0; run < 200; ++run) {
            r.PickLetterSlots(c.marks);
            const std::set<int32_t> used(r.letterSlots.begin(), r.letterSlots.end());
            // Three members in the set mean that no slot was picked twice.
            ASSERT_EQ(used.size(), 3u) << c.marks;
            for (int32_t s : r.letterSlots) {
                ASSERT_TRUE(s >= 0 && s < 5);
            }
            if (!c.mustUse.empty()) {
                ASSERT_EQ(used, c.mustUse) << c.marks;
            }
        }
    }
    // One uncollected letter always comes first.
    for (int run = 0; run < 100; ++run) {
        r.PickLetterSlots("****-");
        // Slot 4 is the only uncollected letter, so the two places after it are filled with
        // collected ones.
        ASSERT_EQ(r.letterSlots[0], 4);
    }

    // Every order of the uncollected letters occurs.
    std::set<std::array<int32_t, 3>> orders;
    for (int run = 0; run < 600; ++run) {
        r.PickLetterSlots("--*-*");
        orders.insert(r.letterSlots);
    }
    // Three letters have 3 x 2 x 1 = 6 orders. With 600 runs, missing one by chance is practically
    // impossible.
    EXPECT_EQ(orders.size(), 6u);
}

// Frequencies of many seeded draws, each within a few standard deviations.
double Frequency(int hits, int draws) { return static_cast<double>(hits) / draws; }

// The chance that a draw from 0..999 is below k: the generator's 32768 values
// make 0..767 a little likelier than 768..999.
double Below(int k) {
    // 32768 is 32 x 1000 + 768, so each remainder below 768 comes from 33 generator values and
    // each of the others from 32. Below(30) is 30 x 33 / 32768, about 0.0302, and Below(1000) is
    // exactly 1.
    const int low = k < 768 ? k : 768;
    return (low * 33.0 + (k - low) * 32.0) / 32768.0;
}

TEST(LevelRulesDraws, BubbleContents) {
    SharedRandom().Seed(11);
    constexpr int kDraws = 200000;
    LevelRules r;  // doomRate 0.5: 30 per thousand, wildRate 0.5: 35 per thousand
    std::map<int32_t, int> fill, incoming;
    for (int i = 0; i < kDraws; ++i) ++fill[r.DrawFillBubble()];
    for (int i = 0; i < kDraws; ++i) ++incoming[r.DrawIncomingBubble()];

    EXPECT_NEAR(Frequency(fill[101], kDraws), Below(30), 0.001);
    // Doom is decided first, and wild only for what is left. That is why the chance of a wild
    // bubble is multiplied by the chance of no doom, giving about 0.034.
    EXPECT_NEAR(Frequency(fill[100], kDraws), (1 - Below(30)) * Below(35), 0.001);
    // Uses count because operator[] would add the missing key to the map.
    EXPECT_EQ(incoming.count(101), 0u);  // no occasional doom: never a doom bubble
    EXPECT_NEAR(Frequency(incoming[100], kDraws), Below(35), 0.001);
    for (int c = 0; c < 7; ++c)
        EXPECT_NEAR(Frequency(fill[c], kDraws), (1 - Below(30)) * (1 - Below(35)) / 7, 0.003) << c;
    // Seven colours, wild (100) and doom (101): no other content may turn up.
    EXPECT_EQ(fill.size(), 9u);

    r.occasionalDoom = true;
    r.doomRate = 1.0;  // 60 per thousand
    r.wildRate = 0.0;  // trunc(0.000001 * 70) = 0: never wild
    // Above the limit of twelve on purpose: the highest colour drawn must still be 11.
    r.colourCount = 15;
    std::map<int32_t, int> doomy;
    for (int i = 0; i < kDraws; ++i) ++doomy[r.DrawIncomingBubble()];
    EXPECT_NEAR(Frequency(doomy[101], kDraws), Below(60), 0.0015);
    EXPECT_EQ(doomy.count(100), 0u);
    EXPECT_EQ(doomy.size(), 13u);  // twelve colours and doom
    EXPECT_EQ(doomy.rbegin()->first, 101);
    // The map is sorted by key, so the entry before doom is the highest colour.
    EXPECT_EQ(std::prev(doomy.end(), 2)->first, 11);
}

TEST(LevelRulesDraws, Creatures) {
    SharedRandom().Seed(12);
    constexpr int kDraws = 400000;
    LevelRules r;
    r.letterSlots = {2, 0, 4};

    // creatureRate 0.0: a creature still comes once in a thousand draws.
    r.creatureRate = 0.0;
    int some = 0;
    // The comparison binds tighter than the addition, so each creature adds 1 whatever its code
    // is.
    for (int i = 0; i < kDraws; ++i) some += r.DrawFillCreature() != 0;
    EXPECT_NEAR(Frequency(some, kDraws), Below(1), 0.0002);

    // creatureRate 0.5: trunc(60.5) = 60, so 61 per thousand; half friends.
    r.creatureRate = 0.5;
    std::map<int32_t, int> fill, incoming;
    for (int i = 0; i < kDraws; ++i) ++fill[r.DrawFillCreature()];
    for (int i = 0; i < kDraws; ++i) ++incoming[r.DrawIncomingCreature()];
    EXPECT_NEAR(Frequency(kDraws - fill[0], kDraws), Below(61), 0.0015);
    EXPECT_NEAR(Frequency(kDraws - incoming[0], kDraws), Below(61), 0.0015);

    // 0 is no creature, the positive codes are friends and the negative ones enemies. The sizes
    // are compared as well as the members, so each of the 20 codes must really occur.
    const std::set<int32_t> fillCodes = {0,   10,  11,  12,  18,  19,  -20, -19, -18, -17,
                                         -16, -15, -14, -13, -12, -11, -10, -9,  -8,  -7};
    for (const auto& [code, n] : fill) EXPECT_TRUE(fillCodes.count(code)) << code;
    EXPECT_EQ(fill.size(), fillCodes.size());
    // Incoming friends add the first slot's letter (k 13 and 14), nothing else.
    std::set<int32_t> incomingCodes = fillCodes;
    // A letter's code is its slot plus 13, and letterSlots[0] is 2. The letters of the other two
    // slots would be 13 and 17, and these must not appear.
    incomingCodes.insert(15);
    for (const auto& [code, n] : incoming) EXPECT_TRUE(incomingCodes.count(code)) << code;
    EXPECT_EQ(incoming.size(), incomingCodes.size());

    // More creatures is capped at 200 per thousand.
    r.creatureRate = 5.0;
    int capped = 0;
    for (int i = 0; i < kDraws; ++i) capped += r.DrawIncomingCreature() != 0;
    // Below(201) and not Below(200), because a draw equal to the limit still gives a creature,
    // just as 60 gives 61 per thousand above.
    EXPECT_NEAR(Frequency(capped, kDraws), Below(201), 0.002);
}

TEST(LevelRulesDraws, FriendsAndEnemies) {
    SharedRandom().Seed(13);
    constexpr int kDraws = 200000;
    LevelRules r;  // strongCreatures 0.5: strong friends 175, strong enemies 300 per thousand
    r.letterSlots = {3, 1, 0};

    // The argument true draws a friend for the first filling of the board, false one that arrives
    // later.
    std::map<int32_t, int> fillFriends, friends;
    for (int i = 0; i < kDraws; ++i) ++fillFriends[r.DrawFriend(true)];
    for (int i = 0; i < kDraws; ++i) ++friends[r.DrawFriend(false)];
    // Two draws decide: 175 per thousand are strong, and 400 per thousand of those are 18, the
    // others 19. For 18 that gives 0.176 x 0.403, about 0.071.
    EXPECT_NEAR(Frequency(fillFriends[18], kDraws), Below(175) * Below(400), 0.002);
    EXPECT_NEAR(Frequency(fillFriends[19], kDraws), Below(175) * (1 - Below(400)), 0.002);
    for (int k : {10, 11, 12}) {
        EXPECT_NEAR(Frequency(fillFriends[k], kDraws), (1 - Below(175)) / 3, 0.004) << k;
    }
    EXPECT_EQ(fillFriends.size(), 5u);                                             // never a letter in the fill
    // An ordinary incoming friend is one of five equal cases. Two of them give the letter, here 3
    // + 13 = 16, so it comes twice as often as each of 10, 11 and 12.
    EXPECT_NEAR(Frequency(friends[16], kDraws), (1 - Below(175)) * 2 / 5, 0.004);  // letterSlots[0] + 13
    EXPECT_NEAR(Frequency(friends[12], kDraws), (1 - Below(175)) / 5, 0.004);
    EXPECT_EQ(friends.size(), 6u);

    // Round 1: 400 per thousand of the enemies return (odd codes).
    r.SetLevel(1);
    std::map<int32_t, int> enemies;
    for (int i = 0; i < kDraws; ++i) ++enemies[r.DrawEnemy()];
    int odd = 0, strong = 0;
    for (const auto& [code, n] : enemies) {
        // The codes are negative and the remainder of a negative odd number is -1 in C++, so the
        // test is for not 0 and not for 1.
        if (code % 2 != 0) odd += n;
        // Clearing the lowest bit joins an enemy with its returning twin: -13 becomes -14 and -7
        // becomes -8. Strong enemies are thus -14 to -7, ordinary ones -20 to -15.
        if ((code & ~1) >= -14) strong += n;
    }
    EXPECT_NEAR(Frequency(odd, kDraws), Below(400), 0.004);
    EXPECT_NEAR(Frequency(strong, kDraws), Below(300), 0.004);
    // The last strong kind gets the draws from 750 up, a quarter of the strong enemies.
    EXPECT_NEAR(Frequency(enemies[-8] + enemies[-7], kDraws), Below(300) * (1 - Below(750)), 0.002);
    EXPECT_NEAR(Frequency(enemies[-16] + enemies[-15], kDraws), (1 - Below(300)) / 3, 0.004);

    // From the seventh round on: 700 per thousand.
    for (int round : {7, 30}) {
        // Round 7 is level 6, and (6 + 8) x 50 is 700. Round 30 must give the same, so the chance
        // stops growing there.
        r.SetLevel(round);
        odd = 0;
        for (int i = 0; i < kDraws; ++i) odd += r.DrawEnemy() % 2 != 0;
        EXPECT_NEAR(Frequency(odd, kDraws), Below(700), 0.004) << round;
    }
    r.SetLevel(4);  // (3 + 8) * 50
    odd = 0;
    for (int i = 0; i < kDraws; ++i) odd += r.DrawEnemy() % 2 != 0;
    EXPECT_NEAR(Frequency(odd, kDraws), Below(550), 0.004);

    r.strongCreatures = 0.0;
    // Without strong creatures only the codes -20 to -15 are left.
    for (int i = 0; i < 10000; ++i) ASSERT_LE(r.DrawEnemy(), -15);
}

TEST(LevelRulesDraws, FillLetterCell) {
    SharedRandom().Seed(14);
    LevelRules r;
    r.letterSlots = {4, 0, 2};
    // Few colours, so that 900 cells are sure to show each of them in practice.
    r.colourCount = 3;
    std::set<int32_t> colours;
    for (int i = 0; i < 300; ++i) {
        for (int slot = 0; slot < 3; ++slot) {
            const LetterBubble b = r.FillLetterCell(slot);
            // The three slots give the letter codes 17, 13 and 15, in the order of letterSlots.
            ASSERT_EQ(b.creature, r.letterSlots[slot] + 13);
            colours.insert(b.content);
        }
    }
    // The exact set also shows that a letter's bubble is neither wild nor doom.
    EXPECT_EQ(colours, (std::set<int32_t>{0, 1, 2}));
}

// The draws follow a fixed order: a fill bubble that is neither doom nor wild
// takes exactly three draws; the same seed gives the same sequence.
TEST(LevelRulesDraws, SameSeedSameSequence) {
    LevelRules r = BuiltIn(4);
    std::vector<int32_t> first, second;
    for (auto* out : {&first, &second}) {
        // Seeded again before each pass, because both passes draw from the same shared generator.
        SharedRandom().Seed(99);
        for (int i = 0; i < 500; ++i) {
            out->push_back(r.DrawFillBubble());
            out->push_back(r.DrawIncomingCreature());
        }
    }
    EXPECT_EQ(first, second);

    LevelRules plain;
    plain.doomRate = plain.wildRate = 0.0;
    // A second generator with the same seed replays the numbers that DrawFillBubble uses, which
    // shows how many it takes and in which order.
    Random mirror;
    mirror.Seed(123);
    SharedRandom().Seed(123);
    for (int i = 0; i < 100; ++i) {
        // With both rates at 0 these two draws decide nothing, but they are still taken. If the
        // code skipped one, each later value would shift and the comparison would fail.
        const int doomDraw = mirror.Modulo(1000), wildDraw = mirror.Modulo(1000);
        (void)doomDraw;
        (void)wildDraw;
        ASSERT_EQ(plain.DrawFillBubble(), mirror.Modulo(7));
    }
}

TEST(HighScoreTable, Insert) {
    struct Case {
        int32_t score;
        int expectedPosition;
        std::array<int32_t, 5> after;
    };
    // An equal score goes below the one already there: 40000 takes position 1, and 2000 does not
    // get in at all. Position -1 means that the table is unchanged.
    const Case cases[] = {
        {2000, -1, {40000, 20000, 10000, 5000, 2000}},  {2001, 4, {40000, 20000, 10000, 5000, 2001}},
        {40000, 1, {40000, 40000, 20000, 10000, 5000}}, {40001, 0, {40001, 40000, 20000, 10000, 5000}},
        {-5, -1, {40000, 20000, 10000, 5000, 2000}},
    };
    for (const Case& c : cases) {
        HighScoreTable t;
        t.names = {"a", "b", "c", "d", "e"};
        t.rounds = {5, 4, 3, 2, 1};
        EXPECT_EQ(t.Insert(c.score, "New", 7), c.expectedPosition) << c.score;
        EXPECT_EQ(t.scores, c.after) << c.score;
        // The position is used as an index below, so -1 must not get through.
        if (c.expectedPosition >= 0) {
            EXPECT_EQ(t.names[c.expectedPosition], "New");
            EXPECT_EQ(t.rounds[c.expectedPosition], 7);
            // The entries below keep their names and rounds in order.
            if (c.expectedPosition == 1) {
                // The new entry pushes the others down by one, and the last, e with round 1, drops
                // out.
                EXPECT_EQ(t.names, (std::array<std::string, 5>{"a", "New", "b", "c", "d"}));
                EXPECT_EQ(t.rounds, (std::array<int32_t, 5>{5, 7, 4, 3, 2}));
            }
        }
    }
}

TEST(HighScoreTable, Lines) {
    HighScoreTable t;
    t.Insert(12345, "Anna", 3);
    t.Insert(1234567, "ABCDEFGHIJKLMNOPQRST", 12);  // 20 characters
    t.Insert(11000, std::string(40, 'x'), 0);       // the name is cut
    const auto lines = BuildHighScoreLines(t, std::string(40, 'L'));
    // Each score line and this cut title are 31 characters wide: 14 for the heading and 17 left
    // for the name of the rules.
    EXPECT_EQ(lines[0], "High Scores - " + std::string(17, 'L'));
    EXPECT_EQ(lines[1], " ");
    EXPECT_EQ(lines[2], "ABCDEFGHIJKLMNOPQRST1234567(12)");
    // An entry without a name is filled with dots, and round 0 is left out instead of being shown
    // in brackets.
    EXPECT_EQ(lines[3], std::string(26, '.') + "40000");
    EXPECT_EQ(lines[4], std::string(26, '.') + "20000");
    EXPECT_EQ(lines[5], "Anna" + std::string(19, '.') + "12345(3)");
    // The score takes 5 of the 31 characters, so the name keeps 26 of its 40 and no dots are left.
    EXPECT_EQ(lines[6], std::string(26, 'x') + "11000");

    HighScoreTable huge;
    // Written as a subtraction because 2147483648 does not fit in an int before the minus sign is
    // applied.
    huge.scores[0] = -2147483647 - 1;
    huge.rounds[0] = 2147483647;  // s is 23 characters; the line stays within 31
    huge.names[0] = "Bob";
    const auto hugeLines = BuildHighScoreLines(huge, "Easy");
    EXPECT_EQ(hugeLines[0], "High Scores - Easy");
    // Three letters and five dots make 8 characters, and the score with its round makes 23:
    // together the full 31.
    EXPECT_EQ(hugeLines[2], "Bob.....-2147483648(2147483647)");
}

}  // namespace
}  // namespace fizzant
