// fizzant-tool difficulty: plays games of one level with the three bot bands
// and prints how each fared, as JSON. The same seed and level give the same
// output whatever the number of threads.
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <mutex>

#include "bots/Bots.h"
#include "rules/RuleList.h"
#include "base/Files.h"
#include "rules/SaveFile.h"
#include "tools/tool.h"
#include "tools/tool_json.h"

namespace fizzant::tool {
namespace {

// `level` counts only while rulesFile is empty, and `index` only when it is set. The initial
// values are what a run without options uses.
struct DifficultyArgs {
    int32_t level = 2;
    std::string rulesFile;
    int32_t index = 0;
    int games = 200;
    int threads = 0;
    uint32_t seed = 1;
    double capSeconds = MeasureOptions{}.capSeconds;
    bool quiet = false;
};

using Json = nlohmann::ordered_json;

Json SpreadJson(const Spread& s) { return Json{{"mean", s.mean}, {"ci95", Json::array({s.low, s.high})}}; }

// Values measured with a spread carry a mean and an interval; lostShare and lifeSeconds are single
// numbers.
Json BandJson(const BandMeasure& m) {
    Json j;
    j["band"] = SkillOf(m.band).name;
    j["games"] = m.games;
    j["roundsWon"] = SpreadJson(m.roundsWon);
    j["survivalSeconds"] = SpreadJson(m.survivalSeconds);
    j["lostShare"] = m.lostShare;
    j["livesLost"] = SpreadJson(m.livesLost);
    j["lifeSeconds"] = m.lifeSeconds;
    j["score"] = SpreadJson(m.score);
    j["creaturesMet"] = SpreadJson(m.creaturesMet);
    return j;
}

// The level to measure, or nothing after reporting a bad argument.
std::optional<std::pair<LevelRules, int>> ChooseLevel(const DifficultyArgs& a) {
    RuleList list;
    int32_t selected = a.level;
    if (!a.rulesFile.empty()) {
        FileLoad result;
        std::string problem;
        const auto bytes = ReadFileBytes(a.rulesFile, result, kMaxRulesFileBytes, &problem);
        if (!bytes) {
            Fail("cannot read " + a.rulesFile + " (" + problem + ")");
            return std::nullopt;
        }
        list.Read(*bytes);
        selected = a.index;
    } else {
        list.RestoreBuiltIns();
        // A level past the built-in ones is turned into -1 so that the index check below refuses
        // it, rather than the list's own length deciding.
        if (selected >= LevelRules::BuiltInCount()) selected = -1;
    }
    if (!list.IsValidIndex(selected)) {
        // An empty file needs its own message, since the last one would read "0 to -1".
        if (a.rulesFile.empty())
            Fail("--level must be 0 to 4");
        else if (list.Count() == 0)
            Fail(a.rulesFile + " holds no levels");
        else
            Fail("--index must be 0 to " + std::to_string(list.Count() - 1));
        return std::nullopt;
    }
    LevelRules rules;
    int32_t ignored = 0;
    // Only the rules are wanted from this copy; the position returned with them is `selected`,
    // which ends up as "index" in the output.
    list.CopyForNewGame(selected, rules, ignored);
    return std::make_pair(rules, selected);
}

void Difficulty(const DifficultyArgs& a) {
    // Written as !(x > 0) because every comparison with NaN is false: "x <= 0" would let a NaN cap
    // through, while this form refuses it.
    if (!(a.capSeconds > 0.0) || a.capSeconds > 86400.0) {
        Fail("--cap must be more than 0 and at most 86400 seconds");
        return;
    }
    const auto chosen = ChooseLevel(a);
    if (!chosen) return;
    MeasureOptions options;
    options.games = a.games;
    options.threads = a.threads;
    options.seed = a.seed;
    options.capSeconds = a.capSeconds;

    // Progress on standard error, at most every half second, for long runs.
    std::mutex shown;
    // Counting from the start means a run shorter than half a second prints only its final line.
    auto last = std::chrono::steady_clock::now();
    MeasureProgressFn progress;
    // With --quiet the function stays empty and is handed to MeasureLevel that way.
    if (!a.quiet) {
        progress = [&](int done, int total) {
            // The lock keeps the test and the update of `last` together with the printed line when
            // calls come from several threads. The lambda refers to locals of this function, so it
            // must not be called after MeasureLevel returns.
            const std::lock_guard lock(shown);
            const auto now = std::chrono::steady_clock::now();
            // The last game is exempt from the limit: 200 of 200 is printed even 10 ms after the
            // previous line, while 150 of 200 would be dropped.
            if (done < total && now - last < std::chrono::milliseconds(500)) return;
            last = now;
            std::cerr << "fizzant-tool: difficulty: " << done << " of " << total << " games\n";
        };
    }
    const LevelMeasure measure = MeasureLevel(chosen->first, options, nullptr, progress);

    Json out;
    out["level"] = LevelJson(chosen->first, chosen->second);
    // LevelJson includes the score table, which has no bearing on a measurement.
    out["level"].erase("highScores");
    out["games"] = a.games;
    out["seed"] = a.seed;
    // No option sets the step, so this shows the default of MeasureOptions. The thread count is
    // left out because the output must not depend on it.
    out["stepMs"] = options.stepMs;
    out["capSeconds"] = options.capSeconds;
    Json bands = Json::array();
    for (const BandMeasure& m : measure.bands) bands.push_back(BandJson(m));
    out["bands"] = bands;
    std::cout << out.dump(2) << "\n";
}

}  // namespace

void SetUpDifficulty(CLI::App& command) {
    auto a = std::make_shared<DifficultyArgs>();
    auto* level = command.add_option("--level", a->level, "built-in level 0..4 (default 2)");
    auto* rules = command.add_option("--rules", a->rulesFile, "a RULES.SAV to take the level from");
    auto* index = command.add_option("--index", a->index, "the entry of --rules to measure (default 0)");
    command.add_option("--games", a->games, "games per band (default 200)")->check(CLI::Range(1, 100000));
    command.add_option("--threads", a->threads, "worker threads (default: every core)")->check(CLI::Range(0, 1024));
    command.add_option("--seed", a->seed, "seed of the run; each game's seed follows from it (default 1)");
    command.add_option("--cap", a->capSeconds, "seconds of play after which a game ends unlost (default 120)");
    command.add_flag("--quiet", a->quiet, "no progress on standard error");
    // Together these two rules keep --index and --level apart: --index requires --rules, and
    // --rules rules out --level.
    index->needs(rules);
    rules->excludes(level);
    command.callback([a] { Difficulty(*a); });
}

}  // namespace fizzant::tool
