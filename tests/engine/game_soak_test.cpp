// The whole game played headless by the random player on every built-in
// level, rounds going on and lost games started anew as the action key does,
// with the session's soundness and the game's bookkeeping checked after every
// step. FIZZANT_SOAK_MINUTES sets the simulated minutes per level (the CTest
// entry labelled "long" plays ten).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "engine/GameSession.h"
#include "engine/Simulation.h"
#include "engine/StateChanges.h"
#include "engine/Summaries.h"
#include "rules/RuleList.h"
#include "tests/engine/fixtures/soundness.h"

namespace fizzant {
namespace {

// RunSimulation steps one fresh session per level and calls back after each step, where the
// soundness check looks at the session first and GameBookkeeping second. The bookkeeping carries
// an expected total and round from step to step, and only the first fault found is kept as text. A
// lost game hands control back to the outer loop, where ActionMove must return the session to
// Playing before the checkers are started again. The length comes from SoakMinutes, which falls
// back to one minute when the variable is unset, not a number, zero or negative.
double SoakMinutes() {
    const char* text = std::getenv("FIZZANT_SOAK_MINUTES");
    const double minutes = text ? std::atof(text) : 0.0;
    return minutes > 0.0 ? minutes : 1.0;
}

// Accepts the odd codes from -19 up to -7. The bit test also holds for negative numbers, where a
// remainder would be -1: -7 passes and -8 does not.
bool IsReturningEnemy(int32_t code) { return code >= -19 && code <= -7 && (code & 1) != 0; }

// What must hold of the game after every step and the state changes.
class GameBookkeeping {
public:
    explicit GameBookkeeping(const GameSession& s) { Start(s); }

    // A new game, or a new round already counted.
    void Start(const GameSession& s) {
        // The total is taken as it stands, so this must run before the current round's points have
        // been added to it.
        expectedTotal_ = s.totalScore;
        round_ = s.round;
    }

    std::string Check(const GameSession& s, std::span<const int> sounds) {
        static const std::set<int> kSounds{217, 219, 220, 224, 225, 277, 278, 279, 280,
                                           281, 282, 283, 284, 285, 286, 287, 288, 289};
        std::ostringstream fault;
        if (s.state != SessionState::Playing && s.state != SessionState::RoundWon && s.state != SessionState::GameOver)
            fault << "state " << static_cast<int>(s.state) << "; ";
        if (s.state == SessionState::Playing && s.lives < 1) fault << "playing with " << s.lives << " lives; ";
        if (s.lives < 0) fault << s.lives << " lives; ";
        // Five marks, each a dash or a star. A full row of stars counts as a fault too, so it must
        // already be gone when the step that completed it is checked.
        if (s.letterMarks.size() != 5 || s.letterMarks.find_first_not_of("-*") != std::string::npos ||
            s.letterMarks == "*****")
            fault << "letters \"" << s.letterMarks << "\"; ";
        if (s.crownsCollected < 0 || s.crownsCollected > 3) fault << s.crownsCollected << " crowns; ";
        if (s.owedPlain < 0 || s.owedWild < 0 || s.owedDoom < 0) fault << "owed bubbles below 0; ";
        // Written as a negated range so that a NaN energy fails as well; testing for below 0 or
        // above 1 would let it pass.
        if (!(s.pushEnergy >= 0.0 && s.pushEnergy <= 1.0 && s.slowEnergy >= 0.0 && s.slowEnergy <= 1.0))
            fault << "energies " << s.pushEnergy << ", " << s.slowEnergy << "; ";
        for (const int32_t code : s.respawnQueue)
            if (!IsReturningEnemy(code)) fault << "creature " << code << " queued to return; ";
        for (const int id : sounds)
            if (!kSounds.count(id)) fault << "sound " << id << "; ";
        // A round's points join the total once: with its bonus when won, without when lost.
        if (s.round != round_) fault << "round " << s.round << " after " << round_ << "; ";
        // With 500 expected and a round worth 120 without its bonus, a lost game must show 620,
        // while a game still going or just won must still show 500.
        const int32_t expected =
            s.state == SessionState::GameOver ? expectedTotal_ + s.RoundScore(false) : expectedTotal_;
        if (s.totalScore != expected) fault << "total " << s.totalScore << ", expected " << expected << "; ";
        // The expectation moves ahead to the next round here, so a won round may be checked only
        // once. A second check still in RoundWon would report the old round number as a fault.
        if (s.state == SessionState::RoundWon) {
            expectedTotal_ = s.totalScore + s.RoundScore(true);
            round_ = s.round + 1;
        }
        if (s.state != SessionState::Playing) CheckPanel(s, fault);
        return fault.str();
    }

private:
    // Both ended states must yield a panel, and no line of it may be longer than kPanelWidth
    // characters.
    static void CheckPanel(const GameSession& s, std::ostream& fault) {
        std::vector<std::string> lines;
        if (!BuildPanelLines(s, lines)) fault << "no panel in state " << static_cast<int>(s.state) << "; ";
        for (const std::string& line : lines)
            if (line.size() > static_cast<size_t>(kPanelWidth)) fault << "panel line \"" << line << "\"; ";
    }

