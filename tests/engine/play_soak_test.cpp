// A long seeded run of every built-in level with a restless pointer: after
// every step the session must still be sound.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/GameSession.h"
#include "engine/soundness.h"
#include "rules/Clock.h"
#include "rules/Random.h"

namespace fizzant {
namespace {

// The player's hand: a wandering pointer that jumps now and then, buttons
// that change every so often, step lengths around 30 ms with the odd long
// pause. Its own generator, apart from the game's.
struct Bot {
    explicit Bot(uint32_t seed, const LevelRules& rules)
        : random(seed),
          across(-1.0, rules.boardColumns + 1.0),
          down(-1.0, rules.boardRows * 0.8660254038 + 1.0),
          aim{across(random), down(random)} {}

    // One step's input; advances the clock by the step's length.
    void Step(GameSession& s, ManualClock& clock) {
        if (percent(random) < 3) aim = {across(random), down(random)};
        aim += Vec2{wiggle(random), wiggle(random)};
        if (percent(random) < 5) primary = !primary;
        const bool secondary = percent(random) < 1;
        clock.Advance(percent(random) < 1 ? 700 : 20 + percent(random) / 5);
        s.Step(aim.x, aim.y, primary, secondary);
    }

    std::mt19937 random;
    std::uniform_real_distribution<double> across, down;
    std::uniform_real_distribution<double> wiggle{-0.6, 0.6};
    std::uniform_int_distribution<int> percent{0, 99};
    Vec2 aim;
    bool primary = false;
};

TEST(PlaySoak, EveryBuiltInLevelStaysSound) {
    constexpr int kSteps = 8000;  // four minutes of play per level
    for (int32_t level = 0; level < LevelRules::BuiltInCount(); ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        SharedRandom().Seed(1000 + level);
        ManualClock clock(5000);
        GameSession s;
        s.SetClock(&clock);
        s.rules.SetBuiltIn(level);
        s.NewGame();
        SoundnessCheck sound;
        ASSERT_TRUE(sound(s));

        Bot bot(77 + level, s.rules);
        size_t mostMovers = 0;
        int popped = 0;
        for (int k = 0; k < kSteps; ++k) {
            bot.Step(s, clock);
            ASSERT_TRUE(sound(s)) << "after step " << k;
            mostMovers = std::max(mostMovers, s.movers.size());

            // What the screen does after a step, without the summaries.
            if (s.IsRoundWon() || s.IsGameLost()) {
                popped += s.poppedCount;
                s.NewGame();
                sound.Reset();
            }
        }
        popped += s.poppedCount;
        // The run played: bubbles arrived, moved and popped.
        EXPECT_GT(mostMovers, 5u);
        EXPECT_GT(popped, 0);
    }
}

TEST(PlaySoak, TheSameSeedInputsAndStepLengthsGiveTheSameGame) {
    auto play = [](GameSession& s, ManualClock& clock) {
        SharedRandom().Seed(99);
        s.SetClock(&clock);
        s.rules.SetBuiltIn(3);
        s.NewGame();
        Bot bot(5, s.rules);
        for (int k = 0; k < 3000 && !s.IsGameLost() && !s.IsRoundWon(); ++k) bot.Step(s, clock);
    };
    ManualClock clockA(1000);
    ManualClock clockB(1000);
    GameSession a;
    GameSession b;
    play(a, clockA);
    play(b, clockB);
    EXPECT_EQ(std::memcmp(a.board.data(), b.board.data(), sizeof a.board), 0);
    ASSERT_EQ(a.movers.size(), b.movers.size());
    for (size_t i = 0; i < a.movers.size(); ++i) {
        EXPECT_EQ(std::memcmp(&a.movers[i], &b.movers[i], sizeof(MovingBubble)), 0) << i;
    }
    EXPECT_EQ(a.poppedCount, b.poppedCount);
    EXPECT_EQ(a.pushEnergy, b.pushEnergy);
    EXPECT_EQ(a.spinAngle, b.spinAngle);
    EXPECT_GT(a.arrivals, 10);
}

}  // namespace
}  // namespace fizzant
