// GameSession::Step with 10, 50 and 200 moving bubbles on a filled board.
//
// Each batch starts from the same prepared session (a new game of the default
// level, its seven filled rows, and the movers floating below at seeded
// places) and runs kBatch steps of 30 ms with the pointer in the middle of the
// field, so the movers rise, crowd, get pushed, dock and settle as in play.
// Reported: CPU time per step ("us_per_step"), and "sim_s_per_cpu_s", the
// seconds of play simulated per second of CPU time. For the "max" row the
// rate counters read inverted: the rate there is the best run's.
//
// BM_StepRecorded is BM_Step with a game recorder watching the session, as
// it watches every game: the difference is the cost of recording a step.
//
// BM_PairDirections is the floor under BM_Step: the angle (atan2) and its
// cosine and sine for every ordered pair of n movers, which the crowd forces
// of a step cannot do without, found as the crowd force finds them (each
// mover's pairs as one batch, as many lanes at once as the processor has) and
// summed in order. Its us_per_step reads as the least a step with n floating
// movers can take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "base/Clock.h"
#include "base/GameMath.h"
#include "base/Random.h"
#include "engine/GameSession.h"
#include "replay/Recording.h"

namespace fizzant {
namespace {

constexpr int kBatch = 20;  // steps per prepared session: 0.6 s of play
constexpr uint32_t kStepMs = 30;

GameSession PreparedSession(int movers, ManualClock& clock) {
    SharedRandom().Seed(4242);
    GameSession s;
    s.SetClock(&clock);
    s.NewGame();
    s.lastStepTime = clock.Milliseconds();
    Random& random = SharedRandom();
    // Below the filled rows, down to the arrival band.
    const double top = 8.0 * 0.8660254038;
    const double bottom = s.rules.boardRows * 0.8660254038 - 0.5;
    for (int i = 0; i < movers; ++i) {
        MovingBubble b;
        b.pos = {0.5 + (s.rules.boardColumns - 1) * random.Fraction(), top + (bottom - top) * random.Fraction()};
        b.prevPos = b.pos;
        b.cell.Init(random.Modulo(s.rules.ColourCount()), 0);
        b.SetState(MoverState::Floating);
        s.movers.push_back(b);
    }
    return s;
}

// With `recorded`, a recorder watches every step as it watches the game's,
// the pointer moving a pixel of the 1024 x 768 grid each step.
void StepBatches(benchmark::State& state, bool recorded) {
    const int movers = static_cast<int>(state.range(0));
    ManualClock clock(100000);
    const GameSession prepared = PreparedSession(movers, clock);
    const Random randomStart = SharedRandom();
    GameSession s;
    GameRecorder recorder;
    int64_t steps = 0;
    size_t moverSum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s = prepared;
        SharedRandom() = randomStart;
        clock.Set(prepared.lastStepTime);
        if (recorded) {
            // A fresh recording each batch, so the play does not pile up.
            s.SetObserver(&recorder);
            recorder.BeginFromSave(s, {});
        }
        state.ResumeTiming();
        for (int k = 0; k < kBatch; ++k) {
            clock.Advance(kStepMs);
            s.Step((400 + k) / 40.0, (350 - k) / 34.0 * 0.8660254038, k % 8 < 3, false);
            moverSum += s.movers.size();
        }
        benchmark::DoNotOptimize(s.movers.size());
        steps += kBatch;
    }
    state.SetItemsProcessed(steps);
    state.counters["us_per_step"] = benchmark::Counter(static_cast<double>(steps) * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sim_s_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(steps) * kStepMs * 0.001, benchmark::Counter::kIsRate);
    state.counters["movers"] = static_cast<double>(moverSum) / static_cast<double>(steps);
}

void BM_Step(benchmark::State& state) { StepBatches(state, false); }
void BM_StepRecorded(benchmark::State& state) { StepBatches(state, true); }

void BM_PairDirections(benchmark::State& state) {
    const int movers = static_cast<int>(state.range(0));
    ManualClock clock(100000);
    const GameSession prepared = PreparedSession(movers, clock);
    std::vector<Vec2> spots;
    for (const MovingBubble& b : prepared.movers) spots.push_back(b.pos);
    std::vector<double> dy(spots.size()), dx(spots.size()), k(spots.size(), 1.0), c(spots.size()), s(spots.size());
    int64_t steps = 0;
    for (auto _ : state) {
        Vec2 sum;
        for (const Vec2 b : spots) {
            size_t n = 0;
            for (const Vec2 o : spots) {
                if (o == b) continue;
                dy[n] = o.y - b.y;
                dx[n] = o.x - b.x;
                ++n;
            }
            math::ScaledDirections(dy.data(), dx.data(), k.data(), c.data(), s.data(), n);
            for (size_t i = 0; i < n; ++i) sum += Vec2{c[i], s[i]};
        }
        benchmark::DoNotOptimize(sum);
        ++steps;
    }
    state.counters["us_per_step"] = benchmark::Counter(static_cast<double>(steps) * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sim_s_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(steps) * kStepMs * 0.001, benchmark::Counter::kIsRate);
}

// The machine is shared: the fastest of several runs is the figure to read.
BENCHMARK(BM_Step)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
BENCHMARK(BM_StepRecorded)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
BENCHMARK(BM_PairDirections)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
}  // namespace fizzant

BENCHMARK_MAIN();
