// The level creation dialog without its window: slider positions and rule
// values, the number boxes' ranges, the exchange on each tick, view-only mode
// and the layout after the opening moves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dialogs/LevelDialog.h"

namespace fizzant {
namespace {

LevelRules BuiltIn(int32_t index) {
    LevelRules r;
    r.SetBuiltIn(index);
    return r;
}

TEST(LevelSliders, PositionsAndValues) {
    struct Case {
        double value;
        int32_t position;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{0.0, 0},   {0.255, 26}, {0.5, 50}, {0.994, 99},  {0.995, 100}, {1.0, 100}, {0.004, 0},
                          {0.005, 1}, {1.7, 100},  {-0.3, 0}, {1e300, 100}, {-1e300, 0},  {nan, 0}};
    for (const Case& c : cases) EXPECT_EQ(SliderPosition(c.value), c.position) << c.value;
    // Every position is read back as itself.
    for (int32_t p = 0; p <= kSliderPositions; ++p) EXPECT_EQ(SliderPosition(SliderValue(p)), p);
    EXPECT_DOUBLE_EQ(SliderValue(26), 0.26);
}

TEST(LevelControlsExchange, RoundTripKeepsEveryControl) {
    LevelControlValues c;
    c.sliders = {0, 13, 26, 50, 61, 77, 99, 100};
    c.numbers = {7, 10, 2};
    c.checks = {true, false};
    LevelRules r;
    ReadControlsIntoRules(c, r);
    EXPECT_DOUBLE_EQ(r.arrivalRate, 0.0);
    EXPECT_DOUBLE_EQ(r.creatureRate, 0.13);
    EXPECT_DOUBLE_EQ(r.doomRate, 0.5);
    EXPECT_DOUBLE_EQ(r.strongCreatures, 1.0);
    EXPECT_EQ(r.colourCount, 7);
    EXPECT_EQ(r.rowCount, 10);
    EXPECT_EQ(r.popCount, 2);
    EXPECT_TRUE(r.speedupAfterCrown);
    EXPECT_FALSE(r.occasionalDoom);
    LevelControlValues back;
    WriteRulesToControls(r, back);
    EXPECT_EQ(back.sliders, c.sliders);
    EXPECT_EQ(back.numbers, c.numbers);
    EXPECT_EQ(back.checks, c.checks);
}

TEST(LevelControlsExchange, NumberBoxesHoldTheirRanges) {
    struct Case {
        int32_t colours, rows, pops;
        std::array<int32_t, 3> shown;
    };
    const Case cases[] = {{3, 2, 2, {3, 2, 2}},
                          {12, 10, 7, {12, 10, 7}},
                          {1, 0, -4, {3, 2, 2}},
                          {40, 11, 8, {12, 10, 7}},
                          {-2147483647 - 1, 2147483647, 5, {3, 10, 5}}};
    for (const Case& c : cases) {
        LevelRules r;
        r.colourCount = c.colours;
        r.rowCount = c.rows;
        r.popCount = c.pops;
        LevelCreationDialog d(r, false);
        d.Open(nullptr);
        EXPECT_EQ(d.Values().numbers, c.shown) << c.colours;
        d.Tick();
        // An added level never carries a count outside the boxes' ranges.
        EXPECT_EQ(d.Rules().colourCount, c.shown[0]);
        EXPECT_EQ(d.Rules().rowCount, c.shown[1]);
        EXPECT_EQ(d.Rules().popCount, c.shown[2]);
    }
}

TEST(LevelDialog, AddingFromEasy) {
    LevelCreationDialog d(BuiltIn(0), false);
    d.Open(nullptr);
    EXPECT_EQ(d.Caption(), "Fizzant - Level Creation");
    EXPECT_EQ(d.ButtonPicture(1), "BUT130_ADD");
    EXPECT_EQ(d.ButtonPicture(2), "BUT130_CANCEL");
    EXPECT_EQ(d.Values().name, "Copy of Easy");
    d.Tick();
    EXPECT_NEAR(d.Gauge().Value(), 21.7, 0.05);
    // Checking "Speedup After Crown" raises the estimate at the next tick.
    d.Values().checks[0] = !BuiltIn(0).speedupAfterCrown;
    d.Tick();
    EXPECT_NEAR(d.Gauge().Value(), 24.9, 0.05);
    EXPECT_EQ(d.Values().name, "Copy of Easy");  // the name box is the player's
    // Closing takes the name as typed and the controls.
    d.Values().name = "Mine";
    d.Values().sliders[0] = 42;
    d.Close();
    EXPECT_EQ(d.Rules().name, "Mine");
    EXPECT_DOUBLE_EQ(d.Rules().arrivalRate, 0.42);
}

TEST(LevelDialog, NamesAreBoundedInLength) {
    // A name longer than the box takes never reaches the level list, whether
    // typed or copied from a long name in RULES.SAV.
    const struct {
        size_t from, typed, handedBack;
    } cases[] = {
        {4, kLevelNameLimit, kLevelNameLimit},
        {4, kLevelNameLimit + 1, kLevelNameLimit},
        {4, 2600000, kLevelNameLimit},
        {kLevelNameLimit, 0, kLevelNameLimit},  // "Copy of " and a name at the limit
    };
    for (const auto& c : cases) {
        LevelRules r = BuiltIn(0);
        r.name = std::string(c.from, 'a');
        LevelCreationDialog d(r, false);
        d.Open(nullptr);
        EXPECT_LE(d.Values().name.size(), kLevelNameLimit) << c.from;
        if (c.typed > 0) d.Values().name = std::string(c.typed, 'b');
        d.Close();
        EXPECT_EQ(d.Rules().name.size(), c.handedBack) << c.typed;
    }
}

TEST(LevelDialog, EveryTickReadsTheControlsBack) {
    LevelRules r = BuiltIn(2);
    r.wildRate = 0.255;
    LevelCreationDialog d(r, false);
    d.Open(nullptr);
    EXPECT_EQ(d.Values().sliders[2], 26);
    EXPECT_EQ(d.Rules().wildRate, 0.255);
    d.Tick();
    EXPECT_DOUBLE_EQ(d.Rules().wildRate, 0.26);
    // A slider drag is read at once.
    d.Values().sliders[7] = 3;
    d.SliderMoved();
    EXPECT_DOUBLE_EQ(d.Rules().strongCreatures, 0.03);
}

TEST(LevelDialog, ViewingInsaneUndoesEveryChange) {
    const LevelRules insane = BuiltIn(4);
    LevelCreationDialog d(insane, true);
    d.Open(nullptr);
    EXPECT_EQ(d.Caption(), "Viewing Rules - Changes not permitted");
    EXPECT_EQ(d.ButtonPicture(1), "BUT130_OKAY");
    EXPECT_EQ(d.ButtonPicture(2), "BUT130_OKAY");
    EXPECT_EQ(d.Values().name, "Copy of Insane");
    d.Tick();
    EXPECT_EQ(d.Values().name, "Insane");
    EXPECT_NEAR(d.Gauge().Value(), 74.4, 0.05);
    const LevelControlValues shown = d.Values();
    // Whatever the player moves snaps back at the next tick.
    d.Values().sliders[0] = 0;
    d.Values().numbers[1] = 2;
    d.Values().checks[1] = !shown.checks[1];
    d.Values().name = "Renamed";
    d.SliderMoved();
    EXPECT_TRUE(d.Rules().SameRules(insane));
    d.Tick();
    EXPECT_EQ(d.Values().sliders, shown.sliders);
    EXPECT_EQ(d.Values().numbers, shown.numbers);
    EXPECT_EQ(d.Values().checks, shown.checks);
    EXPECT_EQ(d.Values().name, "Insane");
    EXPECT_NEAR(d.Gauge().Value(), 74.4, 0.05);
    // Closing takes only the name; the rules stay as they were.
    d.Values().name = "Typed";
    d.Values().sliders[3] = 1;
    d.Close();
    EXPECT_EQ(d.Rules().name, "Typed");
    EXPECT_EQ(d.Rules().doomRate, insane.doomRate);
}

TEST(LevelDialogLayout, ControlsStandWhereTheTemplatePutsThem) {
    EXPECT_EQ(DialogRect(14, 70, 107, 21), (Rect{21, 114, 182, 148}));
    const LevelDialogLayout l = ComputeLevelDialogLayout();
    EXPECT_EQ(l.client, (Size{600, 452}));
    EXPECT_EQ(l.addButton, (Rect{24, 374, 154, 398}));
    // Cancel's right edge under slider 1022's.
    EXPECT_EQ(l.cancelButton.right, kLevelSliders[4].rect.right);
    EXPECT_EQ(l.cancelButton.Width(), 130);
    // Gauge: centred on its placeholder (407..569), at its top.
    EXPECT_EQ(l.gauge, (Rect{428, 44, 548, 89}));
    // Number boxes: two digit cells (or one for 2..7) between the arrows, centred.
    EXPECT_EQ(l.numberBoxes[0], (Rect{249, 114, 351, 144}));
    EXPECT_EQ(l.numberBoxes[2].Width(), 86);
    for (const Rect& r : l.numberBoxes) EXPECT_EQ(r.left + r.right, l.client.width);
    for (const Rect& r : l.checkBoxes) EXPECT_EQ(r.left + r.right, l.client.width);
    EXPECT_EQ(l.checkBoxes[1].top, l.addButton.top);
}

}  // namespace
}  // namespace fizzant
