// The player's controls: the pointer's push and its reversal, the boost, slow
// motion, the pointer's spin and the two energies.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/fixtures/play_fixture.h"

namespace fizzant {
namespace {

using Access = GameSessionTestAccess;
using ControlPlay = PlayTest;

TEST_F(ControlPlay, ThePointerPushesAwayAndReversedPullsCloser) {
    const struct {
        const char* what;
        double distance;  // from the pointer, straight to its right
        bool boost;
        bool reversed;
        double push;  // wanted motion to the right in a 30 ms step
    } cases[] = {
        {"close: distance taken as 0.5", 0.3, false, false, 0.4 / 0.25 * 0.9},  // 1.44
        {"close with the boost: the limit", 0.3, true, false, 2.0},
        {"at 1.0", 1.0, false, false, 0.36},
        {"just inside the reach", 2.49, false, false, 0.4 / (2.49 * 2.49) * 0.9},
        {"at the reach", 2.5, false, false, 0.0},
        {"boosted reach", 3.7, true, false, 0.4 / (3.7 * 3.7) * 0.9 * 3.0},
        {"at the boosted reach", 3.75, true, false, 0.0},
        {"reversed at 0.8", 0.8, false, true, -0.315},
        {"reversed at 1.2", 1.2, false, true, -0.4 / 1.44 * 0.9 * 0.7},
        {"reversed at 2.0", 2.0, false, true, -0.09},
        {"reversed out of reach", 2.6, false, true, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s_.boostOn = c.boost;
        s_.reverseTime = c.reversed ? 5.0 : 0.0;
        const Vec2 aim{8.0, 9.0};
        MovingBubble b;
        b.pos = aim + Vec2{c.distance, 0.0};
        Vec2 m{0.0, -0.09};
        s_.PointerPush(b, m, MakeStepContext(30, aim));
        EXPECT_NEAR(m.x, c.push, 1e-12);
        EXPECT_NEAR(m.y, -0.09, 1e-12);
        // The reversal wears off only while a bubble is within reach.
        if (c.reversed) {
            EXPECT_DOUBLE_EQ(s_.reverseTime, c.push != 0.0 ? 4.97 : 5.0);
        }
    }

    // The push points away from the pointer in every direction.
    s_.boostOn = false;
    s_.reverseTime = 0.0;
    MovingBubble b;
    b.pos = {5.0, 5.0};
    Vec2 m;
    s_.PointerPush(b, m, MakeStepContext(30, {6.0, 6.0}));
    EXPECT_LT(m.x, 0.0);
    EXPECT_NEAR(m.x, m.y, 1e-12);
    EXPECT_NEAR(m.Length(), 0.4 / 2.0 * 0.9, 1e-12);
}

TEST_F(ControlPlay, OnePressGivesSixSecondsOfSlowMotion) {
    const struct {
        double energy;
        bool starts;
    } cases[] = {{0.2, true}, {0.19, false}, {0.5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        s_.slowOn = false;
        s_.slowTime = 0.0;
        s_.slowEnergy = c.energy;
        s_.slowEnergyPending = 0.0;
        const StepContext t = MakeStepContext(30);
        int slowSteps = 0;
        for (int k = 0; k < 400; ++k) {
            Access::StepStartControls(s_, false, k == 0);
            if (s_.slowOn) ++slowSteps;
            Access::StepEndEnergies(s_, t);
        }
        if (c.starts) {
            EXPECT_NEAR(slowSteps * 0.03, 6.0, 0.031);
            // 1/30 per second spent, 1/300 per second regained over 12 s.
            EXPECT_NEAR(s_.slowEnergy, c.energy - 0.2 + 12.0 / 300, 1e-6);
        } else {
            EXPECT_EQ(slowSteps, 0);
        }
        EXPECT_FALSE(s_.slowOn);
    }
    // One press with 0.2 leaves about 0.02 when it ends.
    s_.slowOn = false;
    s_.slowTime = 0.0;
    s_.slowEnergy = 0.2;
    Access::StepStartControls(s_, false, true);
    while (s_.slowOn) {
        Access::StepEndEnergies(s_, MakeStepContext(30));
        Access::StepStartControls(s_, false, false);
    }
    EXPECT_NEAR(s_.slowEnergy, 0.02, 0.001);

    // Holding the button keeps it on, going back to 0 each time past 4 s.
    s_.slowEnergy = 1.0;
    s_.slowTime = 0.0;
    for (int k = 0; k < 500; ++k) {
        Access::StepStartControls(s_, false, true);
        ASSERT_TRUE(s_.slowOn) << k;
        ASSERT_LT(s_.slowTime, 4.0);
        Access::StepEndEnergies(s_, MakeStepContext(30));
    }
    // 15 seconds of it: 0.5 spent, 0.05 regained.
    EXPECT_NEAR(s_.slowEnergy, 0.55, 1e-6);
}

TEST_F(ControlPlay, BoostLimitAndSpin) {
    const double turn = 6.2831854;
    const struct {
        const char* what;
        double energy;
        bool reversed;
        bool boostAfter;
        double spin;  // added to the angle in a 30 ms step
    } cases[] = {
        {"boost refused below 0.0015", 0.00149, false, false, 0.15},
        {"boost kept from 0.0015", 0.0016, false, true, 0.3},
        {"reversed turns the other way", 0.5, true, true, turn - 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s_.pushEnergy = c.energy;
        s_.reverseTime = c.reversed ? 1.0 : 0.0;
        s_.spinAngle = 1.0;
        Access::StepStartControls(s_, true, false);
        Access::BoostLimitAndSpin(s_, MakeStepContext(30));
        EXPECT_EQ(s_.boostOn, c.boostAfter);
        const double expected = 1.0 + c.spin > turn ? 1.0 + c.spin - turn : 1.0 + c.spin;
        EXPECT_NEAR(s_.spinAngle, expected, 1e-12);
    }
    // The angle wraps once past a full turn.
    s_.reverseTime = 0.0;
    s_.spinAngle = turn - 0.1;
    Access::StepStartControls(s_, false, false);
    Access::BoostLimitAndSpin(s_, MakeStepContext(30));
    EXPECT_NEAR(s_.spinAngle, 0.05, 1e-9);

    // The boost costs 0.05 a second on top of the 1/300 a second refill.
    s_.pushEnergy = 0.5;
    s_.boostOn = true;
    Access::StepEndEnergies(s_, MakeStepContext(100));
    EXPECT_NEAR(s_.pushEnergy, 0.5 - 0.005 + 0.1 / 300, 1e-15);
}

TEST_F(ControlPlay, PendingEnergyFlowsAtHalfAUnitASecond) {
    const struct {
        const char* what;
        double energy;
        double pending;
        int steps;  // of 100 ms
        double energyAfter;
        double pendingAfter;
    } cases[] = {
        {"a tenth of a second of 0.25", 0.3, 0.25, 1, 0.3 + 0.05, 0.2},
        {"all of it in half a second", 0.3, 0.25, 5, 0.55, 0.0},
        {"cut at 1.0: the rest is lost", 0.9, 0.25, 5, 1.0, 0.0},
        {"draining 0.6 takes 1.2 seconds", 0.6, -0.6, 12, 0.0, 0.0},
        {"draining, halfway", 0.6, -0.6, 6, 0.3, -0.3},
        {"nothing below the threshold", 0.4, 0.00000005, 3, 0.4, 0.00000005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool slow : {false, true}) {
            double& energy = slow ? s_.slowEnergy : s_.pushEnergy;
            double& pending = slow ? s_.slowEnergyPending : s_.pushEnergyPending;
            s_.slowOn = false;
            s_.boostOn = false;
            s_.pushEnergy = s_.slowEnergy = 0.5;
            s_.pushEnergyPending = s_.slowEnergyPending = 0.0;
            energy = c.energy;
            pending = c.pending;
            for (int k = 0; k < c.steps; ++k) Access::StepEndEnergies(s_, MakeStepContext(100));
            // Besides the refill of 1/300 a second, cut at 0 and 1.
            const double refill = c.steps * 0.1 / 300;
            EXPECT_NEAR(energy, std::clamp(c.energyAfter + refill, 0.0, 1.0), c.energyAfter == 0.0 ? refill : 1e-9);
            EXPECT_NEAR(pending, c.pendingAfter, 1e-12);
        }
    }
    // Drained to nothing with more still to go, slow motion stops.
    s_.slowOn = true;
    s_.slowTime = 1.0;
    s_.slowEnergy = 0.01;
    s_.slowEnergyPending = -0.5;
    Access::StepEndEnergies(s_, MakeStepContext(100));
    EXPECT_EQ(s_.slowEnergy, 0.0);
    EXPECT_FALSE(s_.slowOn);
}

}  // namespace
}  // namespace fizzant
