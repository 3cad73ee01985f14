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

// Makes a new temporary folder the current directory for each test. The save files are looked up
// by bare name, so tests cannot see each other's files.
class InFreshFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/fizzant-frame-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        fs::current_path(folder_);
    }
    void TearDown() override {
        // Step out before deleting, or the process would be left in a directory that no longer
        // exists.
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    static bool Exists(const char* name) { return fs::exists(name); }

    // A round trip that only counts its visits.
    class Quit final : public ControlPanelRoundTrip {
    public:
        // False is also what a round trip returns when the player quits at the control panel.
        bool Run(MainFrame&) override { return false; }
    } quit_;

private:
    fs::path previous_;
    fs::path folder_;
};

TEST_F(InFreshFolder, AFrameNeverShownWritesOnlyRulesSav) {
    { MainFrame frame(quit_); }
    EXPECT_TRUE(Exists(kRulesFileName));
    EXPECT_FALSE(Exists(kPrefsFileName));
    EXPECT_FALSE(Exists(kGameFileName));
}

// Every field of PREFS.SAV goes through the frame unchanged: read at the
// start, the panel's share taken from the settings handed back, the rest
// kept where it lives, all written on the close path.
TEST_F(InFreshFolder, TheClosePathWritesPreferencesAndGameAndTheNextStartReadsThem) {
    Preferences stored;
    stored.windowRect = {40, 50, 840, 650};
    stored.musicPlayerOn = false;
    stored.musicFolder = "tunes";
    stored.playfieldIndex = 2;
    ASSERT_TRUE(SavePreferences(stored));
    Preferences chosen = stored;
    chosen.selectedRuleSet = 3;
    chosen.musicOn = false;
    chosen.soundOn = false;
    chosen.fullScreen = false;
    chosen.resolution = 0;
    chosen.playerName = "Anna";
    chosen.cursorVisible = false;
    chosen.backdropIndex = 5;
    {
        MainFrame frame(quit_);
        EXPECT_EQ(frame.CurrentSettings().prefs, stored);
        Settings handedBack = frame.CurrentSettings();
        Preferences& p = handedBack.prefs;
        p.selectedRuleSet = 3;
        p.musicOn = false;
        p.soundOn = false;
        p.fullScreen = false;
        p.resolution = 0;
        p.playerName = "Anna";
        p.cursorVisible = false;
        // The panel never changes these: what it hands back is not taken.
        p.windowRect = {0, 0, 1, 1};
        p.musicPlayerOn = true;
        p.musicFolder = "elsewhere";
        p.playfieldIndex = 4;
        frame.TakeSettings(handedBack);
        frame.Screen().backdropIndex = 5;  // F in the game
        frame.StartNewGame();
        frame.Session().totalScore = 1234;
        frame.Close();
        EXPECT_TRUE(frame.Closed());
        EXPECT_TRUE(Exists(kPrefsFileName));
        EXPECT_TRUE(Exists(kGameFileName));
        EXPECT_FALSE(Exists(kRulesFileName));  // only when the object goes
        frame.Close();                         // a second close does nothing
    }
    EXPECT_TRUE(Exists(kRulesFileName));

    Preferences written;
    ASSERT_EQ(LoadPreferences(written), FileLoad::Read);
    EXPECT_EQ(written, chosen);
    MainFrame again(quit_);
    EXPECT_EQ(again.CurrentSettings().prefs, chosen);
    EXPECT_EQ(again.Screen().backdropIndex, 5);
    EXPECT_EQ(again.Screen().playfieldIndex, 2);
    ASSERT_EQ(LoadGameSave(again.Session()), FileLoad::Read);
    EXPECT_EQ(again.Session().totalScore, 1234);
    EXPECT_EQ(again.Session().ruleIndex, 3);
}

TEST_F(InFreshFolder, ALostDisplayWritesWhatTheClosePathWould) {
    // Never shown (the first control panel): RULES.SAV only, as after Quit there.
    {
        MainFrame frame(quit_);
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
        Preferences windowed;
        windowed.fullScreen = false;
        ASSERT_TRUE(SavePreferences(windowed));
        MainFrame frame(quit_);
        ASSERT_TRUE(frame.Create());
        frame.StartNewGame();
        frame.Session().totalScore = 4321;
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
            MainFrame frame(quit_);
            Settings s = frame.CurrentSettings();
            s.options.musicVolume = 37;
            frame.TakeSettings(s);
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
        MainFrame frame(quit_);
        EXPECT_EQ(frame.CurrentSettings().prefs.resolution, taken) << stored;
        EXPECT_EQ(frame.Flags().resolution, taken) << stored;
    }
}

// A control panel the test plays: each visit presses what the script says,
// on the panel's own logic; the requests and the warnings are recorded.
struct ScriptedPanel {
    // One entry per visit, in order. Visits beyond the end press nothing and return the untouched
    // panel's outcome.
    std::vector<std::function<void(ControlPanelState&)>> visits;
    std::vector<ControlPanelRequest> requests;
    int warnings = 0;

