// The headless run: input scripts, the step loop with the state changes and
// the promise that the same seed and inputs give the same game.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "base/Random.h"
#include "engine/GameSession.h"
#include "engine/Simulation.h"

namespace fizzant {
namespace {

// Each line holds two numbers and two 0-or-1 flags, which become the four fields of a StepInput in
// that order. The text mixes in a blank line, comments with and without indentation and one CRLF
// ending, so the parser has to pass over all of these.
TEST(Simulation, InputScripts) {
    std::istringstream text("# aim, then the buttons\n\n1.5 2 0 1\r\n  # indented comment\n-3 4.25 1 0\n");
    auto script = ScriptedInput::Parse(text);
    ASSERT_TRUE(script);
    GameSession s;
    EXPECT_EQ(script->Next(s), (StepInput{1.5, 2.0, false, true}));
    EXPECT_EQ(script->Next(s), (StepInput{-3.0, 4.25, true, false}));
    // After the last line the last line holds.
    EXPECT_EQ(script->Next(s), (StepInput{-3.0, 4.25, true, false}));
    EXPECT_EQ(script->Next(s), (StepInput{-3.0, 4.25, true, false}));

    // Text without any input line is still a valid script, and it gives the default StepInput.
    std::istringstream empty("# nothing\n");
    auto none = ScriptedInput::Parse(empty);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Next(s), StepInput{});

    // In turn: a field missing, a flag other than 0 or 1, a word for a number, a fifth field, and
    // a comma as separator.
    for (const char* bad : {"1 2 0\n", "1 2 0 2\n", "x 2 0 1\n", "1 2 0 1 9\n", "1,2 0 1\n"}) {
        std::istringstream in(std::string("0 0 0 0\n") + bad);
        std::string error;
        EXPECT_FALSE(ScriptedInput::Parse(in, &error)) << bad;
        EXPECT_EQ(error.rfind("line 2", 0), 0u) << error;
    }
}

// Each run has its own session, clock and sounds, kept after the run for comparison. The shared
// random generator is the one thing runs have in common, which is why Play seeds it.
struct HeadlessRun {
    GameSession session;
    ManualClock clock;
    SoundRecorder sounds;
    SimulationResult result;
};

// The level must be set and the shared generator seeded before NewGame, so that the game starts
// from known rules and a known point in the random sequence. The player gets the same seed for its
// own choices.
void Play(HeadlessRun& run, int32_t level, uint32_t seed, int64_t steps, bool rounds = true) {
    run.session.rules.SetBuiltIn(level);
    SeedSharedRandom(seed);
    run.session.NewGame();
    RandomPlayer player(seed);
    SimulationOptions options;
    options.maxSteps = steps;
    options.continueRounds = rounds;
    run.result = RunSimulation(run.session, run.clock, player, run.sounds, options);
}

TEST(Simulation, TheSameSeedGivesTheSameGame) {
    HeadlessRun a, b, c;
    Play(a, 3, 12, 3000);
    // Draws made before the game starts do not matter.
    for (int i = 0; i < 50; ++i) SharedRandom().Next();
    Play(b, 3, 12, 3000);
    Play(c, 3, 13, 3000);
    EXPECT_EQ(a.result.steps, b.result.steps);
    EXPECT_EQ(a.sounds.Sounds(), b.sounds.Sounds());
    EXPECT_EQ(std::memcmp(a.session.board.data(), b.session.board.data(), sizeof a.session.board), 0);
    // The sizes must agree before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(a.session.movers.size(), b.session.movers.size());
    for (size_t i = 0; i < a.session.movers.size(); ++i) {
        EXPECT_EQ(std::memcmp(&a.session.movers[i], &b.session.movers[i], sizeof(MovingBubble)), 0) << i;
    }
    EXPECT_EQ(a.session.pushEnergy, b.session.pushEnergy);
    // 3000 steps of 30 ms make 90000 ms, so this also fails if the run stops early.
    EXPECT_EQ(a.clock.Milliseconds(), 3000u * 30);
    // Something happened, and another seed plays another game.
    EXPECT_FALSE(a.sounds.Sounds().empty());
    EXPECT_NE(std::memcmp(a.session.board.data(), c.session.board.data(), sizeof a.session.board), 0);
}

TEST(Simulation, WonRoundsGoOnOnlyWhenAsked) {
    for (const bool rounds : {false, true}) {
        SCOPED_TRACE(rounds);
        GameSession s;
        SeedSharedRandom(3);
        s.NewGame();
        s.crownsCollected = 3;  // won in the first step
        ManualClock clock;
        SoundRecorder sounds;
        FixedInput input;
        std::vector<SessionState> seen;
        std::vector<std::vector<int>> stepSounds;
        SimulationOptions options;
        options.maxSteps = 5;
        options.continueRounds = rounds;
        const SimulationResult r =
            RunSimulation(s, clock, input, sounds, options, [&](int64_t, std::span<const int> heard) {
                // The span only views the sounds of this step, so they are copied to outlive the
                // callback.
                seen.push_back(s.state);
                stepSounds.emplace_back(heard.begin(), heard.end());
            });
        EXPECT_EQ(r.roundsWon, 1);
        // The callback sees the won round before it goes on.
        EXPECT_EQ(seen.front(), SessionState::RoundWon);
        EXPECT_EQ(stepSounds.front(), std::vector<int>{217});
        // Without continueRounds the run stops after the winning step, still in round 1. With it,
        // the remaining four steps are played in round 2.
        EXPECT_EQ(r.steps, rounds ? 5 : 1);
        EXPECT_EQ(s.round, rounds ? 2 : 1);
        EXPECT_EQ(s.state, rounds ? SessionState::Playing : SessionState::RoundWon);
    }
    // A session already won goes on first, or the run ends at once.
    for (const bool rounds : {false, true}) {
        GameSession s;
        SeedSharedRandom(3);
        s.NewGame();
        // The state is set by hand, so no step of this run wins the round: roundsWon stays 0 even
        // where the session moves on to round 2.
        s.state = SessionState::RoundWon;
        ManualClock clock;
        SoundRecorder sounds;
        FixedInput input;
        SimulationOptions options;
        options.maxSteps = 2;
        options.continueRounds = rounds;
        const SimulationResult r = RunSimulation(s, clock, input, sounds, options);
        EXPECT_EQ(r.steps, rounds ? 2 : 0);
        EXPECT_EQ(r.roundsWon, 0);
        EXPECT_EQ(s.round, rounds ? 2 : 1);
    }
}

TEST(Simulation, ALostGameEndsTheRun) {
    GameSession s;
    SeedSharedRandom(3);
    s.NewGame();
    s.lives = 0;
    s.poppedCount = 2;
    ManualClock clock;
    SoundRecorder sounds;
    FixedInput input;
    SimulationOptions options;
    // Going on applies to won rounds only. A lost game ends the run after one step even with this
    // set, and the total then takes the 40 points for the two popped bubbles.
    options.continueRounds = true;
    const SimulationResult r = RunSimulation(s, clock, input, sounds, options);
    EXPECT_EQ(r.steps, 1);
    EXPECT_EQ(s.state, SessionState::GameOver);
    EXPECT_EQ(s.totalScore, 40);
}

}  // namespace
}  // namespace fizzant
