// Recorded games: how large their replays are, and how long checking one takes.
//
// BM_ReplayBytes plays a bot game on each built-in level (the hand of the
// replay tests: it moves the pointer in screen pixels, ticks wander from 29
// to 31 ms with the odd long pause) with the recorder watching, to game over
// or 20 minutes of play, and reports the file's size: "bytes_per_minute" of
// play, "minutes" played and "file_bytes".
//
// BM_ReplayBytesBots is the same for the regular bots (bots/), their aim in
// the pixels of the 1024 x 768 layout, steps of 30 ms, rounds played on.
//
// BM_RecordStepOnly is the recorder's work for one step.
//
// BM_CheckReplay plays a recorded game again headless and compares its end:
// "ms_per_10_min" is the time to check ten minutes of play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "bots/Bots.h"
#include "engine/Simulation.h"
#include "replay/Recording.h"
#include "tests/replay/fixtures/recorded_games.h"

namespace fizzant {
namespace {

using testing::HandOptions;
using testing::PlayRecordedGame;

Replay BotGame(int32_t level, uint32_t seed) {
    GameSession s;
    GameRecorder recorder({{40, 34}, {32, 28}});
    recorder.SetPlayerName("Bot");
    return PlayRecordedGame({.level = level, .seed = seed, .maxSteps = 40000}, s, recorder);
}

// The bots' hand, in the pixels of the 1024 x 768 layout: the screen hands
// the engine the pointer measured in whole pixels of its cells.
class PixelBot final : public InputSource {
public:
    PixelBot(BotBand band, uint32_t seed) : bot_(kBotSkills[static_cast<int>(band)], seed) {}
    StepInput Next(const GameSession& s) override {
        StepInput in = bot_.Next(s);
        in.aimX = std::round(in.aimX * 40.0) / 40.0;
        in.aimY = std::round(in.aimY / 0.8660254038 * 34.0) / 34.0 * 0.8660254038;
        return in;
    }

private:
    Bot bot_;
};

// A regular bot's game on a level, recorded, to game over or 20 minutes.
Replay RecordedBotGame(int32_t level, uint32_t seed) {
    GameSession s;
    GameRecorder recorder({{40, 34}, {32, 28}});
    s.SetObserver(&recorder);
    s.rules.SetBuiltIn(level);
    s.ruleIndex = level;
    SharedRandom().Seed(seed);
    s.NewGame();
    ManualClock clock(1000);
    SoundRecorder sounds;
    PixelBot bot(BotBand::Regular, seed);
    SimulationOptions options;
    options.maxSteps = 40000;
    options.continueRounds = true;
    RunSimulation(s, clock, bot, sounds, options);
    std::vector<Replay> done = recorder.TakeFinished();
    s.SetObserver(nullptr);
    if (!done.empty()) return done.back();
    return recorder.Snapshot(s).value_or(Replay{});
}

void BM_ReplayBytesBots(benchmark::State& state) {
    const int32_t level = static_cast<int32_t>(state.range(0));
    double bytes = 0, minutes = 0;
    bool matches = true;
    for (auto _ : state) {
        bytes = minutes = 0;
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            const Replay r = RecordedBotGame(level, 100 * static_cast<uint32_t>(level) + seed);
            bytes += static_cast<double>(EncodeReplay(r).size());
            minutes += r.playedMs / 60000.0;
            const ReplayCheck check = CheckReplay(r);
            matches = matches && check.digestMatches && check.scoreMatches;
        }
    }
    if (!matches) state.SkipWithError("a bot's replay does not play back");
    state.counters["file_bytes"] = bytes / 3;
    state.counters["minutes"] = minutes / 3;
    state.counters["bytes_per_minute"] = bytes / minutes;
}

void BM_ReplayBytes(benchmark::State& state) {
    const int32_t level = static_cast<int32_t>(state.range(0));
    double bytes = 0, minutes = 0;
    for (auto _ : state) {
        bytes = minutes = 0;
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            const Replay r = BotGame(level, 100 * static_cast<uint32_t>(level) + seed);
            bytes += static_cast<double>(EncodeReplay(r).size());
            minutes += r.playedMs / 60000.0;
        }
    }
    state.counters["file_bytes"] = bytes / 3;
    state.counters["minutes"] = minutes / 3;
    state.counters["bytes_per_minute"] = bytes / minutes;
}

void BM_CheckReplay(benchmark::State& state) {
    const Replay r = BotGame(0, 7);
    int64_t checks = 0;
    for (auto _ : state) {
        const ReplayCheck check = CheckReplay(r);
        benchmark::DoNotOptimize(check.digestMatches);
        if (!check.digestMatches) state.SkipWithError("the replay does not match");
        ++checks;
    }
    // Seconds per check, scaled to ten minutes of play.
    state.counters["ms_per_10_min"] = benchmark::Counter(static_cast<double>(checks) * r.playedMs / 600000.0 * 1e-3,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["minutes"] = r.playedMs / 60000.0;
}

// The recorder's own work per step, without the step: what BM_StepRecorded
// adds to BM_Step in bench_step, too small there to stand out of the noise.
void BM_RecordStepOnly(benchmark::State& state) {
    GameSession s;
    GameRecorder recorder;
    uint32_t now = 1000;
    int64_t k = 0;
    for (auto _ : state) {
        if ((k & 0xFFFF) == 0) recorder.BeginFromSave(s, {});  // keep the play from piling up
        recorder.StepStarting(s, (400 + (k & 63)) / 40.0, (300 - (k & 31)) / 34.0 * 0.8660254038, (k & 8) != 0, false);
        now += 29 + static_cast<uint32_t>(k % 3);
        recorder.ClockRead(now);
        recorder.ActionDone(s);
        ++k;
    }
    state.counters["ns_per_step"] =
        benchmark::Counter(static_cast<double>(k) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Writing a game's replay at its end: the compression of ten minutes of play.
void BM_EncodeReplay(benchmark::State& state) {
    const Replay r = BotGame(0, 7);
    size_t bytes = 0;
    for (auto _ : state) bytes = EncodeReplay(r).size();
    state.counters["minutes"] = r.playedMs / 60000.0;
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_RecordStepOnly);
BENCHMARK(BM_EncodeReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayBytes)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReplayBytesBots)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CheckReplay)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace
}  // namespace fizzant

BENCHMARK_MAIN();
