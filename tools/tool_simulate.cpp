// fizzant-tool simulate: plays the game headless, step by step, as the game
// screen drives the session, and prints the outcome as JSON.
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include <sys/stat.h>

#include "base/CodePage.h"
#include "base/Files.h"
#include "base/Random.h"
#include "engine/GameSession.h"
#include "engine/Simulation.h"
#include "engine/StateChanges.h"
#include "engine/Summaries.h"
#include "engine/GameSave.h"
#include "replay/Recording.h"
#include "rules/RuleList.h"
#include "rules/SaveFile.h"
#include "tools/tool.h"
#include "tools/tool_json.h"
#include "tools/tool_simulate.h"

namespace fizzant::tool {
namespace {

// Turns one command line into a headless run and prints its outcome. SetUpSimulate binds the
// options to a shared SimulateArgs, and its callback passes them to Simulate. Simulate picks one
// input source, opens the trace, attaches a manual clock, a sound recorder and, on request, a game
// recorder to the session, and lets StartGame fill it. RunSimulation then plays; the high-score
// offer, replay, save and JSON summary follow in that order. The attachments must precede
// StartGame, which already starts the game. A failure reported through Fail ends the run, so no
// summary follows it.
struct SimulateArgs {
    int32_t level = 2;
    std::string rulesFile;
    // Read only together with rulesFile; a built-in level is chosen by `level` instead.
    int32_t index = 0;
    std::string loadFile;
    std::string saveFile;
    // Seeds the shared generator and, altered, the random bot, so one number covers both.
    uint32_t seed = 1;
    uint32_t dtMs = 30;
    std::string aim;
    bool primary = false;
    bool secondary = false;
    std::string bot;
    std::string inputFile;
    std::string traceFile;
    int64_t steps = 1000;
    bool rounds = false;
    bool finish = false;
    std::string player = "Unknown";
    std::string recordFile;
};

using Json = nlohmann::ordered_json;

// "X,Y" in board units.
std::optional<StepInput> ParseAim(const std::string& text) {
    std::istringstream in(text);
    StepInput input;
    char comma = 0;
    std::string rest;
    // The last test rejects leftovers: "3,4" passes, "3;4" fails on the separator and "3,4 5"
    // fails because `rest` takes the 5. Blanks around the numbers are skipped and do no harm.
    if (!(in >> input.aimX >> comma >> input.aimY) || comma != ',' || (in >> rest)) return std::nullopt;
    return input;
}

// One line of --trace after each step.
constexpr std::string_view kTraceKeys[] = {
    "step",    "state",      "round",      "lives",     "crownsCollected", "poppedCount", "droppedCount", "arrivals",
    "bubbles", "pushEnergy", "slowEnergy", "spinAngle", "arrivalClock",    "movers",      "sounds",
};
constexpr std::string_view kTraceMoverKeys[] = {"x", "y", "state"};

// The outcome printed at the end of the run.
constexpr std::string_view kSummaryKeys[] = {
    "steps",           "state",       "round",        "roundsWon",     "lives",          "totalScore",   "roundScore",
    "crownsCollected", "poppedCount", "droppedCount", "friendsPopped", "enemiesDropped", "arrivals",     "pushEnergy",
    "slowEnergy",      "letterMarks", "owedPlain",    "owedWild",      "owedDoom",       "respawnQueue", "reverseTime",
    "bubbles",         "movers",      "sounds",       "highScores",
};
constexpr std::string_view kSummaryMoverKeys[] = {"x", "y", "state", "content", "creature"};

// The step number and its sounds are not read from the session, so they go in as extra values
// beside the key lists, which name them too.
Json TraceLine(const GameSession& s, int64_t step, std::span<const int> sounds) {
    return SessionJson(s, {kTraceKeys, kTraceMoverKeys},
                       {{"step", step}, {"sounds", Json(std::vector<int>(sounds.begin(), sounds.end()))}});
}

// Takes the step count and rounds won from the run's result, and the sounds from the recorder, as
// the session is not asked for them.
Json SummaryJson(const GameSession& s, const SimulationResult& run, const SoundRecorder& sounds) {
    return SessionJson(s, {kSummaryKeys, kSummaryMoverKeys},
                       {{"steps", run.steps}, {"roundsWon", run.roundsWon}, {"sounds", Json(sounds.Sounds())}});
}

// The game to play: a new one from the chosen level, or the saved one.
// False after reporting a bad argument.
bool StartGame(const SimulateArgs& a, GameSession& s) {
    // A saved game takes precedence: level, rulesFile and index are not looked at on this path.
    if (!a.loadFile.empty()) {
        std::string error;
        if (!LoadGameForSimulation(a.loadFile, s, error)) {
            Fail(error);
            return false;
        }
        // Seeding comes after the load and before the slots are picked, so whatever is drawn from
        // the shared generator from here on follows from --seed.
        SeedSharedRandom(a.seed);
        // The file does not carry this round's letter slots: pick them afresh.
        s.rules.PickLetterSlots(s.letterMarks);
        return true;
    }
    RuleList list;
    // An index into `list` on both paths: the built-in level, or the entry of the rules file.
    int32_t selected = a.level;
    if (!a.rulesFile.empty()) {
        FileLoad result;
        std::string problem;
        const auto bytes = ReadFileBytes(a.rulesFile, result, kMaxRulesFileBytes, &problem);
        if (!bytes) {
            Fail("cannot read " + a.rulesFile + " (" + problem + ")");
            return false;
        }
        list.Read(*bytes);
        selected = a.index;
    } else {
        list.RestoreBuiltIns();
        // A number at or past the built-in count becomes -1, so the one validity check below turns
        // it down along with negative levels.
        if (selected >= LevelRules::BuiltInCount()) selected = -1;
    }
    // Also catches a rules file that yielded no levels. That case needs its own message, since
    // Count() - 1 would make the range "0 to -1"; with three levels it reads "0 to 2".
    if (!list.IsValidIndex(selected)) {
        if (a.rulesFile.empty())
            Fail("--level must be 0 to 4");
        else if (list.Count() == 0)
            Fail(a.rulesFile + " holds no levels");
        else
            Fail("--index must be 0 to " + std::to_string(list.Count() - 1));
        return false;
    }
    // As the main window starts a game: the level copied in, then the seed, then NewGame.
    list.CopyForNewGame(selected, s.rules, s.ruleIndex);
    SeedSharedRandom(a.seed);
    s.NewGame();
    return true;
}

// The largest --input script: millions of steps.
constexpr uint64_t kMaxScriptBytes = 64ull << 20;

// Why the trace may not go to this name: anything but a regular file or a
// new name (a FIFO would wait for a reader, a link would be written through).
std::string TraceRefusal(const std::string& file) {
    // lstat looks at the name itself; stat would follow a link and report its target, and the link
    // test below would never match.
    struct stat info {};
    // An empty result means go ahead. A failing lstat counts as a new name; if the cause is
    // something else, such as a missing folder, opening the file reports it.
    if (::lstat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
    if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
    if (S_ISFIFO(info.st_mode)) return "it is a FIFO";
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    return "it is not a regular file";
}

void Simulate(const SimulateArgs& a) {
    // The input of every step.
    std::unique_ptr<InputSource> input;
    if (!a.bot.empty()) {
        if (a.bot != "random") {
            Fail("--bot must be \"random\"");
            return;
        }
        // The XOR gives the bot a seed different from the game's: --seed 1 becomes 0x5EEDB06. The
        // same --seed still repeats the same bot.
        input = std::make_unique<RandomPlayer>(a.seed ^ 0x5EEDB07u);
    } else if (!a.inputFile.empty()) {
        // As a save file: looked at before it is opened (a FIFO would wait
        // for a writer), and never read past a script's largest size.
        FileLoad result;
        std::string error;
        const auto bytes = ReadFileBytes(a.inputFile, result, kMaxScriptBytes, &error);
        if (!bytes) {
            Fail("cannot read " + a.inputFile + ": " + error);
            return;
        }
        std::istringstream file(std::string(bytes->begin(), bytes->end()));
        // The whole script is parsed before the trace is opened, so a bad script leaves an
        // existing trace file untouched.
        auto script = ScriptedInput::Parse(file, &error);
        if (!script) {
            Fail(a.inputFile + ": " + error);
            return;
        }
        input = std::make_unique<ScriptedInput>(std::move(*script));
    } else {
        // With neither bot nor script, one fixed input serves every step. Without --aim it keeps
        // the default aim of StepInput.
        StepInput fixed;
        if (!a.aim.empty()) {
            const auto aim = ParseAim(a.aim);
            if (!aim) {
                Fail("--aim must be X,Y");
                return;
            }
            fixed = *aim;
        }
        // The buttons are set after the aim because `fixed = *aim` replaces the whole input,
        // buttons included.
        fixed.primary = a.primary;
        fixed.secondary = a.secondary;
        input = std::make_unique<FixedInput>(fixed);
    }

    std::ofstream trace;
    if (!a.traceFile.empty()) {
        if (const std::string refusal = TraceRefusal(a.traceFile); !refusal.empty()) {
            Fail("cannot write " + a.traceFile + ": " + refusal);
            return;
        }
        // An existing trace is emptied here, before StartGame has checked the level or save.
        trace.open(a.traceFile, std::ios::trunc);
        if (!trace) {
            Fail("cannot write " + a.traceFile);
            return;
        }
    }

    GameSession session;
    ManualClock clock(0);
    SoundRecorder sounds;
    session.SetClock(&clock);
    session.SetEvents(sounds);
    // The recording watches from the start: the new game, or the saved one as read.
    GameRecorder recorder;
    recorder.SetProgramVersion(FIZZANT_VERSION);
    recorder.SetPlayerName(Utf8ToWindows1252(a.player));
    if (!a.recordFile.empty()) session.SetObserver(&recorder);
    if (!StartGame(a, session)) return;
    // A loaded game does not pass through NewGame, so the recorder is started by hand. It wants
    // both the filled session and the file's raw bytes, hence the place after StartGame and the
    // second read.
    if (!a.recordFile.empty() && !a.loadFile.empty()) {
        FileLoad load;
        const auto bytes = ReadFileBytes(a.loadFile, load, kMaxGameFileBytes);
        if (bytes) recorder.BeginFromSave(session, *bytes);
    }

    SimulationOptions options;
    // Game time comes from this value and not from the host's clock: the default 1000 steps of 30
    // ms make 30 seconds of play, however fast they run.
    options.dtMs = a.dtMs;
    options.maxSteps = a.steps;
    options.continueRounds = a.rounds;
    // Stays empty without --trace, and is passed to RunSimulation that way.
    AfterStepFn traceStep;
    if (trace.is_open()) {
        traceStep = [&](int64_t step, std::span<const int> stepSounds) {
            // dump() without an indent keeps each step on a single line, as the format needs.
            trace << TraceLine(session, step, stepSounds).dump() << "\n";
        };
    }
    const SimulationResult run = RunSimulation(session, clock, *input, sounds, options, traceStep);
    if (trace.is_open()) {
        // Stream errors stick, so one check after the flush covers every line written during the
        // run. On failure neither the replay nor the save is written.
        trace.flush();
        if (!trace) {
            Fail("cannot write " + a.traceFile);
            return;
        }
    }

    // Does nothing when the run stopped for another reason, such as reaching --steps. It comes
    // before the replay, the save and the summary, so all three are made after the score was
    // offered.
    if (a.finish && session.state == SessionState::GameOver) {
        const std::string name = Utf8ToWindows1252(a.player);
        ActionMove(session, [&](int32_t score) { return RecordHighScore(session, score, name); });
    }
    if (!a.recordFile.empty()) {
        std::vector<Replay> done = recorder.TakeFinished();
        // One replay is written at most: the last finished one, or, when none has finished, a
        // snapshot of the game still in progress.
        std::optional<Replay> replay = done.empty() ? recorder.Snapshot(session) : std::optional<Replay>(done.back());
        // Detached once the replay is in hand, before either exit below, so the session no longer
        // points to the recorder.
        session.SetObserver(nullptr);
        std::string error;
        if (!replay) {
            Fail("no step was played: nothing to record in " + a.recordFile);
            return;
        }
        if (!SaveReplayFile(a.recordFile, *replay, &error)) {
            Fail("cannot write " + a.recordFile + ": " + error);
            return;
        }
    }
    if (!a.saveFile.empty()) {
        std::string error;
        if (!SaveGameFromSimulation(a.saveFile, session, error)) {
            Fail(error);
            return;
        }
    }
    // Printed last, so a summary on standard output means the requested trace, replay and save
    // reported no error.
    std::cout << SummaryJson(session, run, sounds).dump(2) << "\n";
}

}  // namespace

void SetUpSimulate(CLI::App& command) {
    // The options write into these fields when the command line is parsed, after this function has
    // returned. The callback's copy of the pointer keeps them alive until then.
    auto a = std::make_shared<SimulateArgs>();
    auto* level = command.add_option("--level", a->level, "built-in level 0..4 (default 2)");
    auto* rules = command.add_option("--rules", a->rulesFile, "a RULES.SAV to take the level from");
    auto* index = command.add_option("--index", a->index, "the entry of --rules to play (default 0)");
    auto* load = command.add_option("--load", a->loadFile, "continue this GAME.SAV");
    command.add_option("--save", a->saveFile, "write the session as a GAME.SAV at the end");
    command.add_option("--seed", a->seed, "seed of the random generator (default 1)");
    command.add_option("--dt-ms", a->dtMs, "milliseconds the clock advances before each step (default 30)");
    auto* aim = command.add_option("--aim", a->aim, "aim point X,Y in board units (default -100,-100)");
    auto* primary = command.add_flag("--primary", a->primary, "primary button held in every step");
    auto* secondary = command.add_flag("--secondary", a->secondary, "secondary button held in every step");
    auto* bot = command.add_option("--bot", a->bot, "\"random\": a seeded random player");
    auto* input =
        command.add_option("--input", a->inputFile, "a script of one \"X Y PRIMARY SECONDARY\" line per step");
    command.add_option("--trace", a->traceFile, "one JSON line per step into this file");
    // Zero is accepted.
    command.add_option("--steps", a->steps, "steps at most (default 1000)")->check(NotNegative());
    command.add_flag("--rounds", a->rounds, "won rounds go on with the next round");
    command.add_flag("--finish", a->finish, "at game over, offer the total to the high-score table");
    command.add_option("--player", a->player, "the name for the high-score table (default \"Unknown\")");
    command.add_option("--record", a->recordFile, "write the game played as a replay file");
    // Since --index needs --rules and --load excludes --rules, --index cannot be combined with
    // --load either.
    index->needs(rules);
    rules->excludes(level);
    load->excludes(level)->excludes(rules);
    // These exclusions match the if chain in Simulate, which takes the first source it finds;
    // without them a second one would be ignored in silence.
    bot->excludes(input)->excludes(aim)->excludes(primary)->excludes(secondary);
    input->excludes(aim)->excludes(primary)->excludes(secondary);
    command.callback([a] { Simulate(*a); });
}

}  // namespace fizzant::tool