    int32_t expectedTotal_ = 0;
    int32_t round_ = 1;
};

TEST(GameSoak, RandomPlayerOnEveryBuiltInLevel) {
    // A minute is 60000 ms at 30 ms a step, so one minute gives 2000 steps and ten give 20000.
    const int64_t stepsPerLevel = static_cast<int64_t>(SoakMinutes() * 60000.0 / 30.0);
    RuleList list;
    list.RestoreBuiltIns();
    for (int32_t level = 0; level < LevelRules::BuiltInCount(); ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        GameSession s;
        ASSERT_TRUE(list.CopyForNewGame(level, s.rules, s.ruleIndex));
        // Seeded before NewGame, so that whatever the new game draws repeats from run to run. The
        // player has a seed of its own.
        SeedSharedRandom(100 + level);
        s.NewGame();
        ManualClock clock;
        SoundRecorder sounds;
        RandomPlayer player(200 + level);
        GameBookkeeping books(s);
        SoundnessCheck soundness;
        int32_t lastRound = s.round;
        SimulationOptions options;
        options.continueRounds = true;

        std::string fault;
        int64_t played = 0;
        int games = 1;
        int roundsWon = 0;
        while (played < stepsPerLevel && fault.empty()) {
            options.maxSteps = stepsPerLevel - played;
            const SimulationResult run =
                RunSimulation(s, clock, player, sounds, options, [&](int64_t step, std::span<const int> heard) {
                    // A fault does not end the run under way: its remaining steps go by unchecked,
                    // and the outer loop stops once RunSimulation returns.
                    if (!fault.empty()) return;
                    // Each round and each game counts afresh.
                    if (s.round != lastRound) soundness.Reset();
                    lastRound = s.round;
                    const testing::AssertionResult sound = soundness(s);
                    std::string found = sound ? std::string() : sound.message();
                    // Called even when the soundness check has failed, so that one report holds
                    // the findings of both.
                    found += books.Check(s, heard);
                    // The count of earlier runs is added because played grows only after a run
                    // returns, which makes the step number count from the start of the level.
                    if (!found.empty()) fault = "step " + std::to_string(played + step) + ": " + found;
                });
            played += run.steps;
            roundsWon += run.roundsWon;
            if (s.state != SessionState::GameOver) continue;
            // The action key on the game-over summary, then on the table if it was entered.
            const ActionOutcome outcome =
                ActionMove(s, [&](int32_t score) { return RecordHighScore(s, score, "Soak", &list, level); });
            if (outcome == ActionOutcome::ShowingScores) {
                std::vector<std::string> lines;
                EXPECT_TRUE(BuildPanelLines(s, lines));
                // The score was recorded through the session with the list passed along, so both
                // copies of the table must agree.
                EXPECT_EQ(list.EntryAt(level)->highScores, s.rules.highScores);
                EXPECT_EQ(ActionMove(s, {}), ActionOutcome::NewGame);
            }
            // Stops the whole test if the game did not start anew, since the checkers below take
            // their starting values from a game in play.
            ASSERT_EQ(s.state, SessionState::Playing);
            books.Start(s);
            soundness.Reset();
            lastRound = s.round;
            ++games;
        }
        EXPECT_EQ(fault, "");
        EXPECT_EQ(played, stepsPerLevel);
        // The run played: bubbles arrived, docked and popped.
        EXPECT_GT(std::count(sounds.Sounds().begin(), sounds.Sounds().end(), 225), 0) << "nothing popped";
        std::printf("level %d: %lld steps, %d games, %d rounds won, %zu sounds\n", level,
                    static_cast<long long>(played), games, roundsWon, sounds.Sounds().size());
    }
}

}  // namespace
}  // namespace fizzant
