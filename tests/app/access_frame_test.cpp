// The aids in the main window: kept across a restart with a damaged value
// taking its default, the game's speed reaching the engine's steps, and a
// high score made below full speed marked and read back at the next start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/MainFrame.h"
#include "engine/Summaries.h"

namespace fizzant {
namespace {

namespace fs = std::filesystem;

class AidsInAFreshFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        char pattern[] = "/tmp/fizzant-aids-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        fs::current_path(folder_);
    }
    void TearDown() override {
        SetGameClock(nullptr);
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    class Quit final : public ControlPanelRoundTrip {
    public:
        bool Run(MainFrame&) override { return false; }
    } quit_;

private:
    fs::path previous_;
    fs::path folder_;
};

TEST_F(AidsInAFreshFolder, TheAidsAreKeptAcrossARestartAndADamagedOneTakesItsDefault) {
    {
        MainFrame frame(nullptr, quit_);
        frame.options.access.gameSpeed = 60;
        frame.options.access.holdToggles = true;
        frame.options.access.padDeadZone = 30;
        ASSERT_FALSE(frame.options.access.keys.Bind(KeyAction::Boost, "Left Shift"));
        frame.Close();
    }
    {
        MainFrame again(nullptr, quit_);
        EXPECT_EQ(again.options.access.gameSpeed, 60);
        EXPECT_TRUE(again.options.access.holdToggles);
        EXPECT_EQ(again.options.access.padDeadZone, 30);
        EXPECT_EQ(again.options.access.keys.ActionOf("Left Shift"), KeyAction::Boost);
    }
    // One value damaged by hand: it alone takes its default.
    std::ifstream in(kOptionsFileName);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\"game_speed\": 60");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 16, "\"game_speed\": 65");
    std::ofstream(kOptionsFileName) << text;
    MainFrame damaged(nullptr, quit_);
    EXPECT_EQ(damaged.options.access.gameSpeed, 100);
    EXPECT_TRUE(damaged.options.access.holdToggles);
    EXPECT_EQ(damaged.options.access.keys.ActionOf("Left Shift"), KeyAction::Boost);
}

TEST_F(AidsInAFreshFolder, TheGameSpeedShortensTheEnginesStepsAndMarksItsHighScores) {
    ManualClock wall(20000);
    SetGameClock(&wall);
    {
        MainFrame frame(nullptr, quit_);
        frame.playerName = "Anna";
        frame.StartNewGame();
        frame.options.access.gameSpeed = 50;
        frame.ApplyOptions();
        frame.session.Step(5.0, 10.0, false, false);
        wall.Advance(30);
        const uint32_t before = frame.session.lastStepTime;
        frame.session.Step(5.0, 10.0, false, false);
        EXPECT_EQ(frame.session.lastStepTime - before, 15u);
        // Back at full speed within the game: it was played slower, so its score is marked.
        frame.options.access.gameSpeed = 100;
        frame.ApplyOptions();
        wall.Advance(30);
        frame.session.Step(5.0, 10.0, false, false);
        EXPECT_EQ(frame.session.lastStepTime - before, 45u);
        frame.session.round = 2;
        ASSERT_TRUE(frame.RecordHighScore(30000));
        EXPECT_EQ(frame.session.highScoreSpeeds[1], 50);
        // A new game at full speed scores unmarked.
        frame.StartNewGame();
        ASSERT_TRUE(frame.RecordHighScore(25000));
        EXPECT_EQ(frame.session.highScoreSpeeds[1], 50);
        EXPECT_EQ(frame.session.highScoreSpeeds[2], 0);
        frame.Close();
    }
    ASSERT_TRUE(fs::exists(kSpeedMarksFileName));
    MainFrame again(nullptr, quit_);
    again.StartNewGame();
    again.Update(0);
    std::vector<std::string> lines;
    BuildHighScoreLines(again.session, lines);
    EXPECT_NE(lines[3].find("30000(2) 50%"), std::string::npos) << lines[3];
    EXPECT_EQ(lines[4].find('%'), std::string::npos) << lines[4];
}

}  // namespace
}  // namespace fizzant
