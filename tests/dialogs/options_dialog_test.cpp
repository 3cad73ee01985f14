#include <gtest/gtest.h>

#include <vector>

#include "dialogs/ControlPanel.h"
#include "dialogs/OptionsDialog.h"

namespace fizzant {
namespace {

struct Previews {
    std::vector<GameOptions> seen;
    OptionsContext Context(bool no800 = false, bool no1024 = false, int32_t largest = 3) {
        OptionsContext c;
        c.missingModes = {no800, no1024};
        c.largestWindowScale = largest;
        c.preview = [this](const GameOptions& o) { seen.push_back(o); };
        return c;
    }
};

TEST(OptionsDialog, ChangesTakeEffectAtOnceAndCancelTakesThemBack) {
    Previews p;
    GameOptions in;
    in.musicVolume = 70;
    OptionsDialogState s(in, p.Context());
    EXPECT_EQ(s.controls, in);
    s.Changed();  // nothing moved: nobody is told
    EXPECT_TRUE(p.seen.empty());
    s.controls.effectsVolume = 20;
    s.Changed();
    s.controls.colourMarks = true;
    s.Changed();
    ASSERT_EQ(p.seen.size(), 2u);
    EXPECT_EQ(p.seen[0].effectsVolume, 20);
    EXPECT_FALSE(p.seen[0].colourMarks);
    EXPECT_TRUE(p.seen[1].colourMarks);
    s.Cancel();
    EXPECT_EQ(s.End(), OptionsEnd::Cancel);
    ASSERT_EQ(p.seen.size(), 3u);
    EXPECT_EQ(p.seen[2], in);
    EXPECT_EQ(s.Result(), in);
}

TEST(OptionsDialog, OkGivesTheControls) {
    Previews p;
    OptionsDialogState s(GameOptions{}, p.Context());
    s.controls.pauseOnFocusLoss = false;
    s.Changed();
    s.Ok();
    EXPECT_FALSE(s.Result().pauseOnFocusLoss);
    EXPECT_EQ(p.seen.size(), 1u);  // OK keeps what was tried
}

TEST(OptionsDialog, RestoreDefaultsPutsBackEveryOption) {
    Previews p;
    GameOptions in;
    in.colourMarks = true;
    in.pauseOnFocusLoss = false;
    in.effectsVolume = 0;
    in.musicVolume = 5;
    in.fullScreen = FullScreenKind::ModeChange;
    in.linearFilter = true;
    in.windowScale = 2;
    OptionsDialogState s(in, p.Context());
    s.RestoreDefaults();
    EXPECT_EQ(s.controls, GameOptions{});
    ASSERT_EQ(p.seen.size(), 1u);
    EXPECT_EQ(p.seen[0], GameOptions{});
    EXPECT_EQ(s.End(), OptionsEnd::Open);  // the dialog stays open
    s.Ok();
    EXPECT_EQ(s.Result(), GameOptions{});
}

// The full-screen choice shows what the automatic one comes to on the
// display; choosing makes it the player's, and choosing what shows already
// leaves it automatic.
TEST(OptionsDialog, FullScreenChoiceByDisplay) {
    struct Case {
        bool no800, no1024;
        bool desktopShown;
    };
    for (const Case c : {Case{true, true, true}, Case{false, false, false}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.no800 << c.no1024);
        Previews p;
        OptionsDialogState s(GameOptions{}, p.Context(c.no800, c.no1024));
        EXPECT_EQ(s.DesktopFullScreen(), c.desktopShown);
        EXPECT_EQ(s.LinearFilterEnabled(), c.desktopShown);
        s.ChooseDesktopFullScreen(c.desktopShown);
        EXPECT_EQ(s.controls.fullScreen, FullScreenKind::Auto);
        EXPECT_TRUE(p.seen.empty());
        // A display that offers neither mode has no mode to switch to: that choice is refused.
        const bool modeChange = !(c.no800 && c.no1024);
        EXPECT_EQ(s.ModeChangeEnabled(), modeChange);
        s.ChooseDesktopFullScreen(!c.desktopShown);
        if (!modeChange) {
            EXPECT_EQ(s.controls.fullScreen, FullScreenKind::Auto);
            EXPECT_TRUE(s.DesktopFullScreen());
            EXPECT_TRUE(p.seen.empty());
            continue;
        }
        EXPECT_EQ(s.controls.fullScreen, c.desktopShown ? FullScreenKind::ModeChange : FullScreenKind::Desktop);
        EXPECT_EQ(s.DesktopFullScreen(), !c.desktopShown);
        EXPECT_EQ(p.seen.size(), 1u);
    }
}

// The troubleshooting lines follow the controls: after every change they
// describe the options as shown, not as they were when the dialog opened.
TEST(OptionsDialog, TroubleshootingFollowsTheControls) {
    Previews p;
    OptionsContext context = p.Context();
    context.troubleshooting = {"stale"};
    context.describe = [](const GameOptions& o) {
        return std::vector<std::string>{std::string("full screen ") + FullScreenKindName(o.fullScreen)};
    };
    OptionsDialogState s(GameOptions{}, context);
    EXPECT_EQ(s.Context().troubleshooting, std::vector<std::string>{"full screen auto"});
    s.ChooseDesktopFullScreen(true);
    EXPECT_EQ(s.Context().troubleshooting, std::vector<std::string>{"full screen desktop"});
    s.RestoreDefaults();
    EXPECT_EQ(s.Context().troubleshooting, std::vector<std::string>{"full screen auto"});
}

TEST(OptionsDialog, WindowSizesTheDesktopHolds) {
    Previews p;
    GameOptions in;
    in.windowScale = 3;
    OptionsDialogState s(in, p.Context(false, false, 2));
    EXPECT_TRUE(s.WindowScaleEnabled(1));
    EXPECT_TRUE(s.WindowScaleEnabled(2));
    EXPECT_FALSE(s.WindowScaleEnabled(3));
    EXPECT_FALSE(s.WindowScaleEnabled(0));
    // A choice made on a larger desktop shows as the largest that fits, and stays.
    EXPECT_EQ(s.ShownWindowScale(), 2);
    s.Ok();
    EXPECT_EQ(s.Result().windowScale, 3);
}

TEST(ControlPanel, DisplayModesChangedWhileOpen) {
    RuleList list;
    list.Load();
    Settings in;
    in.prefs.resolution = 0;
    in.prefs.fullScreen = true;
    // Opened on a display with neither mode: nothing to choose; then full
    // screen on the desktop's mode offers both, and full screen as it was.
    ControlPanelState s(list, in, false, {true, true});
    EXPECT_EQ(s.controls.prefs.resolution, 0);
    EXPECT_FALSE(s.controls.prefs.fullScreen);
    EXPECT_FALSE(s.FullScreenEnabled());
    EXPECT_FALSE(s.Option1024Enabled());
    s.SetDisplayModes({});
    EXPECT_TRUE(s.Option800Enabled());
    EXPECT_TRUE(s.Option1024Enabled());
    EXPECT_TRUE(s.FullScreenEnabled());
    EXPECT_EQ(s.controls.prefs.resolution, 0);
    EXPECT_TRUE(s.controls.prefs.fullScreen);
    // And back: the refusals apply as when the panel opens.
    s.controls.prefs.resolution = 1;
    s.SetDisplayModes({false, true});
    EXPECT_EQ(s.controls.prefs.resolution, 0);
    EXPECT_TRUE(s.controls.prefs.fullScreen);
    s.SetDisplayModes({true, true});
    EXPECT_EQ(s.controls.prefs.resolution, 0);
    EXPECT_FALSE(s.controls.prefs.fullScreen);
}

}  // namespace
}  // namespace fizzant
