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
        MainFrame frame(quit_);
        Settings s = frame.CurrentSettings();
        s.options.access.gameSpeed = 60;
        s.options.access.holdToggles = true;
        s.options.access.padDeadZone = 30;
        ASSERT_FALSE(s.options.access.keys.Bind(KeyAction::Boost, "Left Shift"));
        frame.TakeSettings(s);
        frame.Close();
    }
    {
        MainFrame again(quit_);
        const AccessOptions a = again.CurrentSettings().options.access;
        EXPECT_EQ(a.gameSpeed, 60);
        EXPECT_TRUE(a.holdToggles);
        EXPECT_EQ(a.padDeadZone, 30);
        EXPECT_EQ(a.keys.ActionOf("Left Shift"), KeyAction::Boost);
    }
    // One value damaged by hand: it alone takes its default.
    std::ifstream in(kOptionsFileName);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\"game_speed\": 60");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 16, "\"game_speed\": 65");
    std::ofstream(kOptionsFileName) << text;
    MainFrame damaged(quit_);
    const AccessOptions a = damaged.CurrentSettings().options.access;
    EXPECT_EQ(a.gameSpeed, 100);
    EXPECT_TRUE(a.holdToggles);
    EXPECT_EQ(a.keys.ActionOf("Left Shift"), KeyAction::Boost);
}

TEST_F(AidsInAFreshFolder, TheGameSpeedShortensTheEnginesStepsAndMarksItsHighScores) {
    ManualClock wall(20000);
    SetGameClock(&wall);
    {
        MainFrame frame(quit_);
        Settings s = frame.CurrentSettings();
        s.prefs.playerName = "Anna";
        s.options.access.gameSpeed = 50;
        frame.TakeSettings(s);
        frame.StartNewGame();
        frame.ApplyOptions();
        GameSession& session = frame.Session();
        session.Step(5.0, 10.0, false, false);
        wall.Advance(30);
        const uint32_t before = session.lastStepTime;
        session.Step(5.0, 10.0, false, false);
        EXPECT_EQ(session.lastStepTime - before, 15u);
        // Back at full speed within the game: it was played slower, so its score is marked.
        s.options.access.gameSpeed = 100;
        frame.TakeSettings(s);
        frame.ApplyOptions();
        wall.Advance(30);
        session.Step(5.0, 10.0, false, false);
        EXPECT_EQ(session.lastStepTime - before, 45u);
        session.round = 2;
        ASSERT_TRUE(frame.RecordHighScore(30000));
        EXPECT_EQ(session.highScoreSpeeds[1], 50);
        // A new game at full speed scores unmarked.
        frame.StartNewGame();
        ASSERT_TRUE(frame.RecordHighScore(25000));
        EXPECT_EQ(session.highScoreSpeeds[1], 50);
        EXPECT_EQ(session.highScoreSpeeds[2], 0);
        frame.Close();
    }
    ASSERT_TRUE(fs::exists(kSpeedMarksFileName));
    MainFrame again(quit_);
    again.StartNewGame();
    again.Update(0);
    std::vector<std::string> lines;
    BuildHighScoreLines(again.Session(), lines);
    EXPECT_NE(lines[3].find("30000(2) 50%"), std::string::npos) << lines[3];
    EXPECT_EQ(lines[4].find('%'), std::string::npos) << lines[4];
}

}  // namespace
}  // namespace fizzant
