// The bots' cost beside the engine's, measured in the same games.
//
// BM_BotStep plays bot games of a built-in level (Arg: 0 Easy .. 4 Insane;
// the band is the second Arg) for a minute of play each and times every
// Bot::Next and every GameSession::Step apart: "bot_us_per_step" is the
// bot's decision per step, "engine_us_per_step" the engine's step in the
// same games.
//
// BM_MeasureLevel is the tool's job: 200 games per band of "Normal" on 4
// threads with the default cap; its wall time is the figure (the target is
// 10 s on 4 cores), and "cpu_s" the processor time all threads took.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "bots/Bots.h"
#include "engine/GameSession.h"
#include "engine/StateChanges.h"

namespace fizzant {
namespace {

void BM_BotStep(benchmark::State& state) {
    LevelRules level;
    level.SetBuiltIn(static_cast<int32_t>(state.range(0)));
    const BotBand band = static_cast<BotBand>(state.range(1));
    using Clock = std::chrono::steady_clock;
    Clock::duration botTime{}, engineTime{};
    int64_t steps = 0;
    uint32_t game = 0;
    for (auto _ : state) {
        Random random;
        const ThreadRandomScope scope(random);
        GameSession s;
        ManualClock clock(0);
        NullSessionEvents events;
        s.SetClock(&clock);
        s.SetEvents(events);
        s.rules.Assign(level);
        SeedSharedRandom(BotGameSeed(7, band, static_cast<int>(game)));
        s.NewGame();
        Bot bot(SkillOf(band), ++game);
        for (int k = 0; k < 2000 && s.state == SessionState::Playing; ++k) {
            clock.Advance(30);
            const auto t0 = Clock::now();
            const StepInput in = bot.Next(s);
            const auto t1 = Clock::now();
            s.Step(in.aimX, in.aimY, in.primary, in.secondary);
            const auto t2 = Clock::now();
            botTime += t1 - t0;
            engineTime += t2 - t1;
            ++steps;
            if (AfterStep(s, events) == StepOutcome::RoundWon) s.NextRound();
        }
    }
    const double n = static_cast<double>(std::max<int64_t>(steps, 1));
    state.counters["bot_us_per_step"] = std::chrono::duration<double, std::micro>(botTime).count() / n;
    state.counters["engine_us_per_step"] = std::chrono::duration<double, std::micro>(engineTime).count() / n;
}

void BM_MeasureLevel(benchmark::State& state) {
    LevelRules level;
    level.SetBuiltIn(2);
    MeasureOptions options;
    options.games = 200;
    options.threads = 4;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        const LevelMeasure m = MeasureLevel(level, options);
        cpuSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        benchmark::DoNotOptimize(m.bands[1].survivalSeconds.mean);
    }
    // The processor time of every thread: a quarter of it is the wall time on
    // four cores that nothing else uses, whatever else runs on the machine now.
    state.counters["cpu_s"] = cpuSeconds;
    state.counters["games"] = options.games * kBotBandCount;
    state.counters["cap_s"] = options.capSeconds;
}

BENCHMARK(BM_BotStep)->ArgsProduct({{0, 2, 4}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MeasureLevel)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace fizzant

BENCHMARK_MAIN();
