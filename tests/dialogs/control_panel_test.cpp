// The control panel's logic and the round trip's decisions, without a window.
#include <gtest/gtest.h>

#include "dialogs/ControlPanel.h"

namespace fizzant {
namespace {

// The five built-in levels and two of the player's own.
RuleList ListWithPlayerLevels() {
    RuleList list;
    list.RestoreBuiltIns();
    LevelRules mine;
    mine.SetBuiltIn(2);
    mine.name = "Mine";
    list.Add(mine);
    mine.name = "Also mine";
    list.Add(mine);
    return list;
}

PanelSettings Incoming() {
    PanelSettings s;
    s.selectedRuleSet = 6;
    s.musicOn = true;
    s.soundOn = true;
    s.fullScreen = true;
    s.resolution = 0;
    s.playerName = "Ann";
    s.cursorVisible = false;
    return s;
}

TEST(ControlPanel, OpeningShowsTheIncomingValuesAndCorrectsTheSelection) {
    RuleList list = ListWithPlayerLevels();
    const ControlPanelState open(list, Incoming(), true, {});
    EXPECT_EQ(open.controls, Incoming());
    EXPECT_EQ(open.Selection(), 6);
    EXPECT_TRUE(open.ContinueEnabled());
    EXPECT_TRUE(open.ContinueChosen());

    PanelSettings bad = Incoming();
    bad.selectedRuleSet = 40;
    bad.playerName = std::string(30, 'x');
    const ControlPanelState corrected(list, bad, false, {});
    EXPECT_EQ(corrected.Selection(), 0);
    EXPECT_EQ(corrected.controls.playerName.size(), kPlayerNameLimit);
    EXPECT_FALSE(corrected.ContinueEnabled());
    EXPECT_FALSE(corrected.ContinueChosen());
}

TEST(ControlPanel, RefusedDisplayModesRestrictTheOptions) {
    RuleList list = ListWithPlayerLevels();
    struct Case {
        const char* what;
        DisplayModes modes;
        int32_t incoming;
        int32_t shown;       // the option checked, also when it is disabled
        int32_t result;
        bool fullScreen;
    };
    const Case cases[] = {
        {"both offered", {false, false}, 0, 0, 0, true},
        {"only 1024 x 768", {true, false}, 0, 1, 1, true},
        {"only 800 x 600", {false, true}, 1, 0, 0, true},
        {"neither", {true, true}, 1, 1, 1, false},
        {"neither, low stored", {true, true}, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        PanelSettings in = Incoming();
        in.resolution = c.incoming;
        ControlPanelState panel(list, in, true, c.modes);
        EXPECT_EQ(panel.controls.resolution, c.shown) << c.what;
        EXPECT_EQ(panel.Option800Enabled(), !c.modes.mode800Unavailable) << c.what;
        EXPECT_EQ(panel.Option1024Enabled(), !c.modes.mode1024Unavailable) << c.what;
        EXPECT_EQ(panel.FullScreenEnabled(), c.fullScreen) << c.what;
        panel.Play();
        EXPECT_EQ(panel.Result().resolution, c.result) << c.what;
        EXPECT_EQ(panel.Result().fullScreen, c.fullScreen) << c.what;
    }
}

TEST(ControlPanel, TheClosingButtonsDecideContinuing) {
    RuleList list = ListWithPlayerLevels();
    struct Case {
        const char* what;
        bool canContinue;
        void (ControlPanelState::*press)();
        PanelEnd end;
        bool continueChosen;
    };
    const Case cases[] = {
        {"Play, a game to continue", true, &ControlPanelState::Play, PanelEnd::Ok, true},
        {"Play, nothing to continue", false, &ControlPanelState::Play, PanelEnd::Ok, false},
        {"Continue", true, &ControlPanelState::Continue, PanelEnd::Ok, true},
        {"New Game", true, &ControlPanelState::NewGame, PanelEnd::Ok, false},
        {"Quit", true, &ControlPanelState::Quit, PanelEnd::Cancel, true},
    };
    for (const Case& c : cases) {
        ControlPanelState panel(list, Incoming(), c.canContinue, {});
        EXPECT_EQ(panel.End(), PanelEnd::Open);
        (panel.*c.press)();
        EXPECT_EQ(panel.End(), c.end) << c.what;
        EXPECT_EQ(panel.ContinueChosen(), c.continueChosen) << c.what;
    }
}

TEST(ControlPanel, QuitKeepsTheOpeningValuesButTheSelectionIsTaken) {
    RuleList list = ListWithPlayerLevels();
    ControlPanelState panel(list, Incoming(), true, {});
    panel.controls.soundOn = false;
    panel.controls.playerName = "Bob";
    panel.Select(3);
    panel.Quit();
    PanelSettings expected = Incoming();
    expected.selectedRuleSet = 3;
    EXPECT_EQ(panel.Result(), expected);

    // Copied back, the frame keeps its own selection on cancel, takes all on OK.
    PanelSettings frame = Incoming();
    CopyBack(panel.Outcome(), frame);
    EXPECT_EQ(frame, Incoming());
    ControlPanelState ok(list, Incoming(), true, {});
    ok.controls.soundOn = false;
    ok.Select(3);
    ok.Play();
    CopyBack(ok.Outcome(), frame);
    EXPECT_EQ(frame.selectedRuleSet, 3);
    EXPECT_FALSE(frame.soundOn);
}

TEST(ControlPanel, DeleteRemovesOnlyPlayerLevels) {
    RuleList list = ListWithPlayerLevels();
    ControlPanelState panel(list, Incoming(), true, {});
    for (int32_t builtIn = 0; builtIn < 5; ++builtIn) {
        panel.Select(builtIn);
        EXPECT_FALSE(panel.DeleteSelected()) << builtIn;
    }
    EXPECT_EQ(list.Count(), 7);
    panel.Select(6);
    EXPECT_TRUE(panel.DeleteSelected());
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(panel.Selection(), 0);
    EXPECT_EQ(list.EntryAt(5)->name, "Mine");
    // The deletion stays even when the panel is quit.
    panel.Quit();
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(panel.Result().selectedRuleSet, 0);
}

TEST(ControlPanel, AddingStartsFromTheSelectedLevelAndSelectsTheNewOne) {
    RuleList list = ListWithPlayerLevels();
    ControlPanelState panel(list, Incoming(), true, {});
    panel.Select(4);
    LevelRules level = panel.LevelTemplate();
    EXPECT_TRUE(level.SameRules(*list.EntryAt(4)));
    level.name = "Copy of Insane";
    panel.AddLevel(level);
    EXPECT_EQ(list.Count(), 8);
    EXPECT_EQ(panel.Selection(), 7);
    EXPECT_EQ(list.EntryAt(7)->name, "Copy of Insane");
}

TEST(ControlPanel, TheStartFollowsTheChoiceAndTheLevel) {
    const RuleList list = ListWithPlayerLevels();
    LevelRules playing;
    playing.Assign(*list.EntryAt(1));
    playing.highScores.scores[0] = 999999;  // scores and runtime values do not count
    playing.level = 6;
    struct Case {
        const char* what;
        PanelEnd end;
        bool continueChosen;
        int32_t selected;
        StartChoice start;
    };
    const Case cases[] = {
        {"quit", PanelEnd::Cancel, true, 1, StartChoice::Quit},
        {"continue, same level", PanelEnd::Ok, true, 1, StartChoice::Continue},
        {"continue, another level", PanelEnd::Ok, true, 2, StartChoice::ContinueWithWarning},
        {"continue, no valid level", PanelEnd::Ok, true, 99, StartChoice::ContinueWithWarning},
        {"new game", PanelEnd::Ok, false, 2, StartChoice::NewGame},
    };
    for (const Case& c : cases) {
        PanelOutcome outcome;
        outcome.end = c.end;
        outcome.continueChosen = c.continueChosen;
        outcome.settings.selectedRuleSet = c.selected;
        EXPECT_EQ(DecideStart(outcome, list, playing), c.start) << c.what;
    }
}

TEST(ControlPanel, EveryPanelTooltip) {
    EXPECT_STREQ(PanelTooltip(panel_id::kQuit), "Quit (any current game will be saved)");
    // The Website button opens the manual when the build has no web page, and says so.
    EXPECT_STREQ(PanelTooltip(panel_id::kWebsite), "Visit Fizzant website for the latest news");
    EXPECT_NE(std::string(PanelTooltip(panel_id::kWebsite, true)).find("manual"), std::string::npos);
    EXPECT_STREQ(PanelTooltip(panel_id::kShowCursor), "If unchecked, cursor will be invisible in board area");
    for (const int32_t none : {panel_id::kRulesList, panel_id::kAddRules, panel_id::kViewRules, panel_id::kDeleteRules}) {
        EXPECT_EQ(PanelTooltip(none), nullptr) << none;
    }
    EXPECT_STREQ(kPanelTitle, "Fizzant V2.5 - Control Panel");
}

}  // namespace
}  // namespace fizzant
