// Playing bot games and measuring a level: one session per game on the
// worker's own generator, the results gathered in game order.
#include <algorithm>
#include <cmath>
#include <mutex>
#include <numeric>
#include <thread>

#include "bots/Bots.h"
#include "engine/GameSession.h"
#include "engine/StateChanges.h"
#include "engine/SessionEvents.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace fizzant {

namespace {

// Counts the creatures that land, by the sounds their landings ask for.
class LandingCounter final : public SessionEvents {
public:
    // A creature is counted by the sound id asked for when it lands, so a landing sound missing
    // from these cases leaves creaturesMet too low. Id 220 counts as a lost life only and not as a
    // landing.
    void PlaySound(int id) override {
        switch (id) {
        case 220: ++livesLost; break;
        case 219:
        case 224:
        case 284:  // letters and crowns
        case 285:
        case 286:
        case 288:
        case 289:
        case 280:  // friends
        case 287:
        case 279:
        case 278:
        case 281:
        case 282:
        case 283:
        case 277:  // enemies
            ++landed;
            break;
        default: break;
        }
    }
    void StartCursorFade() override {}
    int32_t landed = 0;
    int32_t livesLost = 0;
};

// A well-mixed 32-bit value of a 64-bit one.
uint32_t Mix(uint64_t z) {
    // Without this addition an input of 0 would stay 0 through all the shifts and multiplications
    // below.
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

// This thread alone gives way to the others (a window's thread above all).
void LowerThisThreadsPriority() {
#if defined(__linux__)
    // On Linux a thread's nice value is its own.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
}

}  // namespace

// The seed fills the upper 32 bits, the band starts at bit 24 and the index lies below it: seed 1,
// band 2, index 3 packs to 0x0000000102000003 before mixing. Indexes under 2^24 keep clear of the
// band's bits. The thread plays no part, so a game can be repeated from these three values.
uint32_t BotGameSeed(uint32_t seed, BotBand band, int index) {
    return Mix((static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(band) << 24) ^
               static_cast<uint64_t>(static_cast<uint32_t>(index)));
}

// Steps one session until it leaves the Playing state, reaches the time cap or is cancelled. A
// cancelled game still returns what it had gathered so far, and nothing in the result marks it as
// cut short.
BotGameResult PlayBotGame(const LevelRules& level, BotBand band, uint32_t gameSeed, const MeasureOptions& options,
                          const std::atomic<bool>* cancel) {
    // This game's draws come from a generator of its own, whichever thread plays it.
    Random random;
    // Declared after the generator, so it is destroyed first and never outlives it.
    const ThreadRandomScope scope(random);
    GameSession s;
    ManualClock clock(0);
    LandingCounter events;
    s.SetClock(&clock);
    s.SetEvents(events);
    s.rules.Assign(level);
    s.ruleIndex = 0;
    // Seeding has to come before NewGame, so that whatever NewGame draws already follows from this
    // game's seed.
    SeedSharedRandom(gameSeed);
    s.NewGame();

    // A step of 0 would divide by zero in the cap below and leave the clock standing still, so it
    // becomes 1 ms.
    const uint32_t stepMs = std::max<uint32_t>(options.stepMs, 1);
    // The bot's seed differs from the game's in fixed bits, so the two do not start from the same
    // number.
    Bot bot(SkillOf(band), gameSeed ^ 0xB0B0B0B0u, stepMs);
    // The cap counts steps of game time, not real time: 600 seconds at 20 ms are 30000 steps. A
    // cap of zero or less plays no step at all.
    const int64_t capSteps = static_cast<int64_t>(options.capSeconds * 1000.0 / stepMs);
    BotGameResult result;
    int64_t steps = 0;
    while (steps < capSteps && s.state == SessionState::Playing) {
        if (cancel && cancel->load(std::memory_order_relaxed)) break;
        // The clock moves first, so the bot's look and the step that follows see the same time.
        clock.Advance(stepMs);
        const StepInput in = bot.Next(s);
        s.Step(in.aimX, in.aimY, in.primary, in.secondary);
        ++steps;
        const StepOutcome outcome = AfterStep(s, events);
        if (outcome == StepOutcome::RoundWon) {
            ++result.roundsWon;
            s.NextRound();
        } else if (outcome == StepOutcome::GameOver) {
            // This only marks the result; the loop itself ends through the session's state.
            result.lost = true;
        }
    }
    result.survivalSeconds = steps * stepMs * 0.001;
    // A game that ends without being lost adds the points of its unfinished round; a lost one
    // takes the total as it stands.
    result.score = result.lost ? s.totalScore : s.totalScore + s.RoundScore(false);
    result.creaturesMet = events.landed;
    result.livesLost = events.livesLost;
    return result;
}

// Rounds won decide only when the two intervals lie apart: 1.0 to 1.8 is worse than 2.0 to 3.0. If
// they overlap, as 1.0 to 2.2 does with 2.0 to 3.0, the shorter life is worse, and equal lives
// give false. Overlap does not carry over from pair to pair, so this is no ordering to sort by.
bool FaredWorse(const BandMeasure& a, const BandMeasure& b) {
    if (a.roundsWon.high < b.roundsWon.low) return true;
    if (b.roundsWon.high < a.roundsWon.low) return false;
    return a.lifeSeconds < b.lifeSeconds;
}

// Gives the mean and a 95% interval of 1.96 standard errors to each side. For 2, 4 and 6 the mean
// is 4, the squares sum to 8 and half is 1.96 * sqrt(8 / 2 / 3), about 2.26. A single value gets
// an interval of no width, since n - 1 would be zero.
Spread SpreadOf(const std::vector<double>& values) {
    Spread out;
    if (values.empty()) return out;
    const double n = static_cast<double>(values.size());
    double sum = 0.0;
    for (const double v : values) sum += v;
    out.mean = sum / n;
    double squares = 0.0;
    for (const double v : values) squares += (v - out.mean) * (v - out.mean);
    const double half = values.size() > 1 ? 1.96 * std::sqrt(squares / (n - 1.0) / n) : 0.0;
    out.low = out.mean - half;
    out.high = out.mean + half;
    return out;
}

namespace {

// Sorts indexes instead of values, so each rank can be written back to its value's own place.
// Ranks start at 1.
std::vector<double> Ranks(const std::vector<double>& v) {
    std::vector<size_t> order(v.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
    std::vector<double> rank(v.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
        // For 10, 20, 20, 30 the tie spans i = 1 to j = 2, and both get 0.5 * 3 + 1 = 2.5.
        const double shared = 0.5 * static_cast<double>(i + j) + 1.0;  // ties share their mean rank
        for (size_t k = i; k <= j; ++k) rank[order[k]] = shared;
        i = j + 1;
    }
    return rank;
}

}  // namespace

// Spearman's correlation: the ordinary correlation, taken over ranks. Lists of different lengths
// or with fewer than two values give 0.
double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size() || a.size() < 2) return 0.0;
    const std::vector<double> ra = Ranks(a);
    const std::vector<double> rb = Ranks(b);
    const double n = static_cast<double>(a.size());
    // Shared ranks keep the sum of the ranks unchanged, so this mean holds with ties too.
    const double mean = (n + 1.0) * 0.5;
    double sab = 0.0, saa = 0.0, sbb = 0.0;
    for (size_t i = 0; i < ra.size(); ++i) {
        sab += (ra[i] - mean) * (rb[i] - mean);
        saa += (ra[i] - mean) * (ra[i] - mean);
        sbb += (rb[i] - mean) * (rb[i] - mean);
    }
    // A list whose values are all equal has no variance, and 0 is returned instead of dividing by
    // zero.
    return saa > 0.0 && sbb > 0.0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

// Workers draw game numbers from a shared counter, and the bands are summed up afterwards on the
// calling thread. The seeds depend on band and index alone, so the thread count does not change a
// finished measure. The workers call progress themselves, possibly at the same time and with
// counts out of order, so it must stand concurrent calls.
LevelMeasure MeasureLevel(const LevelRules& level, const MeasureOptions& options, const std::atomic<bool>* cancel,
                          const MeasureProgressFn& progress) {
    const int games = std::max(options.games, 0);
    const int total = games * kBotBandCount;
    // hardware_concurrency may return 0; the clamp below turns that into one thread and allows no
    // more threads than games.
    int threads = options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, std::max(total, 1));

