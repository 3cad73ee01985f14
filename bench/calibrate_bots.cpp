// The bots' calibration, printed for the manual and the release notes:
// 1. the five built-in levels, 200 games per band on 4 threads with the
//    default cap: each band's figures, the wall time per level, whether
//    difficulty rises from "Easy" to "Insane" for every band and whether
//    expert > regular > novice on every level;
// 2. levels with random rules (as the level dialog could make them): the rank
//    correlation between the rules' difficulty estimate and the regular
//    band's survival (and its life), and the rules of the levels where the
//    estimate and the life disagree most.
// Usage: calibrate_bots [random levels (default 60)] [games per band for them (default 40)]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bots/Bots.h"

namespace fizzant {
namespace {

bool Harder(const BandMeasure& a, const BandMeasure& b) { return FaredWorse(a, b); }
bool Beats(const BandMeasure& a, const BandMeasure& b) { return FaredWorse(b, a); }

void PrintRules(const LevelRules& r) {
    std::printf(
        "    arrival %.2f creatures %.2f wild %.2f doom %.2f colours %d rows %d pop %d speed+ %.2f "
        "colours+ %.2f creatures+ %.2f strong %.2f speedup %d occasionalDoom %d\n",
        r.arrivalRate, r.creatureRate, r.wildRate, r.doomRate, r.colourCount, r.rowCount, r.popCount, r.speedPerLevel,
        r.coloursPerLevel, r.creaturesPerLevel, r.strongCreatures, r.speedupAfterCrown ? 1 : 0,
        r.occasionalDoom ? 1 : 0);
}

int Run(int randomLevels, int randomGames) {
    MeasureOptions options;
    options.threads = 4;
    std::printf("Built-in levels: %d games per band, %d threads, cap %.0f s of play, %u ms steps\n", options.games,
                options.threads, options.capSeconds, options.stepMs);
    std::vector<LevelMeasure> builtIn;
    bool ordered = true;
    for (int i = 0; i < LevelRules::BuiltInCount(); ++i) {
        LevelRules level;
        level.SetBuiltIn(i);
        const auto start = std::chrono::steady_clock::now();
        builtIn.push_back(MeasureLevel(level, options));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-7s estimate %.4f  (%.2f s)\n", level.name.c_str(), level.DifficultyEstimate(), seconds);
        for (const BandMeasure& m : builtIn.back().bands) {
            std::printf(
                "  %-8s rounds %.3f  survival %6.1f s [%6.1f, %6.1f]  life %6.1f s  lives lost %.2f  "
                "games lost %.2f  score %5.0f [%5.0f, %5.0f]  creatures %.1f\n",
                SkillOf(m.band).name, m.roundsWon.mean, m.survivalSeconds.mean, m.survivalSeconds.low,
                m.survivalSeconds.high, m.lifeSeconds, m.livesLost.mean, m.lostShare, m.score.mean, m.score.low,
                m.score.high, m.creaturesMet.mean);
        }
        const BandMeasure* b = builtIn.back().bands;
        const bool order = Beats(b[2], b[1]) && Beats(b[1], b[0]);
        std::printf("  expert > regular > novice: %s\n", order ? "yes" : "NO");
        ordered = ordered && order;
    }
    bool rising = true;
    for (int k = 0; k < kBotBandCount; ++k) {
        bool band = true;
        for (size_t i = 1; i < builtIn.size(); ++i) band = band && Harder(builtIn[i].bands[k], builtIn[i - 1].bands[k]);
        std::printf("Difficulty rises Easy to Insane for %s: %s\n", kBotSkills[k].name, band ? "yes" : "NO");
        rising = rising && band;
    }
    std::printf("Bands in order on every built-in level: %s\n", ordered ? "yes" : "NO");

    // Random rules within the level dialog's ranges, from a generator of our own.
    Random random;
    random.Seed(2027);
    auto rate = [&] { return random.Modulo(101) * 0.01; };
    std::vector<LevelRules> levels;
    std::vector<double> estimate, survival, life;
    options.games = randomGames;
    for (int i = 0; i < randomLevels; ++i) {
        LevelRules r;
        r.name = "Random " + std::to_string(i + 1);
        r.arrivalRate = rate();
        r.creatureRate = rate();
        r.wildRate = rate();
        r.doomRate = rate();
        r.speedPerLevel = rate();
        r.coloursPerLevel = rate();
        r.creaturesPerLevel = rate();
        r.strongCreatures = rate();
        r.colourCount = 3 + random.Modulo(10);
        r.rowCount = 2 + random.Modulo(9);
        r.popCount = 2 + random.Modulo(6);
        r.speedupAfterCrown = random.Modulo(2) == 1;
        r.occasionalDoom = random.Modulo(2) == 1;
        const LevelMeasure m = MeasureLevel(r, options);
        levels.push_back(r);
        estimate.push_back(r.DifficultyEstimate());
        survival.push_back(m.bands[1].survivalSeconds.mean);
        life.push_back(m.bands[1].lifeSeconds);
    }
    // Harder means shorter survival: the estimate should fall as survival rises.
    const double rho = RankCorrelation(estimate, survival);
    std::printf(
        "\nRandom levels: %d, %d games per band; Spearman(estimate, regular survival) = %.3f; "
        "Spearman(estimate, regular life) = %.3f\n",
        randomLevels, randomGames, rho, RankCorrelation(estimate, life));
    // Where they disagree most: the largest gap between the estimate's rank
    // and the rank of the regular band's shortness of survival.
    std::vector<double> shortness;
    for (const double s : life) shortness.push_back(-s);
    std::vector<size_t> order(levels.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto rankOf = [](const std::vector<double>& v, size_t i) {
        double r = 1.0;
        for (const double x : v) r += x < v[i] ? 1.0 : (x == v[i] ? 0.5 : 0.0);
        return r - 0.5;
    };
    std::vector<double> gap(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) gap[i] = rankOf(estimate, i) - rankOf(shortness, i);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return std::abs(gap[a]) > std::abs(gap[b]); });
    for (size_t k = 0; k < std::min<size_t>(5, order.size()); ++k) {
        const size_t i = order[k];
        std::printf(
            "  %s: estimate %.3f (rank %.0f), regular survival %.1f s, life %.1f s (rank %.0f of shortest)  %s\n",
            levels[i].name.c_str(), estimate[i], rankOf(estimate, i), survival[i], life[i], rankOf(shortness, i),
            gap[i] > 0 ? "estimated harder than it plays" : "plays harder than estimated");
        PrintRules(levels[i]);
    }
    return rising && ordered ? 0 : 1;
}

}  // namespace
}  // namespace fizzant

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int games = argc > 2 ? std::max(1, std::atoi(argv[2])) : 40;
    return fizzant::Run(levels, games);
}
