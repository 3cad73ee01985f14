// The bots: the bands keep their order, a measurement does not depend on its
// threads, cancelling joins every worker, and the game's shared generator is
// left alone by the measuring threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "bots/Bots.h"
#include "engine/GameSession.h"
#include "base/Random.h"

namespace fizzant {
namespace {

// The threads this process runs now.
int ThreadCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

bool SameSpread(const Spread& a, const Spread& b) {
    return std::memcmp(&a, &b, sizeof(Spread)) == 0;  // bit for bit
}

LevelRules Insane() {
    LevelRules r;
    r.SetBuiltIn(4);
    return r;
}

TEST(BotBands, ExpertOverRegularOverNoviceOnAShortFixedLevel) {
    // Fast arrivals of few colours: lives go quickly, and a surer hand and a
    // deeper plan keep them longer. Enough games that the order holds for
    // every seed tried, not for this one only.
    LevelRules level;
    level.SetBuiltIn(2);
    level.arrivalRate = 0.9;
    level.colourCount = 4;
    MeasureOptions options;
    options.games = 80;
    options.capSeconds = 120.0;
    options.seed = 1;
    const LevelMeasure m = MeasureLevel(level, options);
    ASSERT_TRUE(m.complete);
    const BandMeasure& novice = m.bands[0];
    const BandMeasure& regular = m.bands[1];
    const BandMeasure& expert = m.bands[2];
    EXPECT_TRUE(FaredWorse(novice, regular));
    EXPECT_TRUE(FaredWorse(regular, expert));
    EXPECT_FALSE(FaredWorse(expert, regular));
    EXPECT_GT(regular.score.mean, novice.score.mean);
    EXPECT_GT(expert.score.mean, regular.score.mean);
}

TEST(BotBands, FaredWorseWeighsClearRoundsBeforeLives) {
    auto band = [](double rounds, double spread, double life) {
        BandMeasure m;
        m.roundsWon = {rounds, rounds - spread, rounds + spread};
        m.lifeSeconds = life;
        return m;
    };
    struct Case {
        const char* what;
        BandMeasure a, b;
        bool worse;
    };
    const Case cases[] = {
        {"fewer rounds, clearly", band(0.2, 0.1, 500), band(1.0, 0.1, 100), true},
        {"more rounds, clearly", band(1.0, 0.1, 100), band(0.2, 0.1, 500), false},
        {"rounds within the noise: lives decide", band(0.2, 0.5, 100), band(0.3, 0.5, 200), true},
        {"no rounds: lives decide", band(0.0, 0.0, 300), band(0.0, 0.0, 200), false},
    };
    for (const Case& c : cases) EXPECT_EQ(FaredWorse(c.a, c.b), c.worse) << c.what;
}

TEST(BotMeasure, SameSeedSameResultsWhateverTheThreads) {
    MeasureOptions options;
    options.games = 6;
    options.capSeconds = 20.0;
    options.seed = 11;
    struct Case {
        int threads;
    };
    const Case cases[] = {{1}, {2}, {5}, {0}};
    options.threads = 1;
    const LevelMeasure reference = MeasureLevel(Insane(), options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threads);
        options.threads = c.threads;
        const LevelMeasure m = MeasureLevel(Insane(), options);
        ASSERT_TRUE(m.complete);
        for (int k = 0; k < kBotBandCount; ++k) {
            EXPECT_TRUE(SameSpread(m.bands[k].roundsWon, reference.bands[k].roundsWon));
            EXPECT_TRUE(SameSpread(m.bands[k].survivalSeconds, reference.bands[k].survivalSeconds));
            EXPECT_TRUE(SameSpread(m.bands[k].score, reference.bands[k].score));
            EXPECT_TRUE(SameSpread(m.bands[k].creaturesMet, reference.bands[k].creaturesMet));
            EXPECT_EQ(m.bands[k].lostShare, reference.bands[k].lostShare);
        }
    }
    // Another seed is another set of games.
    options.seed = 12;
    const LevelMeasure other = MeasureLevel(Insane(), options);
    EXPECT_FALSE(SameSpread(other.bands[1].score, reference.bands[1].score));
}

TEST(BotMeasure, TheGamesSharedGeneratorIsLeftAlone) {
    const LevelRules level = Insane();  // a new record draws its letter slots
    SeedSharedRandom(77);
    const uint32_t before = SharedRandom().State();
    MeasureOptions options;
    options.games = 3;
    options.capSeconds = 5.0;
    options.threads = 3;
    MeasureLevel(level, options);
    EXPECT_EQ(SharedRandom().State(), before);
    // And a game played on this thread draws from the game's own generator.
    PlayBotGame(level, BotBand::Regular, 9, options);
    EXPECT_EQ(SharedRandom().State(), before);
}

TEST(BotMeasure, CancellingStopsAtOnceAndJoinsEveryWorker) {
    const int threadsBefore = ThreadCount();
    MeasureOptions options;
    options.games = 400;          // far more than it will play
    options.capSeconds = 3600.0;  // and far longer games
    options.threads = 4;
    std::atomic<bool> cancel{false};
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const LevelMeasure m = MeasureLevel(Insane(), options, &cancel);
    const auto took = std::chrono::steady_clock::now() - start;
    canceller.join();
    EXPECT_FALSE(m.complete);
    EXPECT_LT(took, std::chrono::seconds(5));  // one game of an hour alone would take longer
    EXPECT_EQ(ThreadCount(), threadsBefore);
}

TEST(BotMeasure, CancelledBeforeItStartsPlaysNothing) {
    std::atomic<bool> cancel{true};
    MeasureOptions options;
    options.games = 10;
    int calls = 0;
    const LevelMeasure m = MeasureLevel(Insane(), options, &cancel, [&](int, int) { ++calls; });
    EXPECT_FALSE(m.complete);
    EXPECT_EQ(calls, 0);
}

TEST(BotStatistics, RankCorrelation) {
    struct Case {
        std::vector<double> a, b;
        double expected;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, {10, 20, 30, 40}, 1.0},
        {{1, 2, 3, 4}, {4, 3, 2, 1}, -1.0},
        {{1, 2, 3, 4, 5}, {1, 4, 9, 16, 25}, 1.0},         // only the order counts
        {{1, 2, 2, 3}, {1, 2, 3, 4}, 0.9486832980505138},  // ties share their mean rank
        {{1, 1, 1}, {1, 2, 3}, 0.0},                       // no spread: no correlation
        {{1}, {2}, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(RankCorrelation(c.a, c.b), c.expected, 1e-12);
}

TEST(BotStatistics, SpreadIsTheMeansNormalInterval) {
    const Spread s = SpreadOf({1.0, 2.0, 3.0, 4.0});
    EXPECT_DOUBLE_EQ(s.mean, 2.5);
    // sample spread sqrt(5/3), over sqrt(4), times 1.96
    EXPECT_NEAR(s.high - s.mean, 1.96 * std::sqrt(5.0 / 3.0) / 2.0, 1e-12);
    EXPECT_NEAR(s.mean - s.low, s.high - s.mean, 1e-12);
    const Spread one = SpreadOf({7.0});
    EXPECT_EQ(one.low, 7.0);
    EXPECT_EQ(one.high, 7.0);
}

TEST(BotHand, ThePointerNeverOutrunsTheTopSpeed) {
    for (int b = 0; b < kBotBandCount; ++b) {
        const BotSkill& skill = kBotSkills[b];
        SCOPED_TRACE(skill.name);
        Random random;
        const ThreadRandomScope scope(random);
        GameSession s;
        ManualClock clock(0);
        s.SetClock(&clock);
        s.rules.SetBuiltIn(4);
        SeedSharedRandom(3);
        s.NewGame();
        Bot bot(skill, 3, 30);
        Vec2 last = bot.Pointer();
        double longest = 0.0;
        for (int k = 0; k < 3000 && s.state == SessionState::Playing; ++k) {
            clock.Advance(30);
            const StepInput in = bot.Next(s);
            s.Step(in.aimX, in.aimY, in.primary, in.secondary);
            const Vec2 now{in.aimX, in.aimY};
            longest = std::max(longest, (now - last).Length());
            last = now;
        }
        EXPECT_LE(longest, skill.topSpeed * 0.030 + 1e-9);
        EXPECT_GT(longest, 0.0);
    }
}

}  // namespace
}  // namespace fizzant
