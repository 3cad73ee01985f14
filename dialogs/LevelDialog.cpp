/*
 * Turns a level's rules into control positions and back, and works out where each control of the
 * dialog stands. The tables in the header drive both exchanges, so control i matches entry i of
 * its table throughout. A dialog object copies the rules when it is built, Open fills the control
 * values from that copy, and each Tick then moves data one way: controls into rules when editing,
 * rules into controls when viewing. Open has to come before the first Tick, which would otherwise
 * read the zeroed control values into the rules. Close does a last exchange, after which Rules
 * holds the outcome.
 */
#include "dialogs/LevelDialog.h"

#include <algorithm>

#include "dialogs/Layout.h"
#include "dialogs/Widgets.h"

namespace fizzant {
namespace {

constexpr Size kButtonSize{130, 24};  // BUT130_ pictures

Rect Placed(Point at, Size size) { return {at.x, at.y, at.x + size.width, at.y + size.height}; }

}  // namespace

int32_t SliderPosition(double value) {
    // The half makes the cast round to the nearest position: 0.29 * 100 comes out just under 29 in
    // binary and would otherwise be cut to 28. The negated test below also sends a NaN to 0, which
    // could not be cast.
    const double p = value * 100 + 0.5;
    // The slider keeps its position within its range, whatever a file held.
    if (!(p >= 0.0)) return 0;
    if (p >= kSliderPositions) return kSliderPositions;
    return static_cast<int32_t>(p);
}

double SliderValue(int32_t position) { return position * 0.01; }

int32_t NumberBoxValue(const LevelNumberBox& box, int32_t value) { return std::clamp(value, box.minimum, box.maximum); }

LevelDialogLayout ComputeLevelDialogLayout(TextUnits u) {
    LevelDialogLayout l;
    // A scratch layout, needed only so that the Layout helpers can place things. At 100 percent
    // its client area is 600 x 452 pixels.
    DialogLayout dialog(u(DialogRect(0, 0, 400, 278)));
    l.client = {dialog.Client().Width(), dialog.Client().Height()};
    for (size_t i = 0; i < kLevelSliders.size(); ++i) l.sliders[i] = u(kLevelSliders[i].rect);

    const Rect add = u(DialogRect(16, 230, 50, 14));
    // Only the corner of the template rectangle is used; the size is the picture's. At 100 percent
    // the button spans 24 to 154.
    dialog.Add(kLevelAddButtonId, Placed({add.left, add.top}, kButtonSize));
    // Button 2's right edge lines up with slider 1022's.
    const LevelSlider& rightColumn = kLevelSliders[4];
    dialog.Add(rightColumn.id, l.sliders[4]);
    // The left edge of 0 is provisional. AlignRightEdges then moves the button under the slider,
    // whose right edge is 570 at 100 percent, so it ends up at 440 to 570.
    dialog.Add(kLevelCancelButtonId, Placed({0, u(DialogRect(313, 230, 50, 14)).top}, kButtonSize));
    AlignRightEdges(dialog, kLevelCancelButtonId, rightColumn.id);
    l.addButton = dialog.RectOf(kLevelAddButtonId);
    l.cancelButton = dialog.RectOf(kLevelCancelButtonId);

    l.nameBox = u(DialogRect(14, 27, 107, 14));

    // The number boxes and check boxes stand centred across the dialog, at
    // their placeholders' tops; a number box is never narrower than its
    // placeholder.
    const std::array<Rect, 3> placeholders = {u(DialogRect(151, 70, 55, 15)), u(DialogRect(151, 110, 55, 15)),
                                              u(DialogRect(151, 150, 55, 15))};
    for (size_t i = 0; i < placeholders.size(); ++i) {
        const LevelNumberBox& box = kLevelNumberBoxes[i];
        dialog.Add(box.id, NumberBox(placeholders[i], box.minimum, box.maximum, box.step).Bounds());
        // Called with a single id, so the box is centred horizontally and keeps its top. One call
        // with all ids would spread them over a row.
        SpreadControls(dialog, {box.id});
        l.numberBoxes[i] = dialog.RectOf(box.id);
    }
    const std::array<Rect, 2> checkPlaces = {u(DialogRect(160, 199, 8, 8)), u(DialogRect(161, 230, 8, 8))};
    for (size_t i = 0; i < checkPlaces.size(); ++i) {
        dialog.Add(kLevelCheckBoxes[i].id, checkPlaces[i]);
        SpreadControls(dialog, {kLevelCheckBoxes[i].id});
        l.checkBoxes[i] = dialog.RectOf(kLevelCheckBoxes[i].id);
    }

    // The gauge stands centred on its placeholder's middle, at its top.
    const Rect g = u(DialogRect(271, 27, 108, 24));
    const Size gauge = DifficultyGauge::kSize;
    // Half the gauge's height is added here and taken off again by TextCentredAt, so the gauge's
    // top is exactly g.top.
    l.gauge = TextCentredAt(gauge, {g.left + g.Width() / 2, g.top + gauge.height / 2});
    return l;
}

void WriteRulesToControls(const LevelRules& rules, LevelControlValues& controls) {
    for (size_t i = 0; i < kLevelNumberBoxes.size(); ++i) {
        const LevelNumberBox& box = kLevelNumberBoxes[i];
        // A count outside the box's range is shown clamped, and when editing the next read writes
        // the clamped count back into the rules.
        controls.numbers[i] = NumberBoxValue(box, rules.*box.field);
    }
    for (size_t i = 0; i < kLevelSliders.size(); ++i)
        controls.sliders[i] = SliderPosition(rules.*kLevelSliders[i].field);
    for (size_t i = 0; i < kLevelCheckBoxes.size(); ++i) controls.checks[i] = rules.*kLevelCheckBoxes[i].field;
}

// Nothing is clamped here: the values must already be within their controls' ranges. Rates come
// back in hundredths, so a rate of 0.123 shown at position 12 returns as 0.12.
void ReadControlsIntoRules(const LevelControlValues& controls, LevelRules& rules) {
    for (size_t i = 0; i < kLevelNumberBoxes.size(); ++i) rules.*kLevelNumberBoxes[i].field = controls.numbers[i];
    for (size_t i = 0; i < kLevelSliders.size(); ++i) rules.*kLevelSliders[i].field = SliderValue(controls.sliders[i]);
    for (size_t i = 0; i < kLevelCheckBoxes.size(); ++i) rules.*kLevelCheckBoxes[i].field = controls.checks[i];
}

LevelCreationDialog::LevelCreationDialog(const LevelRules& rules, bool viewOnly, TextUnits units)
    : viewOnly_(viewOnly), layout_(ComputeLevelDialogLayout(units)) {
    rules_.Assign(rules);
}

void LevelCreationDialog::Open(const Surface* backgroundTexture) {
    gauge_.SetRange(0.0, 100.0);
    gauge_.SetBackground(backgroundTexture, {layout_.gauge.left, layout_.gauge.top});
    // Limited after the prefix is added: a name of 95 characters grows to 103 and is cut to 100.
    values_.name = LimitLevelName("Copy of " + rules_.name);
    WriteRulesToControls(rules_, values_);
    // The gauge shows its face at once; the first tick swings the needle.
    gauge_.Render();
}

void LevelCreationDialog::Tick() {
    if (viewOnly_) {
        WriteRulesToControls(rules_, values_);
        values_.name = rules_.name;
    } else {
        ReadControlsIntoRules(values_, rules_);
    }
    // Done after the exchange, so the needle follows this tick's settings. The factor brings the
    // estimate to the gauge's range of 0 to 100.
    gauge_.SetValue(rules_.DifficultyEstimate() * 100.0, true);
}

// Puts the new settings into the rules without waiting for the next Tick; the gauge still waits
// for it.
void LevelCreationDialog::SliderMoved() {
    if (!viewOnly_) ReadControlsIntoRules(values_, rules_);
}

std::string LimitLevelName(std::string name) {
    // Windows-1252 has one byte per character, so the cut cannot split one.
    if (name.size() > kLevelNameLimit) name.resize(kLevelNameLimit);
    return name;
}

void LevelCreationDialog::Close() {
    rules_.name = LimitLevelName(values_.name);
    // Catches what changed since the last Tick. The name is taken separately because the exchange
    // functions leave it alone.
    if (!viewOnly_) ReadControlsIntoRules(values_, rules_);
}

bool LevelCreationDialog::CanAdd() const { return viewOnly_ || !IsBlankName(values_.name); }

std::string_view LevelCreationDialog::ButtonPicture(int button) const {
    // When viewing, both buttons show OK, since there is nothing to add or cancel.
    if (viewOnly_) return "BUT130_OKAY";
    return button == 1 ? "BUT130_ADD" : "BUT130_CANCEL";
}

}  // namespace fizzant
