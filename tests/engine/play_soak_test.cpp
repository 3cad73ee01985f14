// A long seeded run of every built-in level with a restless pointer: after
// every step the session must still be sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "base/Clock.h"
#include "base/Random.h"
#include "engine/GameSession.h"
#include "tests/engine/fixtures/soundness.h"

namespace fizzant {
namespace {

// The player's hand: a wandering pointer that jumps now and then, buttons
// that change every so often, step lengths around 30 ms with the odd long
// pause. Its own generator, apart from the game's.
struct Bot {
    // The pointer ranges reach one unit past the field on each side, and the first aim is already
    // drawn here, so a seed and a rule set fix the whole run of inputs.
    explicit Bot(uint32_t seed, const LevelRules& rules)
        : random(seed),
          across(-1.0, rules.boardColumns + 1.0),
          down(-1.0, rules.boardRows * 0.8660254038 + 1.0),
          aim{across(random), down(random)} {}

    // One step's input; advances the clock by the step's length.
    void Step(GameSession& s, ManualClock& clock) {
        // About 3 steps in 100 jump. Between jumps the small moves add up unclamped, so the aim
        // can also drift outside the field.
        if (percent(random) < 3) aim = {across(random), down(random)};
        aim += Vec2{wiggle(random), wiggle(random)};
        if (percent(random) < 5) primary = !primary;
        const bool secondary = percent(random) < 1;
        // An ordinary step lasts 20 to 39 ms: a draw of 57 gives 20 + 57 / 5 = 31. The clock moves
        // first, so the session sees that time in the step that follows.
        clock.Advance(percent(random) < 1 ? 700 : 20 + percent(random) / 5);
        s.Step(aim.x, aim.y, primary, secondary);
    }

    // Members initialize in declaration order, and aim draws through random, across and down; keep
    // it below them.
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
        // Reseeding for each level lets a failing level repeat the same way whatever the levels
        // before it drew.
        SharedRandom().Seed(1000 + level);
        ManualClock clock(5000);
        GameSession s;
        s.SetClock(&clock);
        s.rules.SetBuiltIn(level);
        s.NewGame();
        SoundnessCheck sound;
        // This first call also gives the checker the counters it compares later ones with.
        ASSERT_TRUE(sound(s));

        // Built after SetBuiltIn, so that the ranges fit this level's board.
        Bot bot(77 + level, s.rules);
        size_t mostMovers = 0;
        int popped = 0;
        for (int k = 0; k < kSteps; ++k) {
            bot.Step(s, clock);
            ASSERT_TRUE(sound(s)) << "after step " << k;
            mostMovers = std::max(mostMovers, s.movers.size());

            // What the screen does after a step, without the summaries.
            if (s.IsRoundWon() || s.IsGameLost()) {
                // Add this round's pops before NewGame starts another. The checker remembers
                // counters between calls and would take a restarted count for one going down,
                // hence the Reset.
                popped += s.poppedCount;
                s.NewGame();
                sound.Reset();
            }
        }
        // The round still open when the steps run out counts too.
        popped += s.poppedCount;
        // The run played: bubbles arrived, moved and popped.
        EXPECT_GT(mostMovers, 5u);
        EXPECT_GT(popped, 0);
    }
}

TEST(PlaySoak, TheSoundnessCheckSeesEachFault) {
    SharedRandom().Seed(3);
    GameSession sound;
    sound.NewGame();
    MovingBubble docking;
    docking.SetState(MoverState::Docking);
    docking.pos = {5.0, 9.0};
    docking.target = {5, 10};
    sound.CellAt(docking.target).Init(Content::Reserved, 0);
    sound.movers.push_back(docking);
    // Above zero, so that a case below can lower it to 3.
    sound.poppedCount = 4;
    ASSERT_TRUE(SoundnessCheck{}(sound));

    const struct {
        const char* what;
        void (*spoil)(GameSession&);
    } cases[] = {
        {"a Reserved cell without its mover",
         [](GameSession& s) {
             s.CellAt({2, 12}).Init(Content::Reserved, 0);
         }},
        {"two movers on one cell", [](GameSession& s) { s.movers.push_back(s.movers.front()); }},
        {"a mover whose cell is not Reserved",
         [](GameSession& s) {
             s.CellAt({5, 10}).Init(Content::Empty, 0);
         }},
        {"a position that is not finite", [](GameSession& s) { s.movers.front().pos.y = std::nan(""); }},
        {"past the right wall", [](GameSession& s) { s.movers.front().pos.x = 21.0; }},
        {"a counter going down", [](GameSession& s) { s.poppedCount = 3; }},
        {"a bubble off the board",
         [](GameSession& s) {
             // Row 2 ends at column 19; CellAt still reaches this slot, but it is not a board
             // cell.
             s.CellAt({20, 2}).Init(0, 0);
         }},
    };
    for (const auto& c : cases) {
        // Each case spoils its own copy, so faults don't pile up. The check has to pass once
        // before the spoiling: a falling counter shows only against an earlier call.
        GameSession s = sound;
        SoundnessCheck check;
        ASSERT_TRUE(check(s));
        c.spoil(s);
        EXPECT_FALSE(check(s)) << c.what;
    }
}

TEST(PlaySoak, TheSameSeedInputsAndStepLengthsGiveTheSameGame) {
    auto play = [](GameSession& s, ManualClock& clock) {
        // Both games draw from the one shared generator, so they run one after the other, each
        // from a fresh seed.
        SharedRandom().Seed(99);
        s.SetClock(&clock);
        s.rules.SetBuiltIn(3);
        s.NewGame();
        Bot bot(5, s.rules);
        // Stops at the end of a round, leaving the final state to compare.
        for (int k = 0; k < 3000 && !s.IsGameLost() && !s.IsRoundWon(); ++k) bot.Step(s, clock);
    };
    ManualClock clockA(1000);
    ManualClock clockB(1000);
    GameSession a;
    GameSession b;
    play(a, clockA);
    play(b, clockB);
    // Bytes rather than values: even a last-bit difference in a double, or stray padding, fails.
    EXPECT_EQ(std::memcmp(a.board.data(), b.board.data(), sizeof a.board), 0);
    ASSERT_EQ(a.movers.size(), b.movers.size());
    for (size_t i = 0; i < a.movers.size(); ++i) {
        EXPECT_EQ(std::memcmp(&a.movers[i], &b.movers[i], sizeof(MovingBubble)), 0) << i;
    }
    EXPECT_EQ(a.poppedCount, b.poppedCount);
    EXPECT_EQ(a.pushEnergy, b.pushEnergy);
    EXPECT_EQ(a.spinAngle, b.spinAngle);
    // Two games that ended at once would match trivially; this shows that play went on.
    EXPECT_GT(a.arrivals, 10);
}

}  // namespace
}  // namespace fizzant
