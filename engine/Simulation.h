#pragma once
// A headless run of the game: the session stepped on a settable clock with
// scripted, fixed or random input, followed after every step by the moves the
// game screen makes (RoundWon with Sound::RoundWon, GameOver with EndGame). The same
// seed, level, inputs and step length give the same run, bit for bit.
//
// The headless tool and the soak tests drive the game through this.
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Random.h"
#include "engine/SessionEvents.h"

namespace fizzant {

class GameSession;

// The input of one step: the aim point in board units and the two buttons.
struct StepInput {
    double aimX = -100.0;  // the default aim is out of every reach
    double aimY = -100.0;
    bool primary = false;
    bool secondary = false;
    bool operator==(const StepInput&) const = default;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual StepInput Next(const GameSession& session) = 0;  // the input of the next step
};

// The same input in every step.
class FixedInput final : public InputSource {
public:
    explicit FixedInput(StepInput input = {}) : input_(input) {}
    StepInput Next(const GameSession&) override { return input_; }

private:
    StepInput input_;
};

// A script of one line per step, "X Y PRIMARY SECONDARY" (two numbers in
// board units, then 0 or 1 twice); blank lines and lines starting with '#'
// are skipped. After the last line the last line holds; an empty script
// gives the default input.
class ScriptedInput final : public InputSource {
public:
    // Empty, with `error` naming the line, when a line does not read.
    static std::optional<ScriptedInput> Parse(std::istream& in, std::string* error = nullptr);
    StepInput Next(const GameSession&) override;
    size_t Lines() const { return inputs_.size(); }

private:
    std::vector<StepInput> inputs_;
    size_t next_ = 0;
};

// A random player with a generator of its own, so the game's draws stay those
// of the seed. It drifts toward points it picks now and then, half of them
// near a moving bubble, holds the boost in spells and asks for slow motion
// now and then.
class RandomPlayer final : public InputSource {
public:
    explicit RandomPlayer(uint32_t seed);
    StepInput Next(const GameSession& session) override;

private:
    Random random_;
    StepInput input_;
    double targetX_ = 10.0;  // where the aim drifts to
    double targetY_ = 10.0;
    int hold_ = 0;  // steps until the next target
};

// The session's events in a headless run: every sound requested, in order.
class SoundRecorder final : public SessionEvents {
public:
    void PlaySound(int id) override { sounds_.push_back(id); }
    void StartCursorFade() override {}  // a headless run has no cursor

    const std::vector<int>& Sounds() const { return sounds_; }
    size_t Mark() const { return sounds_.size(); }  // for the sounds of one step
    std::span<const int> Since(size_t mark) const { return std::span(sounds_).subspan(mark); }

private:
    std::vector<int> sounds_;
};

struct SimulationOptions {
    uint32_t dtMs = 30;           // the clock advances by this before every step
    int64_t maxSteps = 1000;      // steps at most
    bool continueRounds = false;  // a won round goes on at once with NextRound
};

struct SimulationResult {
    int64_t steps = 0;      // steps run
    int32_t roundsWon = 0;  // rounds won during the run
};

// Called after every step and the state changes that follow it, before any
// NextRound: the step number (from 1) and the sounds requested in it.
using AfterStepFn = std::function<void(int64_t step, std::span<const int> sounds)>;

// Steps the session while it is Playing, up to maxSteps; the run ends at the
// first other state, except that with continueRounds a won round (also one
// won before the run) goes on with NextRound. Connects the session to `clock`
// and `sounds` first.
SimulationResult RunSimulation(GameSession& session, ManualClock& clock, InputSource& input, SoundRecorder& sounds,
                               const SimulationOptions& options, const AfterStepFn& afterStep = {});

// The number of board cells holding a bubble.
int32_t CountBoardBubbles(const GameSession& session);

}  // namespace fizzant
