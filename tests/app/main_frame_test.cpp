// The main window object without a window: its preferences and save files
// on the close path, the start of play until the control panel exists, and
// the high-score entry. Each test runs in a fresh folder of its own, where
// the save files live.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/MainFrame.h"
#include "engine/GameSave.h"
#include "rules/Preferences.h"

namespace fizzant {
namespace {

namespace fs = std::filesystem;

class InFreshFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        char pattern[] = "/tmp/fizzant-frame-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        fs::current_path(folder_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    static bool Exists(const char* name) { return fs::exists(name); }

    // A round trip that only counts its visits.
    class Quit final : public ControlPanelRoundTrip {
    public:
        bool Run(MainFrame&) override { return false; }
    } quit_;

private:
    fs::path previous_;
    fs::path folder_;
};

TEST_F(InFreshFolder, AFrameNeverShownWritesOnlyRulesSav) {
    { MainFrame frame(nullptr, quit_); }
    EXPECT_TRUE(Exists(kRulesFileName));
    EXPECT_FALSE(Exists(kPrefsFileName));
    EXPECT_FALSE(Exists(kGameFileName));
}

TEST_F(InFreshFolder, TheClosePathWritesPreferencesAndGameAndTheNextStartReadsThem) {
    {
        MainFrame frame(nullptr, quit_);
        frame.selectedRuleSet = 3;
        frame.musicOn = false;
        frame.soundOn = false;
        frame.fullScreen = false;
        frame.resolution = 0;
        frame.playerName = "Anna";
        frame.cursorVisible = false;
        frame.windowRect = {40, 50, 840, 650};
        frame.musicFolder = "tunes";
        frame.screen.backdropIndex = 5;
        frame.screen.playfieldIndex = 2;
        frame.StartNewGame();
        frame.session.totalScore = 1234;
        frame.Close();
        EXPECT_TRUE(frame.Closed());
        EXPECT_TRUE(Exists(kPrefsFileName));
        EXPECT_TRUE(Exists(kGameFileName));
        EXPECT_FALSE(Exists(kRulesFileName));  // only when the object goes
        frame.Close();                          // a second close does nothing
    }
    EXPECT_TRUE(Exists(kRulesFileName));

    MainFrame again(nullptr, quit_);
    EXPECT_EQ(again.selectedRuleSet, 3);
    EXPECT_FALSE(again.musicOn);
    EXPECT_FALSE(again.soundOn);
    EXPECT_FALSE(again.fullScreen);
    EXPECT_EQ(again.resolution, 0);
    EXPECT_EQ(again.playerName, "Anna");
    EXPECT_FALSE(again.cursorVisible);
    EXPECT_EQ(again.windowRect, (Rect{40, 50, 840, 650}));
    EXPECT_EQ(again.musicFolder, "tunes");
    EXPECT_EQ(again.screen.backdropIndex, 5);
    EXPECT_EQ(again.screen.playfieldIndex, 2);
    ASSERT_EQ(LoadGameSave(again.session), FileLoad::Read);
    EXPECT_EQ(again.session.totalScore, 1234);
    EXPECT_EQ(again.session.ruleIndex, 3);
}

TEST_F(InFreshFolder, ALostDisplayWritesWhatTheClosePathWould) {
    // Never shown (the first control panel): RULES.SAV only, as after Quit there.
    {
        MainFrame frame(nullptr, quit_);
        frame.SaveWithoutDisplay();
        EXPECT_TRUE(Exists(kRulesFileName));
        EXPECT_FALSE(Exists(kPrefsFileName));
        EXPECT_FALSE(Exists(kGameFileName));
        fs::remove(kRulesFileName);
    }
    EXPECT_FALSE(Exists(kRulesFileName));  // written once, not again by the destructor

    // Shown: all three, without asking the window anything.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER), 0) << SDL_GetError();
    {
        MainFrame frame(nullptr, quit_);
        frame.fullScreen = false;
        ASSERT_TRUE(frame.Create());
        frame.StartNewGame();
        frame.session.totalScore = 4321;
        frame.SaveWithoutDisplay();
        EXPECT_TRUE(Exists(kRulesFileName));
        EXPECT_TRUE(Exists(kPrefsFileName));
        EXPECT_TRUE(Exists(kGameFileName));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
    GameSession read;
    ASSERT_EQ(LoadGameSave(read), FileLoad::Read);
    EXPECT_EQ(read.totalScore, 4321);
}

TEST_F(InFreshFolder, OptionsChangedAtTheFirstControlPanelAreKeptOnEveryEnding) {
    // Quit there, and a signal there, end the round trip the same way: the
    // frame goes without a window. A lost display is the other ending.
    const std::function<void(MainFrame&)> endings[] = {
        [](MainFrame&) {},
        [](MainFrame& frame) { frame.SaveWithoutDisplay(); },
    };
    for (const auto& end : endings) {
        {
            MainFrame frame(nullptr, quit_);
            frame.options.musicVolume = 37;
            end(frame);
        }
        EXPECT_FALSE(Exists(kPrefsFileName));  // as after Quit: not the window's files
        OptionsFile file;
        EXPECT_EQ(file.Load().musicVolume, 37);
        fs::remove(kOptionsFileName);
        fs::remove(kRulesFileName);
    }
}

TEST_F(InFreshFolder, AStoredResolutionOutsideTheSizesTakesTheNearest) {
    for (const auto& [stored, taken] : {std::pair{7, 1}, std::pair{-2, 0}}) {
        Preferences prefs;
        prefs.resolution = stored;
        ASSERT_TRUE(SavePreferences(prefs));
        MainFrame frame(nullptr, quit_);
        EXPECT_EQ(frame.resolution, taken) << stored;
        EXPECT_EQ(frame.Flags().resolution, taken) << stored;
    }
}

// A control panel the test plays: each visit presses what the script says,
// on the panel's own logic; the requests and the warnings are recorded.
struct ScriptedPanel {
    std::vector<std::function<void(ControlPanelState&)>> visits;
    std::vector<ControlPanelRequest> requests;
    int warnings = 0;

    RoundTripDialogs Dialogs() {
        RoundTripDialogs d;
        d.panel = [this](RuleList& list, const ControlPanelRequest& r) {
            const size_t visit = requests.size();
            requests.push_back(r);
            ControlPanelState state(list, r.settings, r.canContinue, r.modes);
            if (visit < visits.size()) visits[visit](state);
            return state.Outcome();
        };
        d.warning = [this](SDL_Window*) { ++warnings; };
        return d;
    }
};

void SaveAGame(ControlPanelRoundTrip& quit, int32_t level, int32_t lives) {
    MainFrame frame(nullptr, quit);
    frame.selectedRuleSet = level;
    frame.StartNewGame();
    frame.session.totalScore = 777;
    frame.session.lives = lives;
    frame.Close();
}

TEST_F(InFreshFolder, PlayContinuesASavedGameAndQuitLaterKeepsTheFrameAsItWas) {
    SaveAGame(quit_, 0, 2);
    ScriptedPanel panel;
    panel.visits.push_back([](ControlPanelState& s) { s.Play(); });
    panel.visits.push_back([](ControlPanelState& s) {
        s.controls.soundOn = false;
        s.controls.playerName = "Changed";
        s.Quit();
    });
    FileLoad load = FileLoad::Missing;
    PanelRoundTrip trip(load, {}, panel.Dialogs());
    MainFrame frame(nullptr, trip);
    load = LoadGameSave(frame.session);
    ASSERT_EQ(load, FileLoad::Read);
    EXPECT_TRUE(trip.Run(frame));
    EXPECT_TRUE(panel.requests[0].canContinue);
    EXPECT_FALSE(frame.controlPanelOpen);
    EXPECT_EQ(frame.session.state, SessionState::Playing);
    EXPECT_EQ(frame.session.totalScore, 777);  // not a new game
    EXPECT_EQ(frame.session.lives, 2);
    EXPECT_EQ(panel.warnings, 0);

    // Esc, then Quit after changing options: nothing is taken over.
    EXPECT_FALSE(trip.Run(frame));
    EXPECT_TRUE(frame.controlPanelOpen);
    EXPECT_TRUE(frame.soundOn);
    EXPECT_EQ(frame.playerName, "Unknown");
}

TEST_F(InFreshFolder, PlayStartsANewGameOnTheSelectedLevelWhenNothingCanContinue) {
    struct Case {
        const char* what;
        bool lostGameSaved;
    };
    for (const Case c : {Case{"no saved game", false}, Case{"a lost game saved", true}}) {
        fs::remove(kGameFileName);
        if (c.lostGameSaved) SaveAGame(quit_, 0, 0);
        ScriptedPanel panel;
        panel.visits.push_back([](ControlPanelState& s) {
            s.Select(2);
            s.Play();
        });
        panel.visits.push_back([](ControlPanelState& s) { s.Continue(); });
        FileLoad load = FileLoad::Missing;
        PanelRoundTrip trip(load, {}, panel.Dialogs());
        MainFrame frame(nullptr, trip);
        load = LoadGameSave(frame.session);
        EXPECT_TRUE(trip.Run(frame)) << c.what;
        EXPECT_FALSE(panel.requests[0].canContinue) << c.what;
        EXPECT_EQ(frame.selectedRuleSet, 2) << c.what;
        EXPECT_EQ(frame.session.state, SessionState::Playing) << c.what;
        EXPECT_EQ(frame.session.ruleIndex, 2) << c.what;
        EXPECT_EQ(frame.session.rules.name, frame.ruleList.EntryAt(2)->name) << c.what;
        EXPECT_EQ(frame.session.totalScore, 0) << c.what;
        EXPECT_EQ(frame.session.lives, 3) << c.what;
        // After Esc the game just started can be continued.
        frame.session.totalScore = 55;
        EXPECT_TRUE(trip.Run(frame)) << c.what;
        EXPECT_TRUE(panel.requests[1].canContinue) << c.what;
        EXPECT_EQ(frame.session.totalScore, 55) << c.what;
    }
}

TEST_F(InFreshFolder, AnotherLevelWarnsOnContinueAndAppliesOnNewGame) {
    SaveAGame(quit_, 0, 2);
    ScriptedPanel panel;
    panel.visits.push_back([](ControlPanelState& s) {
        s.Select(3);
        s.Continue();
    });
    panel.visits.push_back([](ControlPanelState& s) { s.NewGame(); });
    FileLoad load = FileLoad::Missing;
    PanelRoundTrip trip(load, {}, panel.Dialogs());
    MainFrame frame(nullptr, trip);
    load = LoadGameSave(frame.session);
    const std::string played = frame.session.rules.name;

    EXPECT_TRUE(trip.Run(frame));
    EXPECT_EQ(panel.warnings, 1);
    EXPECT_EQ(frame.selectedRuleSet, 3);
    EXPECT_EQ(frame.session.rules.name, played);  // the game keeps its level
    EXPECT_EQ(frame.session.totalScore, 777);

    EXPECT_TRUE(trip.Run(frame));
    EXPECT_EQ(panel.warnings, 1);  // a new game needs no warning
    EXPECT_EQ(panel.requests[1].settings.selectedRuleSet, 3);
    EXPECT_EQ(frame.session.rules.name, frame.ruleList.EntryAt(3)->name);
    EXPECT_EQ(frame.session.totalScore, 0);
}

TEST_F(InFreshFolder, AHighScoreEntersThePlayedLevelAndTheList) {
    MainFrame frame(nullptr, quit_);
    frame.selectedRuleSet = 1;
    frame.playerName = "Bo";
    frame.StartNewGame();
    frame.session.round = 4;
    EXPECT_FALSE(frame.RecordHighScore(2000));  // equal to the lowest entry
    ASSERT_TRUE(frame.RecordHighScore(30000));
    const HighScoreTable& table = frame.session.rules.highScores;
    EXPECT_EQ(table.scores[1], 30000);
    EXPECT_EQ(table.names[1], "Bo");
    EXPECT_EQ(table.rounds[1], 4);
    EXPECT_EQ(frame.ruleList.EntryAt(1)->highScores, table);
    EXPECT_NE(frame.ruleList.EntryAt(0)->highScores, table);
}

// settings.json is written beside the save files only once an option
// changed, and the next start reads it.
TEST_F(InFreshFolder, TheOptionsAreKeptAcrossARestart) {
    {
        MainFrame frame(nullptr, quit_);
        EXPECT_EQ(frame.options, GameOptions{});
        frame.Close();
    }
    EXPECT_FALSE(Exists(kOptionsFileName));
    {
        MainFrame frame(nullptr, quit_);
        frame.options.musicVolume = 40;
        frame.options.colourMarks = true;
        frame.options.fullScreen = FullScreenKind::Desktop;
        frame.Close();
    }
    ASSERT_TRUE(Exists(kOptionsFileName));
    MainFrame again(nullptr, quit_);
    EXPECT_EQ(again.options.musicVolume, 40);
    EXPECT_TRUE(again.options.colourMarks);
    EXPECT_EQ(again.options.fullScreen, FullScreenKind::Desktop);
    // Taking effect: the board's bubbles carry their marks, and lose them.
    EXPECT_FALSE(again.screen.ColourMarks());
    again.ApplyOptions();
    EXPECT_TRUE(again.screen.ColourMarks());
    GameOptions tried = again.options;
    tried.colourMarks = false;
    again.ApplyOptions(tried);
    EXPECT_FALSE(again.screen.ColourMarks());
}

// Full screen on the desktop's own mode lets the panel offer both
// resolutions, whatever the display offers; the mode switch keeps the
// display's refusals.
TEST_F(InFreshFolder, TheFullScreenKindDecidesWhatThePanelOffers) {
    struct Case {
        FullScreenKind kind;
        bool no800, no1024;
        bool scaled;
    };
    const Case cases[] = {
        {FullScreenKind::Auto, true, true, true},         {FullScreenKind::Auto, true, false, false},
        {FullScreenKind::ModeChange, true, true, false},  {FullScreenKind::Desktop, false, true, true},
    };
    for (const Case& c : cases) {
        ScriptedPanel panel;
        panel.visits.push_back([](ControlPanelState& s) { s.Play(); });
        FileLoad load = FileLoad::Missing;
        const DisplayModes refused{c.no800, c.no1024};
        PanelRoundTrip trip(load, refused, panel.Dialogs());
        MainFrame frame(nullptr, trip);
        frame.options.fullScreen = c.kind;
        frame.mode800Unavailable = c.no800;
        frame.mode1024Unavailable = c.no1024;
        EXPECT_EQ(frame.ScaledFullScreen(), c.scaled);
        ASSERT_TRUE(trip.Run(frame));
        const DisplayModes offered = panel.requests[0].modes;
        EXPECT_EQ(offered.mode800Unavailable, c.scaled ? false : c.no800);
        EXPECT_EQ(offered.mode1024Unavailable, c.scaled ? false : c.no1024);
    }
}

// Special Options from the panel: the dialog is opened with the frame's
// options and the display's facts, what it tries out takes effect, what it
// gives back is the frame's, and the panel learns the modes it may offer.
TEST_F(InFreshFolder, TheOptionsDialogFromThePanel) {
    GameOptions chosen;
    chosen.fullScreen = FullScreenKind::Desktop;
    chosen.colourMarks = true;
    std::vector<GameOptions> opened;
    std::vector<DisplayModes> offered;
    RoundTripDialogs d;
    d.options = [&](SDL_Window*, const GameOptions& in, const OptionsContext& context) {
        opened.push_back(in);
        EXPECT_TRUE(context.mode800Unavailable);
        EXPECT_TRUE(context.mode1024Unavailable);
        EXPECT_GE(context.largestWindowScale, 1);
        EXPECT_EQ(context.troubleshooting.size(), 3u);
        context.preview(chosen);
        return chosen;
    };
    d.panel = [&](RuleList& list, const ControlPanelRequest& r) {
        ControlPanelState state(list, r.settings, r.canContinue, r.modes);
        state.SetDisplayModes(r.services.options(nullptr, 1));
        offered.push_back({!state.Option800Enabled(), !state.Option1024Enabled()});
        state.Play();
        return state.Outcome();
    };
    FileLoad load = FileLoad::Missing;
    PanelRoundTrip trip(load, {true, true}, d);
    MainFrame frame(nullptr, trip);
    frame.options.fullScreen = FullScreenKind::ModeChange;
    frame.mode800Unavailable = true;
    frame.mode1024Unavailable = true;
    ASSERT_TRUE(trip.Run(frame));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].fullScreen, FullScreenKind::ModeChange);
    EXPECT_EQ(frame.options, chosen);
    EXPECT_TRUE(frame.screen.ColourMarks());
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_FALSE(offered[0].mode800Unavailable);
    EXPECT_FALSE(offered[0].mode1024Unavailable);
}

TEST_F(InFreshFolder, TheScreenReadsTheFramesFlags) {
    MainFrame frame(nullptr, quit_);
    frame.overlays.helpShown = true;
    frame.controlPanelOpen = true;
    frame.resolution = 0;
    const ScreenFlags f = frame.Flags();
    EXPECT_FALSE(f.paused);
    EXPECT_TRUE(f.helpShown);
    EXPECT_FALSE(f.scoresShown);
    EXPECT_TRUE(f.controlPanelOpen);
    EXPECT_EQ(f.resolution, 0);
}

}  // namespace
}  // namespace fizzant
