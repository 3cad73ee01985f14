// The replays folder keeps the last games and the table entries' replays,
// bounded, and touches no file it did not write.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "replay/ReplayFolder.h"
#include "tests/replay/fixtures/recorded_games.h"

namespace fizzant {
namespace {

namespace fs = std::filesystem;

class ReplayFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("replay_folder_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        GameSession s;
        GameRecorder recorder;
        recorder.SetPlayerName("Anna");
        game_ = testing::PlayRecordedGame({.level = 4, .seed = 5, .maxSteps = 30000}, s, recorder);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void Touch(const fs::path& p) { std::ofstream(p) << "mine"; }

    fs::path dir_;
    Replay game_;
};

TEST_F(ReplayFolderTest, KeepsTheLastGamesAndNothingElseIsTouched) {
    const fs::path folder = dir_ / "replays";
    fs::create_directories(folder);
    // The player's own files, some with names like ours.
    const fs::path others[] = {folder / "notes.txt", folder / "game-1.fzr", folder / "game-00001x.fzr",
                               folder / "score-xyz.fzr", folder / "notes.txt.abc123"};
    for (const fs::path& p : others) Touch(p);
    fs::create_symlink(folder / "notes.txt", folder / "game-000000.fzr");

    ReplayFolder replays(folder);
    for (size_t i = 0; i < kMaxRecentGames + 3; ++i) ASSERT_TRUE(replays.KeepGame(game_));
    const std::vector<fs::path> games = replays.RecentGames();
    ASSERT_EQ(games.size(), kMaxRecentGames);
    EXPECT_EQ(games.front().filename(), "game-000004.fzr");
    EXPECT_EQ(games.back().filename(), "game-000023.fzr");
    for (const fs::path& p : others) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::is_symlink(folder / "game-000000.fzr"));

    // What a write cut short leaves goes; the player's files stay.
    Touch(folder / "game-000023.fzr.Ab12Cd");
    Touch(folder / "checked.txt.zz99yy");
    const std::vector<std::string> removed = replays.RemoveStaleTemporaries();
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_FALSE(fs::exists(folder / "checked.txt.zz99yy"));
    for (const fs::path& p : others) EXPECT_TRUE(fs::exists(p)) << p;
    Replay back;
    std::string problem;
    EXPECT_TRUE(LoadReplayFile(games.back().string(), back, problem)) << problem;
}

TEST_F(ReplayFolderTest, AnEntryKeepsItsReplayWhileATableHoldsIt) {
    ReplayFolder replays(dir_ / "replays");
    HighScoreTable table;
    table.scores = {0, 0, 0, 0, 0};
    const int at = table.Insert(game_.finalScore, "Anna", game_.finalRound);
    ASSERT_EQ(at, 0);
    const ScoreEntry entry{"Insane", table.scores[at], "Anna", table.rounds[at]};
    ASSERT_TRUE(replays.KeepScore(game_, entry));
    ASSERT_TRUE(replays.ScoreReplay(entry));
    EXPECT_TRUE(replays.Checked(entry));

    // Kept, but not checked: a replay that does not end as recorded, and
    // one that is not the entry's game.
    Replay altered = game_;
    altered.digest ^= 1;
    const ScoreEntry second{"Insane", table.scores[1], table.names[1], table.rounds[1]};
    ASSERT_TRUE(replays.KeepScore(altered, second));
    EXPECT_FALSE(replays.Checked(second));
    const ScoreEntry elsewhere{"Insane", game_.finalScore + 1, "Anna", game_.finalRound};
    ASSERT_TRUE(replays.KeepScore(game_, elsewhere));
    EXPECT_FALSE(replays.Checked(elsewhere));

    // Still in the table: kept. Pushed out by five better games: removed.
    replays.Prune({{"Insane", table}});
    EXPECT_TRUE(replays.ScoreReplay(entry));
    for (int i = 0; i < 5; ++i) table.Insert(1000000 + i, "Bea", 9);
    replays.Prune({{"Insane", table}});
    EXPECT_FALSE(replays.ScoreReplay(entry));
    EXPECT_FALSE(replays.Checked(entry));
    // The same entry in another level's table is another entry.
    EXPECT_NE(ScoreIdentity(entry), ScoreIdentity({"Hard", entry.score, entry.playerName, entry.round}));

    EXPECT_FALSE(replays.ScoreReplay(elsewhere));

    // A new run of the game reads what was checked.
    ASSERT_TRUE(replays.KeepScore(game_, entry));
    ReplayFolder later(dir_ / "replays");
    EXPECT_TRUE(later.Checked(entry));
}

}  // namespace
}  // namespace fizzant