    // Game i is band i / games, game i % games of that band.
    std::vector<BotGameResult> results(static_cast<size_t>(total));
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> stopped{false};
    auto work = [&] {
        if (options.lowPriority) LowerThisThreadsPriority();
        for (;;) {
            if (cancel && cancel->load(std::memory_order_relaxed)) {
                stopped = true;
                return;
            }
            // Each number goes to one worker, which writes only that slot of a vector that is
            // never resized, so the results need no lock.
            const int i = next.fetch_add(1);
            if (i >= total) return;
            // With 20 games per band, number 45 is game 5 of band 2. When games is 0, total is 0
            // too and the return above comes before this division.
            const BotBand band = static_cast<BotBand>(i / games);
            results[static_cast<size_t>(i)] =
                PlayBotGame(level, band, BotGameSeed(options.seed, band, i % games), options, cancel);
            const int finished = done.fetch_add(1) + 1;
            if (progress) progress(finished, total);
        }
    };
    if (threads == 1) {
        work();
    } else {
        // Every thread gets its own copy of the lambda, but the copies refer to the same counters
        // and results. These must outlive the pool, which is why it lives in this inner block.
        std::vector<std::jthread> pool;
        pool.reserve(static_cast<size_t>(threads));
        for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    }  // the pool joins here

    LevelMeasure measure;
    // A game cut short by cancel still counts as done, so the count alone does not prove
    // completeness and the flag is read again.
    measure.complete = !stopped && !(cancel && cancel->load()) && done.load() == total;
    for (int k = 0; k < kBotBandCount; ++k) {
        BandMeasure& m = measure.bands[k];
        m.band = static_cast<BotBand>(k);
        m.games = games;
        std::vector<double> rounds, survival, score, creatures, lives;
        int lost = 0;
        double played = 0.0;
        int64_t livesLost = 0;
        // After a cancel, games never played enter these lists with their default results, so the
        // figures mean something only when complete is set.
        for (int g = 0; g < games; ++g) {
            const BotGameResult& r = results[static_cast<size_t>(k * games + g)];
            rounds.push_back(r.roundsWon);
            survival.push_back(r.survivalSeconds);
            score.push_back(r.score);
            creatures.push_back(r.creaturesMet);
            lives.push_back(r.livesLost);
            lost += r.lost ? 1 : 0;
            played += r.survivalSeconds;
            livesLost += r.livesLost;
        }
        m.roundsWon = SpreadOf(rounds);
        m.survivalSeconds = SpreadOf(survival);
        m.score = SpreadOf(score);
        m.creaturesMet = SpreadOf(creatures);
        m.livesLost = SpreadOf(lives);
        m.lostShare = games > 0 ? static_cast<double>(lost) / games : 0.0;
        // Pooled over the band's games and not averaged per game: 600 seconds with 12 lives lost
        // give 50. With no life lost, the whole time played stands in.
        m.lifeSeconds = livesLost > 0 ? played / static_cast<double>(livesLost) : played;
    }
    return measure;
}

}  // namespace fizzant
