// The status panel (energy bars, icons with their blinking, the level name)
// and the overlays' geometry (high-score view, help card rings).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/screen/fixtures/screen_fixture.h"

namespace fizzant {
namespace {

constexpr Colour kGreen{10, 200, 20};
constexpr Colour kBlueGreen{10, 150, 150};
constexpr Colour kRed{220, 30, 30};

void UseSolidPowerTextures(GameScreen& g) {
    g.art.powerTextures = {SolidSurface({50, 280}, kGreen), SolidSurface({50, 280}, kBlueGreen),
                           SolidSurface({50, 280}, kRed)};
}

TEST(PowerBars, FillLines) {
    // Low resolution bar 1: (693, 274, 717, 414), 140 pixels high.
    const struct {
        double energy;
        int32_t fillTop;
    } cases[] = {{0.5, 344}, {1.5, 274}, {1.0, 274}, {0.0, 414}, {-0.3, 414}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        ScreenFixture f(0);
        UseSolidPowerTextures(*f.screen);
        f.session.pushEnergy = c.energy;
        f.screen->DrawPowerBars();
        const Surface& d = f.Display();
        // At energy 0 the line lies on the two rows below the bar, over its frame.
        for (int32_t y = 274; y < std::max(414, c.fillTop + 2); ++y) {
            const Pixel want = y < c.fillTop ? 0u : y < c.fillTop + 2 ? kFanLine.ToPixel() : kGreen.ToPixel();
            ASSERT_EQ(d.At(700, y), want) << "row " << y;
        }
    }
}

TEST(PowerBars, TheFreezeBarWarns) {
    const struct {
        bool slowOn;
        double slowTime;
        double slowEnergy;
        bool warn;
    } cases[] = {
        {false, 0.0, 0.19, true}, {false, 0.0, 0.2, false}, {true, 4.1, 0.5, false},  // 1.9 s left: 9.5 -> 9, odd
        {true, 4.3, 0.5, true},                                                       // 1.7 s left: 8.5 -> 8, even
        {true, 3.0, 0.1, false},  // slow motion on with 3 s left: no warning whatever the energy
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slowTime);
        ScreenFixture f(0);
        UseSolidPowerTextures(*f.screen);
        f.session.slowOn = c.slowOn;
        f.session.slowTime = c.slowTime;
        f.session.slowEnergy = c.slowEnergy;
        f.screen->DrawPowerBars();
        const Rect bar = f.screen->layout.powerBars[1];
        const int32_t fillTop = bar.top + int32_t(bar.Height() * (1.0 - c.slowEnergy));
        EXPECT_EQ(f.Display().At(bar.left + 3, fillTop), (c.warn ? kFreezeWarningLine : kFreezeLine).ToPixel());
        EXPECT_EQ(f.Display().At(bar.left + 3, bar.bottom - 1), (c.warn ? kRed : kBlueGreen).ToPixel());
    }
}

// The icons drawn in a box, by the synthetic cells' colours at each step's left column.
class IconPanel : public testing::Test {
protected:
    IconPanel() {
        f_.screen->art.panelIconSprites[0] = SyntheticSheet({24, 24}, 5, 3, true);
        f_.session.arrivals = 5;  // not a fresh round: changes blink
        f_.screen->DrawPanelIcons();
    }
    // How many fans show in box 1, at the given step.
    int FansShown(int32_t step) {
        const Rect box = f_.screen->layout.panelBoxes[0];
        int n = 0;
        for (int32_t x = box.left; x < box.right; x += step) n += f_.Display().At(x, box.top + 10) == CellColour(0, 0);
        return n;
    }
    // The cells shown for the five letters: 1 the letter, 2 the dot.
    std::string Letters() {
        const Rect box = f_.screen->layout.panelBoxes[2];
        std::string s;
        for (int32_t i = 0; i < 5; ++i) {
            const Pixel p = f_.Display().At(box.left + i * 18, box.top + 10);
            s += p == CellColour(i, 1) ? 'L' : p == CellColour(i, 2) ? '.' : '?';
        }
        return s;
    }
    ScreenFixture f_{0};
};

TEST_F(IconPanel, LivesSqueezeIntoTheBox) {
    f_.session.lives = 3;
    f_.screen->icons.resyncPending = true;
    f_.screen->DrawPanelIcons();
    EXPECT_EQ(FansShown(24), 3);
    f_.session.lives = 6;
    f_.screen->icons.resyncPending = true;
    f_.screen->DrawPanelIcons();
    // Box 98 wide, icon 24: step (98 - 24) / 5 = 14.
    EXPECT_EQ(FansShown(14), 6);
    const Rect box = f_.screen->layout.panelBoxes[0];
    EXPECT_EQ(f_.Display().At(box.left + 14 * 5 + 1, box.top + 10), 0u);
}

TEST_F(IconPanel, ALostLifeBlinksForASecond) {
    f_.session.lives = 4;
    f_.screen->icons.resyncPending = true;
    f_.screen->DrawPanelIcons();
    f_.session.lives = 3;
    const uint32_t t = f_.clock.Milliseconds();
    const struct {
        uint32_t after;
        int shown;
    } cases[] = {{0, 3}, {49, 3}, {50, 4}, {99, 4}, {120, 3}, {999, 4}, {1000, 3}, {5000, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        f_.clock.Set(t + c.after);
        f_.screen->DrawPanelIcons();
        EXPECT_EQ(FansShown(24), c.shown);  // four fit without squeezing
    }
}

TEST_F(IconPanel, LettersShowAndBlinkWhenCollected) {
    f_.session.letterMarks = "-*--*";
    f_.screen->icons.resyncPending = true;
    f_.screen->DrawPanelIcons();
    EXPECT_EQ(Letters(), ".L..L");  // a dot, X, a dot, a dot, A

    f_.session.letterMarks = "-*-**";
    const uint32_t t = f_.clock.Milliseconds();
    f_.screen->DrawPanelIcons();
    EXPECT_EQ(Letters(), ".L..L");  // the new letter shows the other picture first
    f_.clock.Set(t + 60);
    f_.screen->DrawPanelIcons();
    EXPECT_EQ(Letters(), ".L.LL");
    f_.clock.Set(t + 1000);
    f_.screen->DrawPanelIcons();
    EXPECT_EQ(Letters(), ".L.LL");

    // A fresh round (no arrivals yet) takes its values without blinking.
    f_.session.arrivals = 0;
    f_.session.letterMarks = "-----";
    f_.screen->DrawPanelIcons();
    EXPECT_EQ(Letters(), ".....");
}

// A draw tick redraws and repaints a panel box only when what it shows
// changes, or when something was copied over it; the picture is always the
// one a full redraw of the panel gives.
TEST(PanelTick, RepaintsOnlyTheBoxesThatChange) {
    ScreenFixture f(0);
    GameScreen& g = *f.screen;
    const ScreenLayout& l = g.layout;
    const Rect freezeLine{l.powerBars[1].left, l.powerBars[1].top, l.powerBars[1].right, l.powerBars[1].bottom};
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<Rect> repainted;
    } cases[] = {
        {"nothing", [] {}, {}},
        {"a life lost", [&] { f.session.lives -= 1; }, {l.panelBoxes[0]}},
        {"a crown", [&] { f.session.crownsCollected += 1; }, {l.panelBoxes[1]}},
        {"a letter, taken without blinking",
         [&] {
             f.session.letterMarks = "*----";
             g.icons.resyncPending = true;
         },
         {l.panelBoxes[2]}},
        {"the fan energy", [&] { f.session.pushEnergy = 0.25; }, {l.powerBars[0]}},
        {"the freeze warning", [&] { f.session.slowEnergy = 0.1; }, {freezeLine}},
        {"the round", [&] { f.session.round = 2; }, {l.topBox}},
        {"the level", [&] { f.session.ruleIndex = 4; }, {l.levelBox}},
        {"a restored rectangle over a box",
         [&] { g.dirtyRects.push_back(Grow(l.panelBoxes[1], 0, -5)); },
         {Grow(l.panelBoxes[1], 0, -5), l.panelBoxes[1]}},
        {"the bars' texture climbs", [&] { f.clock.Advance(50); }, {l.powerBars[0], l.powerBars[1]}},
    };
    f.session.arrivals = 5;  // changes blink
    f.session.pushEnergy = 0.5;
    f.session.slowEnergy = 0.5;
    g.DrawTick();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Past the blinking of the last change, and on the same 50 ms of the climb.
        f.clock.Set((f.clock.Milliseconds() / 50 + 40) * 50);
        g.DrawTick();
        f.host.invalidated.clear();
        c.change();
        g.DrawTick();
        std::vector<Rect> panel;
        const auto inPanel = [&](const Rect& r) {
            for (const Rect& b : {l.powerBars[0], l.powerBars[1], l.panelBoxes[0], l.panelBoxes[1], l.panelBoxes[2],
                                  l.topBox, l.levelBox})
                if (!r.Intersect(b).IsEmpty()) return true;
            return false;
        };
        for (const Rect& r : f.host.invalidated)
            if (inPanel(r)) panel.push_back(r);
        EXPECT_EQ(panel, c.repainted);
        const std::vector<Pixel> shown = f.Picture();
        g.DrawStatusPanel();
        EXPECT_EQ(f.Picture(), shown);
    }
}

