/*
 * Checks the generator's sequence from a known seed, the draws thrown away by start-up seeding,
 * and the factor that turns a draw into a fraction.
 */
#include <gtest/gtest.h>

#include "base/Random.h"

namespace fizzant {
namespace {

TEST(Random, FollowsTheLinearCongruentialRule) {
    Random r;
    r.Seed(1);
    // state = state * 214013 + 2531011, draw = (state >> 16) & 0x7FFF
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    // From seed 1 the state becomes 2745024, and 2745024 >> 16 is 41, the first draw.
    for (int e : expected) EXPECT_EQ(r.Next(), e);
}

TEST(Random, StartUpSeedingDiscardsTenDraws) {
    Random plain;
    plain.Seed(77);
    for (int i = 0; i < 10; ++i) plain.Next();
    SeedSharedRandom(77);
    EXPECT_EQ(SharedRandom().Next(), plain.Next());
}

TEST(Random, FractionSpansZeroToOne) {
    EXPECT_DOUBLE_EQ(0 * Random::kFraction, 0.0);
    EXPECT_DOUBLE_EQ(32767 * Random::kFraction, 1.0);
    EXPECT_DOUBLE_EQ(Random::kFraction, 3.051850947599719e-05);
}

}  // namespace
}  // namespace fizzant