    // The callbacks capture this, so the ScriptedPanel must outlive every round trip built from
    // them.
    RoundTripDialogs Dialogs() {
        RoundTripDialogs d;
        d.panel = [this](RuleList& list, const ControlPanelRequest& r) {
            // Taken before the push, so the first visit gets index 0 and requests[n] belongs to
            // visits[n].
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
    MainFrame frame(quit);
    Settings s = frame.CurrentSettings();
    s.prefs.selectedRuleSet = level;
    frame.TakeSettings(s);
    frame.StartNewGame();
    frame.Session().totalScore = 777;
    frame.Session().lives = lives;
    frame.Close();
}

TEST_F(InFreshFolder, PlayContinuesASavedGameAndQuitLaterKeepsTheFrameAsItWas) {
    SaveAGame(quit_, 0, 2);
    ScriptedPanel panel;
    panel.visits.push_back([](ControlPanelState& s) { s.Play(); });
    panel.visits.push_back([](ControlPanelState& s) {
        s.controls.prefs.soundOn = false;
        s.controls.prefs.playerName = "Changed";
        s.Quit();
    });
    FileLoad load = FileLoad::Missing;
    PanelRoundTrip trip(load, panel.Dialogs());
    MainFrame frame(trip);
    load = LoadGameSave(frame.Session());
    ASSERT_EQ(load, FileLoad::Read);
    EXPECT_TRUE(frame.OpenControlPanel());
    EXPECT_TRUE(panel.requests[0].canContinue);
    EXPECT_FALSE(frame.ControlPanelOpen());
    EXPECT_EQ(frame.Session().state, SessionState::Playing);
    EXPECT_EQ(frame.Session().totalScore, 777);  // not a new game
    EXPECT_EQ(frame.Session().lives, 2);
    EXPECT_EQ(panel.warnings, 0);

    // Esc, then Quit after changing options: nothing is taken over.
    EXPECT_FALSE(frame.OpenControlPanel());
    EXPECT_TRUE(frame.ControlPanelOpen());
    EXPECT_TRUE(frame.CurrentSettings().prefs.soundOn);
    EXPECT_EQ(frame.CurrentSettings().prefs.playerName, "Unknown");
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
        PanelRoundTrip trip(load, panel.Dialogs());
        MainFrame frame(trip);
        load = LoadGameSave(frame.Session());
        EXPECT_TRUE(frame.OpenControlPanel()) << c.what;
        EXPECT_FALSE(panel.requests[0].canContinue) << c.what;
        EXPECT_EQ(frame.CurrentSettings().prefs.selectedRuleSet, 2) << c.what;
        EXPECT_EQ(frame.Session().state, SessionState::Playing) << c.what;
        EXPECT_EQ(frame.Session().ruleIndex, 2) << c.what;
        EXPECT_EQ(frame.Session().rules.name, frame.Levels().EntryAt(2)->name) << c.what;
        EXPECT_EQ(frame.Session().totalScore, 0) << c.what;
        EXPECT_EQ(frame.Session().lives, 3) << c.what;
        // After Esc the game just started can be continued.
        frame.Session().totalScore = 55;
        EXPECT_TRUE(frame.OpenControlPanel()) << c.what;
        EXPECT_TRUE(panel.requests[1].canContinue) << c.what;
        EXPECT_EQ(frame.Session().totalScore, 55) << c.what;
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
    PanelRoundTrip trip(load, panel.Dialogs());
    MainFrame frame(trip);
    load = LoadGameSave(frame.Session());
    const std::string played = frame.Session().rules.name;

    EXPECT_TRUE(frame.OpenControlPanel());
    EXPECT_EQ(panel.warnings, 1);
    EXPECT_EQ(frame.CurrentSettings().prefs.selectedRuleSet, 3);
    EXPECT_EQ(frame.Session().rules.name, played);  // the game keeps its level
    EXPECT_EQ(frame.Session().totalScore, 777);

    EXPECT_TRUE(frame.OpenControlPanel());
    EXPECT_EQ(panel.warnings, 1);  // a new game needs no warning
    EXPECT_EQ(panel.requests[1].settings.prefs.selectedRuleSet, 3);
    EXPECT_EQ(frame.Session().rules.name, frame.Levels().EntryAt(3)->name);
    EXPECT_EQ(frame.Session().totalScore, 0);
}

TEST_F(InFreshFolder, AHighScoreEntersThePlayedLevelAndTheList) {
    MainFrame frame(quit_);
    Settings s = frame.CurrentSettings();
    s.prefs.selectedRuleSet = 1;
    s.prefs.playerName = "Bo";
    frame.TakeSettings(s);
    frame.StartNewGame();
    frame.Session().round = 4;
    EXPECT_FALSE(frame.RecordHighScore(2000));  // equal to the lowest entry
    ASSERT_TRUE(frame.RecordHighScore(30000));
    const HighScoreTable& table = frame.Session().rules.highScores;
    EXPECT_EQ(table.scores[1], 30000);
    EXPECT_EQ(table.names[1], "Bo");
    EXPECT_EQ(table.rounds[1], 4);
    EXPECT_EQ(frame.Levels().EntryAt(1)->highScores, table);
    EXPECT_NE(frame.Levels().EntryAt(0)->highScores, table);
}

// settings.json is written beside the save files only once an option
// changed, and the next start reads it.
TEST_F(InFreshFolder, TheOptionsAreKeptAcrossARestart) {
    {
        MainFrame frame(quit_);
        EXPECT_EQ(frame.CurrentSettings().options, GameOptions{});
        frame.Close();
    }
    EXPECT_FALSE(Exists(kOptionsFileName));
    {
        MainFrame frame(quit_);
        Settings s = frame.CurrentSettings();
        s.options.musicVolume = 40;
        s.options.colourMarks = true;
        s.options.fullScreen = FullScreenKind::Desktop;
        frame.TakeSettings(s);
        frame.Close();
    }
    ASSERT_TRUE(Exists(kOptionsFileName));
    MainFrame again(quit_);
    const GameOptions read = again.CurrentSettings().options;
    EXPECT_EQ(read.musicVolume, 40);
    EXPECT_TRUE(read.colourMarks);
    EXPECT_EQ(read.fullScreen, FullScreenKind::Desktop);
    // Taking effect: the board's bubbles carry their marks, and lose them.
    EXPECT_FALSE(again.Screen().ColourMarks());
    again.ApplyOptions();
    EXPECT_TRUE(again.Screen().ColourMarks());
    GameOptions tried = read;
    tried.colourMarks = false;
    again.ApplyOptions(tried);
    EXPECT_FALSE(again.Screen().ColourMarks());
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
        {FullScreenKind::Auto, true, true, true},
        {FullScreenKind::Auto, true, false, false},
        {FullScreenKind::ModeChange, true, true, false},
        {FullScreenKind::Desktop, false, true, true},
    };
    for (const Case& c : cases) {
        ScriptedPanel panel;
        panel.visits.push_back([](ControlPanelState& s) { s.Play(); });
        FileLoad load = FileLoad::Missing;
        PanelRoundTrip trip(load, panel.Dialogs());
        MainFrame frame(trip, {nullptr, {c.no800, c.no1024}});
        Settings s = frame.CurrentSettings();
        s.options.fullScreen = c.kind;
        frame.TakeSettings(s);
        EXPECT_EQ(frame.ScaledFullScreen(), c.scaled);
        ASSERT_TRUE(frame.OpenControlPanel());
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
        EXPECT_TRUE(context.missingModes.Neither());
        EXPECT_GE(context.largestWindowScale, 1);
        EXPECT_EQ(context.troubleshooting.size(), 3u);
        context.preview(chosen);
        return chosen;
    };
    d.panel = [&](RuleList& list, const ControlPanelRequest& r) {
        ControlPanelState state(list, r.settings, r.canContinue, r.modes);
        state.SetDisplayModes(r.services.options(nullptr, 1, state.controls.options));
        offered.push_back({!state.Option800Enabled(), !state.Option1024Enabled()});
        state.Play();
        return state.Outcome();
    };
    FileLoad load = FileLoad::Missing;
    PanelRoundTrip trip(load, d);
    MainFrame frame(trip, {nullptr, {true, true}});
    Settings s = frame.CurrentSettings();
    s.options.fullScreen = FullScreenKind::ModeChange;
    frame.TakeSettings(s);
    ASSERT_TRUE(frame.OpenControlPanel());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].fullScreen, FullScreenKind::ModeChange);
    EXPECT_EQ(frame.CurrentSettings().options, chosen);
    EXPECT_TRUE(frame.Screen().ColourMarks());
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_FALSE(offered[0].mode800Unavailable);
    EXPECT_FALSE(offered[0].mode1024Unavailable);
}

TEST_F(InFreshFolder, TheScreenReadsTheFramesFlags) {
    MainFrame frame(quit_);
    Settings s = frame.CurrentSettings();
    s.prefs.resolution = 0;
    frame.TakeSettings(s);
    frame.ExecuteCommand(Command::Help);
    ScreenFlags f = frame.Flags();
    EXPECT_FALSE(f.controlPanelOpen);
    EXPECT_FALSE(frame.OpenControlPanel());  // Quit: the panel counts as open still
    f = frame.Flags();
    EXPECT_FALSE(f.paused);
    EXPECT_TRUE(f.helpShown);
    EXPECT_FALSE(f.scoresShown);
    EXPECT_TRUE(f.controlPanelOpen);
    EXPECT_EQ(f.resolution, 0);
}

}  // namespace
}  // namespace fizzant