TEST(LevelName, BuiltInNamesThenCustom) {
    for (const int32_t index : {0, 2, 4, 5, 7}) {
        SCOPED_TRACE(index);
        ScreenFixture f(0);
        Surface names = SolidSurface({120, 360}, {0, 0, 0});
        for (int band = 0; band < 6; ++band)
            names.FillRect({0, 60 * band, 120, 60 * band + 60}, {uint8_t(band * 40), 99, 7});
        f.screen->art.levelNames = names;
        f.session.ruleIndex = index;
        f.screen->DrawLevelName();
        const Rect box = f.screen->layout.levelBox;
        EXPECT_EQ(f.Display().At(box.left + 60, box.top + 30), names.At(0, 60 * std::min(index, 5)));
    }
}

TEST(Overlays, TheHighScoreViewsBox) {
    ScreenFixture f(0);
    GameScreen& g = *f.screen;
    // Eight lines: half width 31 * 20 / 2 + 16 = 326, clipped to the board; half height 136.
    const std::vector<std::string> eight(8, "x");
    EXPECT_EQ(g.DrawTextPanel(eight), (Rect{22, 164, 662, 436}));
    // The view itself: the title, a blank, five entries, a blank and the prompt.
    g.Resize(800, 600);
    const Rect box = g.DrawScoresView();
    EXPECT_EQ(box, (Rect{22, 300 - 151, 662, 300 + 151}));
    const Pixel was = g.sceneSurface.At(25, 152);
    const Pixel half = (((was >> 16) & 0xFF) / 2 << 16) | (((was >> 8) & 0xFF) / 2 << 8) | ((was & 0xFF) / 2);
    EXPECT_EQ(f.Display().At(25, 152), half);
    EXPECT_EQ(f.Display().At(25, 147), g.sceneSurface.At(25, 147));
}

