// The wide forms of the direction batch against the one-by-one form, bit for
// bit: a million random pairs of differences (every exponent, both signs)
// mixed with the cases that break careless vector code (equal points, points
// on an axis, huge and tiny distances, signed zeros), in batches of every
// length so that the part-filled last group is exercised too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "base/GameMath.h"

namespace fizzant::math {
namespace {

uint64_t Bits(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Any double from its bits: every exponent, both signs, subnormals; the
// not-a-number and infinite ones are left out (they never reach the game).
double AnyFinite(std::mt19937_64& random) {
    for (;;) {
        uint64_t b = random();
        double v;
        std::memcpy(&v, &b, sizeof v);
        if (std::isfinite(v)) return v;
    }
}

TEST(GameMath, EveryWideFormGivesTheOneByOneBits) {
    constexpr double kTiny = std::numeric_limits<double>::denorm_min();
    constexpr double kHuge = std::numeric_limits<double>::max();
    const double edges[] = {0.0, -0.0, kTiny, -kTiny, 1e-300, -1e-300, 1e-160, 1.0,    -1.0,
                            0.5, 1e-3, 3.0,   1e160,  -1e160, 1e300,   kHuge,  -kHuge, 2.2250738585072014e-308};
    std::mt19937_64 random(20);
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_real_distribution<double> field(-25.0, 25.0);
    auto difference = [&]() {
        const int kind = pick(random);
        if (kind < 15) return edges[random() % std::size(edges)];
        if (kind < 35) return AnyFinite(random);
        return field(random);  // as between two bubbles of the field
    };
    auto weight = [&]() {
        const int kind = pick(random);
        if (kind < 10) return edges[random() % std::size(edges)];
        return 0.25 / std::max(field(random) * field(random), 0.25) * (kind < 30 ? 5 : 1);
    };

    constexpr size_t kPairs = 1000000;
    std::vector<double> y(kPairs), x(kPairs), k(kPairs);
    for (size_t i = 0; i < kPairs; ++i) {
        y[i] = difference();
        x[i] = difference();
        // One in ten on an axis or at the same point.
        if (pick(random) < 10) (pick(random) < 50 ? y[i] : x[i]) = pick(random) < 50 ? 0.0 : -0.0;
        k[i] = weight();
    }
    // The one-by-one form, from the scalar functions.
    std::vector<double> wantC(kPairs), wantS(kPairs);
    for (size_t i = 0; i < kPairs; ++i) {
        const double a = Atan2(y[i], x[i]);
        wantC[i] = Cos(a) * k[i];
        wantS[i] = Sin(a) * k[i];
    }

    for (const Lanes lanes : {Lanes::One, Lanes::Two, Lanes::Four, Lanes::Eight}) {
        if (!LanesAvailable(lanes)) continue;
        SCOPED_TRACE(static_cast<int>(lanes));
        std::vector<double> c(kPairs), s(kPairs);
        // Batches of 0 to 70 pairs, as the crowd and the board hand them over.
        for (size_t start = 0, length = 0; start < kPairs; start += length, length = (length + 7) % 71) {
            const size_t n = std::min(length, kPairs - start);
            ScaledDirectionsWith(lanes, &y[start], &x[start], &k[start], &c[start], &s[start], n);
        }
        size_t wrong = 0;
        for (size_t i = 0; i < kPairs; ++i) {
            if (Bits(c[i]) == Bits(wantC[i]) && Bits(s[i]) == Bits(wantS[i])) continue;
            if (++wrong <= 5) {
                ADD_FAILURE() << "pair " << i << ": y " << y[i] << " x " << x[i] << " k " << k[i] << ": " << c[i]
                              << ", " << s[i] << " instead of " << wantC[i] << ", " << wantS[i];
            }
        }
        EXPECT_EQ(wrong, 0u);
    }
}

// The chosen form is one of those available, and the batch entry point uses it.
TEST(GameMath, TheChosenFormIsAvailableAndAgrees) {
    EXPECT_TRUE(LanesAvailable(ChosenLanes()));
    const double y[] = {0.0, -0.0, 1.0, -3.5, 0.0, 2.0, -1e-300, 7.0, 0.25};
    const double x[] = {0.0, -1.0, 0.0, 2.0, -0.0, 2.0, 1e300, -7.0, -0.5};
    const double k[] = {1.0, 0.25, 1.25, 5.0, 1.0, 0.0625, 1.0, 0.5, 3.0};
    double c[9], s[9], wantC[9], wantS[9];
    ScaledDirections(y, x, k, c, s, 9);
    ScaledDirectionsWith(Lanes::One, y, x, k, wantC, wantS, 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Bits(c[i]), Bits(wantC[i])) << i;
        EXPECT_EQ(Bits(s[i]), Bits(wantS[i])) << i;
    }
}

}  // namespace
}  // namespace fizzant::math
