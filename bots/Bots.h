#pragma once
// Fizzant's bots: players that play a level the way people do, so that a
// level's difficulty can be measured instead of only estimated.
//
// The promise:
// - A bot sees only what a player sees on the screen: the packed board (each
//   cell's bubble and creature), the moving bubbles where they are and what
//   they hold, the two energies, slow motion and the reversed pointer. It
//   never reads the random generator, the arrival clock, owed bubbles or
//   anything else the screen does not show.
// - It acts only through a player's inputs, in the form the game screen hands
//   them to GameSession::Step after sampling the mouse: the pointer's aim in
//   board units, the primary button (boost) and the secondary one (slow
//   motion). It is an InputSource, so RunSimulation drives it exactly as it
//   drives a script or the random player.
// - Its hand is human: it reacts to what it saw a reaction time ago, moves
//   the pointer no faster than a top speed, and each movement lands off its
//   goal by an error that grows with the distance moved.
// - The three bands (novice, regular, expert) differ only in the numbers of
//   BotSkill: the hand's and how far ahead the bot plans.
// - Deterministic: a bot's own noise comes from a generator seeded with its
//   seed and uses only + - * / and sqrt, so the same seed, level and step
//   length give the same game wherever the engine gives the same game.
// - Measuring plays games on worker threads, each game with its own session,
//   clock and random generator (ThreadRandomScope), each game's seed derived
//   from the run's seed and the game's index; the results are gathered in
//   game order, so they do not depend on the number of threads or on their
//   scheduling. A measurement can be cancelled at any time; it then returns
//   within one step of every running game, with every worker joined.
//
// - The level dialog measures in the background (BackgroundMeasure) and
//   keeps what it measured in a small cache file beside the save files
//   (MeasureCache): at most kMeasureCacheEntries levels, written atomically;
//   a damaged or oversized file is ignored and written afresh.
//
// Costs: a bot decides in a few microseconds per step (bench/bench_bots.cpp
// sets it beside the engine's step); a game is capped at a bounded simulated
// time (MeasureOptions::capSeconds), so a measurement's cost is bounded too.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Simulation.h"
#include "engine/Vec2.h"
#include "rules/LevelRules.h"
#include "base/Random.h"

namespace fizzant {

class GameSession;

//-----------------------------------------------------------------------------
// Skill bands
//-----------------------------------------------------------------------------

enum class BotBand : int { Novice = 0, Regular = 1, Expert = 2 };
inline constexpr int kBotBandCount = 3;

struct BotSkill {
    const char* name;        // "novice", "regular", "expert"
    double reactionMs;       // what the hand acts on was seen this long ago
    double aimErrorBase;     // board units: spread of a movement's end even when it is short
    double aimErrorPerUnit;  // added spread per board unit moved (a Fitts-like speed-accuracy trade)
    double topSpeed;         // board units per second the pointer can move at most
    double predictionGain;   // 0..1: how much of a bubble's motion over the reaction time is anticipated
    int planDepth;           // 0: colour next to colour; 1: group sizes and pops; 2: also drops, crowns, creatures
    int bubblesWeighed;      // floating bubbles weighed together when choosing which one to steer
    double boostReserve;     // push energy kept back: no boost below it
    double slowCrowd;        // floating bubbles at once that make it ask for slow motion (0: never)
    int dangerRows;          // packed bubbles this many rows above the lost-life rows make it ask for slow motion
};

// The bands' numbers and their reasons. A mouse on a board 20 bubbles across
// (640 to 800 pixels) moves 1 board unit per 32 to 40 pixels.
inline constexpr BotSkill kBotSkills[kBotBandCount] = {
    // Novice: a slow simple reaction with a choice on top (~300 ms), hesitant
    // hand (~15 units/s, under 600 px/s), endpoint spread ~8 % of the distance
    // moved; steers the bubble nearest the board to a cell beside its colour;
    // never asks for slow motion unless the field is nearly down, boosts
    // whenever it can.
    {"novice", 300.0, 0.25, 0.08, 15.0, 0.0, 0, 1, 0.05, 0.0, 2},
    // Regular: the usual ~250 ms of a practised player, ~25 units/s (about
    // 900 px/s), ~5 % spread; sees group sizes, so it aims for pops; weighs
    // two bubbles; uses slow motion when three float at once or the field is
    // low.
    {"regular", 250.0, 0.15, 0.05, 25.0, 0.15, 1, 2, 0.2, 3.0, 4},
    // Expert: ~200 ms, the fast end of human choice reactions; ~40 units/s
    // (a flick of about 1400 px/s); ~3 % spread; counts what a pop drops,
    // digs for the crowns, avoids freeing enemies; weighs three bubbles; keeps
    // boost energy for long pushes and slows the game down early.
    {"expert", 200.0, 0.08, 0.03, 40.0, 0.3, 2, 3, 0.3, 2.0, 6},
};

const BotSkill& SkillOf(BotBand band);

//-----------------------------------------------------------------------------
// The bot
//-----------------------------------------------------------------------------

// One bot playing one game. Next() is called once per step with the session
// as the screen shows it before the step, and returns that step's input.
class Bot final : public InputSource {
public:
    // stepMs: the length of every step the bot will be asked for (the clock's).
    Bot(const BotSkill& skill, uint32_t seed, uint32_t stepMs = 30);
    StepInput Next(const GameSession& session) override;

