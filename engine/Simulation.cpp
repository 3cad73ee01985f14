// The headless run: inputs, the step loop and the state changes after each step.
#include "engine/Simulation.h"

#include <algorithm>
#include <sstream>

#include "engine/GameSession.h"
#include "engine/StateChanges.h"

namespace fizzant {

std::optional<ScriptedInput> ScriptedInput::Parse(std::istream& in, std::string* error) {
    ScriptedInput script;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // getline leaves the carriage return of a CRLF file in place, and the blank test below
        // skips only spaces and tabs. Without this an empty line "\r" would be taken for input and
        // refused.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        StepInput input;
        int primary = -1;
        int secondary = -1;
        std::string rest;
        // The buttons are read as ints so that a 2 is refused, and the try for a fifth field must
        // fail: "3 4 1 0" passes, "3 4 1 0 5" and "3 4 1" do not.
        const bool ok = static_cast<bool>(fields >> input.aimX >> input.aimY >> primary >> secondary) &&
                        !(fields >> rest) && (primary == 0 || primary == 1) && (secondary == 0 || secondary == 1);
        if (!ok) {
            if (error) *error = "line " + std::to_string(lineNumber) + " is not \"X Y PRIMARY SECONDARY\"";
            return std::nullopt;
        }
        input.primary = primary == 1;
        input.secondary = secondary == 1;
        script.inputs_.push_back(input);
    }
    return script;
}

StepInput ScriptedInput::Next(const GameSession&) {
    if (inputs_.empty()) return {};
    // next_ stops at the script's length and the index is held to the last entry: with three lines
    // the calls give entries 0, 1, 2, 2 and so on. The empty case must return first, since size()
    // - 1 would wrap around.
    const StepInput input = inputs_[std::min(next_, inputs_.size() - 1)];
    if (next_ < inputs_.size()) ++next_;
    return input;
}

RandomPlayer::RandomPlayer(uint32_t seed) {
    random_.Seed(seed);
    // The aim starts on the target instead of at StepInput's far-off default, so the drift begins
    // on the board side.
    input_.aimX = targetX_;
    input_.aimY = targetY_;
}

StepInput RandomPlayer::Next(const GameSession& s) {
    const double width = s.rules.boardColumns;
    const double height = s.rules.boardRows * 0.8660254038;
    // The test sees the value before the decrement, so a hold of 10 keeps its target for 11 steps,
    // the one that picks it included. Starting at 0, the first call picks at once.
    if (hold_-- <= 0) {
        hold_ = 10 + random_.Modulo(30);
        if (!s.movers.empty() && random_.Modulo(2) == 0) {
            // Close to some moving bubble, to push it about.
            const Vec2 p = s.movers[random_.Modulo(static_cast<int>(std::min<size_t>(s.movers.size(), 32767)))].pos;
            targetX_ = p.x + 3.0 * (random_.Fraction() - 0.5);
            targetY_ = p.y + 3.0 * (random_.Fraction() - 0.5);
        } else {
            targetX_ = width * random_.Fraction();
            targetY_ = height * random_.Fraction();
        }
        if (random_.Modulo(4) == 0) input_.primary = !input_.primary;
    }
    // The pointer drifts a fifth of the way to its target each step.
    input_.aimX += (targetX_ - input_.aimX) * 0.2;
    input_.aimY += (targetY_ - input_.aimY) * 0.2;
    input_.secondary = random_.Modulo(200) == 0;
    return input_;
}

SimulationResult RunSimulation(GameSession& s, ManualClock& clock, InputSource& input, SoundRecorder& sounds,
                               const SimulationOptions& options, const AfterStepFn& afterStep) {
    s.SetClock(&clock);
    s.SetEvents(sounds);
    SimulationResult result;
    // A session that is already won would otherwise never enter the loop. This earlier win is not
    // counted in roundsWon.
    if (options.continueRounds && s.state == SessionState::RoundWon) s.NextRound();
    while (result.steps < options.maxSteps && s.state == SessionState::Playing) {
        clock.Advance(options.dtMs);
        const StepInput in = input.Next(s);
        // Taken before Step, so that the callback's sounds cover both the step and the win sound
        // AfterStep may add. The span looks into the recorder's vector: a callback that keeps the
        // sounds must copy them, as the next one recorded may move the storage.
        const size_t mark = sounds.Mark();
        s.Step(in.aimX, in.aimY, in.primary, in.secondary);
        ++result.steps;
        if (AfterStep(s, sounds) == StepOutcome::RoundWon) ++result.roundsWon;
        if (afterStep) afterStep(result.steps, sounds.Since(mark));
        // Comes after the callback, which therefore still sees the won round's state.
        if (options.continueRounds && s.state == SessionState::RoundWon) s.NextRound();
    }
    return result;
}

int32_t CountBoardBubbles(const GameSession& s) {
    int32_t n = 0;
    // The first cell is counted before NextCell moves on, hence the do loop.
    CellCoord c{1, 1};
    do {
        if (s.CellAt(c).HasBubble()) ++n;
    } while (s.NextCell(c));
    return n;
}

}  // namespace fizzant
