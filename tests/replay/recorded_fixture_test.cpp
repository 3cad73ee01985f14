// A game recorded once and kept in the tree: it must play back to its
// recorded end on every build and processor the engine promises the same
// game on. A change to the rules of play changes the game: raise
// kEngineVersion and record the fixture again with
//   FIZZANT_RECORD_FIXTURES=1 replay_tests --gtest_filter=RecordedFixture.*
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/EngineVersion.h"
#include "replay/Recording.h"
#include "tests/replay/fixtures/recorded_games.h"

namespace fizzant {
namespace {

const std::string kFixture = std::string(FIZZANT_SOURCE_DIR) + "/tests/replay/fixtures/hard_game_over.fzr";

TEST(RecordedFixture, PlaysBackToItsRecordedEnd) {
    if (std::getenv("FIZZANT_RECORD_FIXTURES") != nullptr) {
        GameSession s;
        GameRecorder recorder({{40, 34}, {32, 28}});
        recorder.SetPlayerName("Fixture");
        recorder.SetProgramVersion("fixture");
        const Replay r =
            testing::PlayRecordedGame({.level = 3, .seed = 2027, .maxSteps = 40000, .outsideDraws = true}, s, recorder);
        ASSERT_TRUE(SaveReplayFile(kFixture, r));
    }
    // The engine's results are the same on every processor and compiler, so
    // a game recorded on one plays back to its digest on every other.
    Replay r;
    std::string problem;
    ASSERT_TRUE(LoadReplayFile(kFixture, r, problem)) << problem;
    ASSERT_EQ(r.engineVersion, kEngineVersion) << "the engine changed: record the fixture again (see above)";
    EXPECT_EQ(r.end, ReplayEnd::GameOver);
    const ReplayCheck check = CheckReplay(r);
    EXPECT_EQ(check.steps, r.steps);
    EXPECT_TRUE(check.scoreMatches) << check.score << " for " << r.finalScore;
    EXPECT_TRUE(check.digestMatches) << "the recorded game plays differently here";
}

}  // namespace
}  // namespace fizzant