    Vec2 Pointer() const { return pointer_; }  // where the hand is now, board units

private:
    struct Target {
        bool valid = false;
        int32_t content = 0;  // the bubble's content, to know it again
        Vec2 lastSeen;        // where it was seen last
        Vec2 goal;            // the centre of the cell it should dock into
    };

    void Perceive(const GameSession& s);        // records what is on the screen now
    void Plan(const GameSession& s);            // picks the bubble to steer and its cell
    double Gaussian();                          // mean 0, spread 1, arithmetic only
    Vec2 HandGoal(const GameSession& s) const;  // where the hand wants to be now

    BotSkill skill_;
    Random random_;
    uint32_t stepMs_;
    int64_t nowMs_ = 0;       // bot's time since the game started
    int64_t nextPlanMs_ = 0;  // when the bot next looks at the whole field again
    int64_t planSeenMs_ = 0;  // the moment the current plan's field was seen
    Target target_;
    Target pending_;            // a plan seen but not yet acted on (the reaction time)
    int64_t pendingAtMs_ = -1;  // when the pending plan reaches the hand

    // What the eye saw of the steered bubble, step by step (for the reaction delay).
    static constexpr int kSeenSteps = 32;
    Vec2 seen_[kSeenSteps];
    int seenCount_ = 0;
    int seenNext_ = 0;

