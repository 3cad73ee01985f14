// Watching a replay plays the recorded game on a session of its own: the
// game it was opened over, its table and the shared generator stay as they
// were, whatever the speed, and the watch ends where the recording did.
#include <gtest/gtest.h>

#include "app/ReplayWatch.h"
#include "engine/GameSave.h"
#include "screen/HeadlessHost.h"
#include "tests/replay/fixtures/recorded_games.h"

namespace fizzant {
namespace {

class CountingSink final : public SoundSink {
public:
    void PlaySound(int) override { ++sounds; }
    int sounds = 0;
};

TEST(ReplayWatch, PlaysTheRecordedGameAndLeavesTheGameAlone) {
    GameSession recorded;
    GameRecorder recorder;
    const Replay replay = testing::PlayRecordedGame({.level = 4, .seed = 3, .maxSteps = 30000}, recorded, recorder);
    ASSERT_EQ(replay.end, ReplayEnd::GameOver);

    // The game the player left for the high scores.
    GameSession game;
    game.rules.SetBuiltIn(2);
    SharedRandom().Seed(99);
    game.NewGame();
    const std::vector<uint8_t> gameBefore = WriteGameSave(game);
    HeadlessHost view(game);
    view.clientSize = {1024, 768};
    view.flags.resolution = 1;
    const uint32_t randomBefore = SharedRandom().State();

    CountingSink sink;
    ReplayWatch watch(replay, view, &sink);
    ASSERT_EQ(watch.Refusal(), "");
    watch.Screen().Resize(1024, 768);
    const struct {
        int speed;
        int ticks;
    } phases[] = {{1, 200}, {2, 200}, {4, 100000}};
    for (const auto& p : phases) {
        watch.SetSpeed(p.speed);
        for (int i = 0; i < p.ticks && !watch.AtEnd(); ++i) watch.Tick();
    }
    EXPECT_TRUE(watch.AtEnd());
    EXPECT_EQ(watch.Screen().session.totalScore, replay.finalScore);
    EXPECT_EQ(watch.Screen().session.state, SessionState::GameOver);
    EXPECT_GT(sink.sounds, 0);  // the game's sounds, as played
    EXPECT_EQ(watch.Screen().topBoxLabel, "END");

    EXPECT_EQ(WriteGameSave(game), gameBefore);
    EXPECT_EQ(SharedRandom().State(), randomBefore);
}

TEST(ReplayWatch, PausedItMovesOnlyAStepAtATime) {
    GameSession recorded;
    GameRecorder recorder;
    const Replay replay = testing::PlayRecordedGame({.level = 2, .seed = 4, .maxSteps = 400}, recorded, recorder);
    GameSession game;
    HeadlessHost view(game);
    ReplayWatch watch(replay, view, nullptr);
    watch.Screen().Resize(1024, 768);
    watch.TogglePause();
    for (int i = 0; i < 10; ++i) watch.Tick();
    const std::vector<uint8_t> paused = WriteGameSave(watch.Screen().session);
    for (int i = 0; i < 10; ++i) watch.Tick();
    EXPECT_EQ(WriteGameSave(watch.Screen().session), paused);
    watch.StepOnce();
    EXPECT_NE(WriteGameSave(watch.Screen().session), paused);
    EXPECT_TRUE(watch.Paused());
}

TEST(ReplayWatch, AnotherEnginesReplayIsRefused) {
    GameSession recorded;
    GameRecorder recorder;
    Replay replay = testing::PlayRecordedGame({.level = 2, .seed = 5, .maxSteps = 100}, recorded, recorder);
    replay.engineVersion += 1;
    GameSession game;
    HeadlessHost view(game);
    ReplayWatch watch(replay, view, nullptr);
    EXPECT_NE(watch.Refusal().find("another version of the game"), std::string::npos) << watch.Refusal();
}

}  // namespace
}  // namespace fizzant
