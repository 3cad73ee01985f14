// The game's speed: a game slowed to a share of full speed is the game of
// shorter steps, draw for draw, and nothing else about it changes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/Random.h"
#include "base/ScaledClock.h"
#include "engine/GameSession.h"

namespace fizzant {
namespace {

struct Played {
    std::vector<double> moverXs;
    double arrivalClock, pushEnergy, slowEnergy, spinAngle;
    int32_t score;
    uint32_t randomState;
    bool operator==(const Played&) const = default;
};

// Plays `ticks` ticks of `tickMs` on the wall, the engine reading `clock`
// (which `wall` drives), with the aim sweeping and the boost held half the time.
Played Play(ManualClock& wall, const Clock& clock, uint32_t tickMs, int ticks) {
    SeedSharedRandom(5);
    GameSession s;
    s.SetClock(&clock);
    s.rules.SetBuiltIn(2);
    s.NewGame();
    s.lastStepTime = clock.Milliseconds();
    for (int i = 0; i < ticks; ++i) {
        wall.Advance(tickMs);
        s.Step(4.0 + (i % 100) * 0.12, 14.0, i % 2 == 0, i == 50);
    }
    Played p{{}, s.arrivalClock, s.pushEnergy, s.slowEnergy, s.spinAngle, s.totalScore, SharedRandom().State()};
    for (const MovingBubble& b : s.movers) p.moverXs.push_back(b.pos.x);
    return p;
}

TEST(GameSpeed, ASlowedGameIsTheGameOfShorterSteps) {
    const struct {
        int32_t percent;
        uint32_t tickMs;  // on the wall
        uint32_t stepMs;  // what the engine's steps then cover
    } cases[] = {{50, 30, 15}, {70, 30, 21}, {60, 50, 30}, {100, 30, 30}};
    for (const auto& c : cases) {
        ManualClock wall(10000);
        ScaledClock slowed(wall);
        slowed.SetPercent(c.percent);
        const Played slow = Play(wall, slowed, c.tickMs, 400);
        ManualClock direct(10000);
        const Played reference = Play(direct, direct, c.stepMs, 400);
        EXPECT_EQ(slow, reference) << c.percent << " %";
        EXPECT_FALSE(slow.moverXs.empty());
    }
}

TEST(GameSpeed, ANewPaceStartsFromThePresentWithoutAJump) {
    ManualClock wall(5000);
    ScaledClock clock(wall);
    EXPECT_EQ(clock.Milliseconds(), 5000u);
    wall.Advance(100);
    EXPECT_EQ(clock.Milliseconds(), 5100u);
    clock.SetPercent(50);
    EXPECT_EQ(clock.Milliseconds(), 5100u);
    wall.Advance(30);
    EXPECT_EQ(clock.Milliseconds(), 5115u);
    wall.Advance(31);
    EXPECT_EQ(clock.Milliseconds(), 5130u);  // whole milliseconds, no drift: 61 x 0.5
    clock.SetPercent(100);
    wall.Advance(10);
    EXPECT_EQ(clock.Milliseconds(), 5140u);
    // The wall clock wrapping round changes nothing.
    ManualClock late(0xFFFFFFF0u);
    ScaledClock wrapped(late);
    wrapped.SetPercent(50);
    late.Advance(40);
    EXPECT_EQ(wrapped.Milliseconds(), 0xFFFFFFF0u + 20u);
}

}  // namespace
}  // namespace fizzant
