// A long seeded run of every built-in level with a restless pointer: after
// every step the session must still be sound.
#include <gtest/gtest.h>

#include <random>

#include "engine/GameSession.h"
#include "engine/soundness.h"
#include "rules/Clock.h"
#include "rules/Random.h"

namespace fizzant {
namespace {

TEST(PlaySoak, EveryBuiltInLevelStaysSound) {
    constexpr int kSteps = 8000;  // four minutes of play per level
    for (int32_t level = 0; level < LevelRules::BuiltInCount(); ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        SharedRandom().Seed(1000 + level);
        std::mt19937 bot(77 + level);  // the player's hand, apart from the game's generator
        ManualClock clock(5000);
        GameSession s;
        s.SetClock(&clock);
        s.rules.SetBuiltIn(level);
        s.NewGame();
        SoundnessCheck sound;
        ASSERT_TRUE(sound(s));

        std::uniform_real_distribution<double> across(-1.0, s.rules.boardColumns + 1.0);
        std::uniform_real_distribution<double> down(-1.0, s.rules.boardRows * 0.8660254038 + 1.0);
        std::uniform_real_distribution<double> wiggle(-0.6, 0.6);
        std::uniform_int_distribution<int> percent(0, 99);
        Vec2 aim{across(bot), down(bot)};
        bool primary = false;
        size_t mostMovers = 0;
        int popped = 0;
        for (int k = 0; k < kSteps; ++k) {
            // The pointer wanders, jumps now and then; the buttons change
            // every so often; the step length varies around 30 ms, with the
            // odd long pause.
            if (percent(bot) < 3) aim = {across(bot), down(bot)};
            aim += Vec2{wiggle(bot), wiggle(bot)};
            if (percent(bot) < 5) primary = !primary;
            const bool secondary = percent(bot) < 1;
            clock.Advance(percent(bot) < 1 ? 700 : 20 + percent(bot) / 5);

            s.Step(aim.x, aim.y, primary, secondary);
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

}  // namespace
}  // namespace fizzant
