// The control panel's logic and the round trip's decisions, without a window.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dialogs/ControlPanel.h"

namespace fizzant {
namespace {

// The five built-in levels and two of the player's own.
RuleList ListWithPlayerLevels() {
    // Built-in levels take indices 0 to 4, "Mine" is 5 and "Also mine" is 6. The tests below rely
    // on these positions.
    RuleList list;
    list.RestoreBuiltIns();
    LevelRules mine;
    mine.SetBuiltIn(2);
    mine.name = "Mine";
    list.Add(mine);
    // The same record is renamed and added again, so the list must hold a copy of its own for
    // entry 5 to stay "Mine".
    mine.name = "Also mine";
    list.Add(mine);
    return list;
}

Settings Incoming() {
    Settings s;
    // The last entry of the list above, a level of the player's own, so the selection is valid
    // when the panel opens.
    s.prefs.selectedRuleSet = 6;
    s.prefs.musicOn = true;
    s.prefs.soundOn = true;
    s.prefs.fullScreen = true;
    s.prefs.resolution = 0;
    s.prefs.playerName = "Ann";
    s.prefs.cursorVisible = false;
    s.options.musicVolume = 30;
    return s;
}

TEST(ControlPanel, OpeningShowsTheIncomingValuesAndCorrectsTheSelection) {
    RuleList list = ListWithPlayerLevels();
    const ControlPanelState open(list, Incoming(), true, {});
    EXPECT_EQ(open.controls, Incoming());
    EXPECT_EQ(open.Selection(), 6);
    EXPECT_TRUE(open.ContinueEnabled());
    EXPECT_TRUE(open.ContinueChosen());

    Settings bad = Incoming();
    // The list has seven entries, so 40 names none of them and the selection falls back to 0. The
    // name of 30 letters is cut to kPlayerNameLimit in the same step.
    bad.prefs.selectedRuleSet = 40;
    bad.prefs.playerName = std::string(30, 'x');
    const ControlPanelState corrected(list, bad, false, {});
    EXPECT_EQ(corrected.Selection(), 0);
    EXPECT_EQ(corrected.controls.prefs.playerName.size(), kPlayerNameLimit);
    EXPECT_FALSE(corrected.ContinueEnabled());
    EXPECT_FALSE(corrected.ContinueChosen());
}

// A stored resolution that is not offered gives way to the other one, if that is offered. With
// neither offered the stored value stays as it is, and full screen is switched off instead.
TEST(ControlPanel, RefusedDisplayModesRestrictTheOptions) {
    RuleList list = ListWithPlayerLevels();
    struct Case {
        const char* what;
        DisplayModes modes;
        int32_t incoming;
        int32_t shown;  // the option checked, also when it is disabled
        int32_t result;
        bool fullScreen;
    };
    // Resolution 0 is 800 x 600 and 1 is 1024 x 768. In the second case 0 comes in, 800 x 600 is
    // unavailable, and the panel shows and returns 1.
    const Case cases[] = {
        {"both offered", {false, false}, 0, 0, 0, true},       {"only 1024 x 768", {true, false}, 0, 1, 1, true},
        {"only 800 x 600", {false, true}, 1, 0, 0, true},      {"neither", {true, true}, 1, 1, 1, false},
        {"neither, low stored", {true, true}, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        Settings in = Incoming();
        in.prefs.resolution = c.incoming;
        ControlPanelState panel(list, in, true, c.modes);
        EXPECT_EQ(panel.controls.prefs.resolution, c.shown) << c.what;
        EXPECT_EQ(panel.Option800Enabled(), !c.modes.mode800Unavailable) << c.what;
        EXPECT_EQ(panel.Option1024Enabled(), !c.modes.mode1024Unavailable) << c.what;
        EXPECT_EQ(panel.FullScreenEnabled(), c.fullScreen) << c.what;
        // Result() gives the panel's controls only after an OK; a panel that was quit would return
        // the incoming settings and hide the corrections.
        panel.Play();
        EXPECT_EQ(panel.Result().prefs.resolution, c.result) << c.what;
        EXPECT_EQ(panel.Result().prefs.fullScreen, c.fullScreen) << c.what;
    }
}

TEST(ControlPanel, TheClosingButtonsDecideContinuing) {
    RuleList list = ListWithPlayerLevels();
    struct Case {
        const char* what;
        bool canContinue;
        // A pointer to the button's method lets one loop press each button on a fresh panel.
        void (ControlPanelState::*press)();
        PanelEnd end;
        bool continueChosen;
    };
    // Play and Quit leave the choice as it was on opening, which follows whether there is a game
    // to continue. New Game clears it even though there is one.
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

// What the panel hands back: after Quit the settings it was opened with,
// whatever the controls and the selection show; after OK the controls with
// the selection. The Options dialog's choice counts either way.
TEST(ControlPanel, TheSettingsHandedBack) {
    RuleList list = ListWithPlayerLevels();
    // Quit and Play get the same edits, so the two results differ only by the way the panel was
    // closed.
    for (void (ControlPanelState::*end)() : {&ControlPanelState::Quit, &ControlPanelState::Play}) {
        const bool ok = end == &ControlPanelState::Play;
        ControlPanelState panel(list, Incoming(), true, {});
        panel.controls.prefs.soundOn = false;
        panel.controls.prefs.playerName = std::string(25, 'B');
        // Stands for a choice made in the Options dialog. It sits in `options`, not in `prefs`,
        // and so outlives Quit.
        panel.controls.options.musicVolume = 70;
        panel.Select(3);
        (panel.*end)();
        // Starts from the incoming settings, so after Quit the selection must be 6 again although
        // 3 was selected. After Play it is 3, and the 25 letters of the name are cut to the limit.
        Settings expected = Incoming();
        expected.options.musicVolume = 70;
        if (ok) {
            expected.prefs.soundOn = false;
            expected.prefs.playerName = std::string(kPlayerNameLimit, 'B');
            expected.prefs.selectedRuleSet = 3;
        }
        EXPECT_EQ(panel.Result(), expected) << ok;
        EXPECT_EQ(panel.Outcome().settings, expected) << ok;
    }
}

TEST(ControlPanel, DeleteRemovesOnlyPlayerLevels) {
    RuleList list = ListWithPlayerLevels();
    // The panel works on the caller's list, not on a copy, so a deletion shows in `list` at once
    // and closing the panel does not bring the level back.
    ControlPanelState panel(list, Incoming(), true, {});
    for (int32_t builtIn = 0; builtIn < 5; ++builtIn) {
        panel.Select(builtIn);
        EXPECT_FALSE(panel.DeleteSelected()) << builtIn;
    }
    EXPECT_EQ(list.Count(), 7);
    panel.Select(6);
    EXPECT_TRUE(panel.DeleteSelected());
    EXPECT_EQ(list.Count(), 6);
    // The deleted entry was the selected one, so the selection returns to the first level, which
    // is built in and cannot be deleted.
    EXPECT_EQ(panel.Selection(), 0);
    EXPECT_EQ(list.EntryAt(5)->name, "Mine");
    // The deletion stays even when the panel is quit.
    panel.Quit();
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(panel.Result().prefs.selectedRuleSet, 6);  // as opened: the frame keeps its own
}

TEST(ControlPanel, AddingStartsFromTheSelectedLevelAndSelectsTheNewOne) {
    RuleList list = ListWithPlayerLevels();
    ControlPanelState panel(list, Incoming(), true, {});
    panel.Select(4);
    // The template carries the rules of the selected level. It is a copy: renaming it does not
    // touch entry 4, and the list grows only when AddLevel is called.
    LevelRules level = panel.LevelTemplate();
    EXPECT_TRUE(level.SameRules(*list.EntryAt(4)));
    level.name = "Copy of Insane";
    panel.AddLevel(level);
    EXPECT_EQ(list.Count(), 8);
    // Seven entries stood at 0 to 6, so the new one is appended at 7 and becomes the selection.
    EXPECT_EQ(panel.Selection(), 7);
    EXPECT_EQ(list.EntryAt(7)->name, "Copy of Insane");
}

TEST(ControlPanel, TheStartFollowsTheChoiceAndTheLevel) {
    const RuleList list = ListWithPlayerLevels();
    LevelRules playing;
    // The game in progress has the rules of entry 1, so selecting 1 means the same level and 2
    // another.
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
    // Quitting wins over everything else, then comes the choice to continue, and only then are the
    // rules compared. Index 99 has no entry to compare with, so it counts as another level and
    // brings the warning.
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
        outcome.settings.prefs.selectedRuleSet = c.selected;
        EXPECT_EQ(DecideStart(outcome, list, playing), c.start) << c.what;
    }
}

// Every control of the panel but the level list and its three buttons says
// what it does, each in words of its own.
TEST(ControlPanel, EveryControlButTheLevelsHasATooltipOfItsOwn) {
    using namespace panel_id;
    const int32_t withTip[] = {kPlay,  kQuit,    kFullScreen, kOption800,  kOption1024, kSounds, kMusic,  kSetMusicDir,
                               kPrefs, kNewGame, kContinue,   kShowCursor, kName,       kManual, kWebsite};
    std::set<std::string> texts;
    for (const int32_t id : withTip) {
        const char* text = PanelTooltip(id);
        // Must stop the test here: building a std::string from a null pointer on the next line
        // would be undefined behaviour.
        ASSERT_NE(text, nullptr) << id;
        // insert() reports false in `second` when the text is already in the set, which catches
        // two controls sharing one tooltip.
        EXPECT_TRUE(texts.insert(text).second) << id << " repeats " << text;
    }
    for (const int32_t none : {kRulesList, kAddRules, kViewRules, kDeleteRules})
        EXPECT_EQ(PanelTooltip(none), nullptr) << none;
}

// The Website button opens the manual when the build has no web page, and its
// tooltip says so rather than promising news.
TEST(ControlPanel, WebsiteTooltipSaysWhatTheButtonOpens) {
    EXPECT_STREQ(PanelTooltip(panel_id::kWebsite), "Visit Fizzant website for the latest news");
    // True stands for a build without a web page. Only the word "manual" is required, so the rest
    // of the sentence may be reworded.
    EXPECT_NE(std::string(PanelTooltip(panel_id::kWebsite, true)).find("manual"), std::string::npos);
}

}  // namespace
}  // namespace fizzant