    Vec2 pointer_{10.0, 14.0};   // the hand, board units
    Vec2 moveEnd_{10.0, 14.0};   // where the current movement will end
    Vec2 moveGoal_{10.0, 14.0};  // the goal the current movement was aimed at
    bool boost_ = false;
    bool slowPress_ = false;
    bool wantSlow_ = false;  // the last look over the field asked for slow motion
    int64_t lastSlowMs_ = -100000;
};

//-----------------------------------------------------------------------------
// Playing and measuring
//-----------------------------------------------------------------------------

struct MeasureOptions {
    int games = 200;  // games per band
    int threads = 0;  // 0: every core
    uint32_t seed = 1;
    uint32_t stepMs = 30;       // the step length, as the game's tick
    double capSeconds = 200.0;  // a game ends after this much play even if it is not lost
    bool lowPriority = false;   // the workers yield to every other thread of the machine
};

struct BotGameResult {
    int32_t roundsWon = 0;
    double survivalSeconds = 0.0;  // play until the game was lost, or the cap
    bool lost = false;             // the game was lost within the cap
    int32_t score = 0;             // the total, with the round in progress (no bonus)
    int32_t creaturesMet = 0;      // freed creatures that landed (friends, letters, crowns, enemies)
    int32_t livesLost = 0;         // the last one included
};

// One game of the level by one band. `cancel`, when given, ends it early
// (the result then covers the play so far).
BotGameResult PlayBotGame(const LevelRules& level, BotBand band, uint32_t gameSeed, const MeasureOptions& options,
                          const std::atomic<bool>* cancel = nullptr);

// The seed of game `index` of band `band` in a run seeded with `seed`.
uint32_t BotGameSeed(uint32_t seed, BotBand band, int index);

struct Spread {
    double mean = 0.0;
    double low = 0.0;  // the 95 % interval of the mean (normal approximation)
    double high = 0.0;
};

struct BandMeasure {
    BotBand band = BotBand::Regular;
    int games = 0;
    Spread roundsWon;
    Spread survivalSeconds;
    Spread score;
    Spread creaturesMet;
    Spread livesLost;
    double lostShare = 0.0;  // games lost within the cap
    // How long a life lasts: all the seconds played over all the lives lost
    // (the estimate that counts games cut off by the cap fairly). With no
    // life lost at all, the seconds played: a lower bound.
    double lifeSeconds = 0.0;
};

// A band found level `a` harder than level `b` (or, for two bands on one
// level, band `a` fared worse than `b`): it won clearly fewer rounds (the
// intervals apart), or else its lives lasted less long.
bool FaredWorse(const BandMeasure& a, const BandMeasure& b);

struct LevelMeasure {
    bool complete = false;  // false: cancelled before the end
    BandMeasure bands[kBotBandCount];
};

// Called now and then from the workers with the games done so far and the
// total (games x bands); may be called from any worker thread.
using MeasureProgressFn = std::function<void(int done, int total)>;

// Every band's games of the level on options.threads threads.
LevelMeasure MeasureLevel(const LevelRules& level, const MeasureOptions& options,
                          const std::atomic<bool>* cancel = nullptr, const MeasureProgressFn& progress = {});

// The mean and its 95 % interval of the values, in their order.
Spread SpreadOf(const std::vector<double>& values);

// Spearman's rank correlation of two equally long series (ties share ranks).
double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

//-----------------------------------------------------------------------------
// Measuring in the background
//-----------------------------------------------------------------------------

// One measurement on threads of its own, for a window that must not wait: it
// starts at construction, Poll() tells how far it is, and destruction (or
// Cancel) stops every game at once and joins every thread.
class BackgroundMeasure {
public:
    BackgroundMeasure(const LevelRules& level, const MeasureOptions& options);
    ~BackgroundMeasure();
    BackgroundMeasure(const BackgroundMeasure&) = delete;
    BackgroundMeasure& operator=(const BackgroundMeasure&) = delete;

    struct Status {
        int done = 0;                        // games finished
        int total = 0;                       // games x bands
        std::optional<LevelMeasure> result;  // once every game is done
    };
    Status Poll() const;
    void Cancel();  // returns when no thread of this measurement runs any more

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

//-----------------------------------------------------------------------------
// The cache of measured levels
//-----------------------------------------------------------------------------

inline constexpr const char* kMeasureCacheFileName = "MEASURED.DAT";
inline constexpr int kMeasureCacheEntries = 64;  // levels kept; the least recently stored go first

// What a level's rules and the measuring options make of a key: equal rules
// (the name and high scores aside) measured alike give equal keys.
uint64_t MeasureKey(const LevelRules& level, const MeasureOptions& options);

class MeasureCache {
public:
    // The largest file the cache can write; a bigger one is not read.
    static uint64_t MaxFileBytes();

    // Reads the file; one that is missing, damaged or too large leaves the
    // cache empty (and is written afresh by the next Store).
    void Load(const std::filesystem::path& file);
    // Writes the cache through a temporary file and a rename.
    bool Save(const std::filesystem::path& file, std::string* error = nullptr) const;

    std::optional<LevelMeasure> Find(uint64_t key) const;
    void Put(uint64_t key, const LevelMeasure& measure);  // most recent first, at most kMeasureCacheEntries
    size_t Size() const { return entries_.size(); }

    // The file's bytes, and reading them back: false for anything damaged.
    std::vector<uint8_t> Encode() const;
    bool Decode(const std::vector<uint8_t>& bytes);

private:
    struct Entry {
        uint64_t key;
        LevelMeasure measure;
    };
    std::vector<Entry> entries_;  // most recent first
};

}  // namespace fizzant