TEST(Overlays, TheHelpCardsRingsAtHighResolutionOnly) {
    ScreenFixture high(1);
    high.screen->DrawHelpCard();
    // Board (36, 41, 836, 727); card (116, 109, 756, 659); rings from the card grown by 38 and 32.
    const Pixel yellow = Colour{255, 255, 128}.ToPixel();
    const Pixel green = Colour{128, 255, 128}.ToPixel();
    const struct {
        int32_t x;
        Pixel colour;
    } row400[] = {{74, 0},  {75, yellow},  {76, green},  {77, green},  {78, yellow},  {79, 0},
                  {797, 0}, {796, yellow}, {795, green}, {794, green}, {793, yellow}, {792, 0}};
    for (const auto& p : row400) {
        SCOPED_TRACE(p.x);
        EXPECT_EQ(high.Display().At(p.x, 400), p.colour);
    }
    EXPECT_EQ(high.Display().At(400, 74), yellow);
    EXPECT_EQ(high.Display().At(400, 77), yellow);
    EXPECT_EQ(high.host.invalidated.back(), high.screen->BoardRect());

    ScreenFixture low(0);
    low.screen->DrawHelpCard();
    // The card nearly fills the board; above it the board stays black.
    const Rect board = low.screen->BoardRect();
    for (int32_t x = board.left; x < board.right; ++x) ASSERT_EQ(low.Display().At(x, board.top + 2), 0u);
}

}  // namespace
}  // namespace fizzant
