#include "dialogs/LevelDialog.h"

#include <algorithm>
#include <cmath>

namespace fizzant {
namespace {

constexpr Size kButtonSize{130, 24};   // BUT130_ pictures
constexpr Size kArrowSize{32, 24};     // the number box's arrow pictures
constexpr int32_t kDigitCellWidth = 16;

int32_t DecimalDigits(int32_t v) {
    int32_t n = 1;
    for (int64_t a = v < 0 ? -int64_t{v} : v; a >= 10; a /= 10) ++n;
    return n;
}

Rect Placed(Point at, Size size) { return {at.x, at.y, at.x + size.width, at.y + size.height}; }

// A control moved so that it stands centred across the client area, its top kept.
Rect CentredAcross(Rect r, int32_t clientWidth) {
    const int32_t left = (clientWidth - r.Width()) / 2;
    return {left, r.top, left + r.Width(), r.bottom};
}

}  // namespace

int32_t SliderPosition(double value) {
    const double p = value * 100 + 0.5;
    // The slider keeps its position within its range, whatever a file held.
    if (!(p >= 0.0)) return 0;
    if (p >= kSliderPositions) return kSliderPositions;
    return static_cast<int32_t>(p);
}

double SliderValue(int32_t position) { return position * 0.01; }

int32_t NumberBoxValue(const LevelNumberBox& box, int32_t value) {
    return std::clamp(value, box.minimum, box.maximum);
}

LevelDialogLayout ComputeLevelDialogLayout() {
    LevelDialogLayout l;
    const Rect client = DialogRect(0, 0, 400, 278);
    l.client = {client.Width(), client.Height()};

    const Rect add = DialogRect(16, 230, 50, 14);
    l.addButton = Placed({add.left, add.top}, kButtonSize);
    // Button 2's right edge lines up with slider 1022's.
    const Rect cancel = DialogRect(313, 230, 50, 14);
    const int32_t alignedRight = kLevelSliders[4].rect.right;
    l.cancelButton = Placed({alignedRight - kButtonSize.width, cancel.top}, kButtonSize);

    l.nameBox = DialogRect(14, 27, 107, 14);

    // A number box is never narrower than its placeholder: room for its digits
    // between the two arrows, and three pixels of frame on every side.
    const std::array<Rect, 3> placeholders = {DialogRect(151, 70, 55, 15), DialogRect(151, 110, 55, 15),
                                              DialogRect(151, 150, 55, 15)};
    for (size_t i = 0; i < placeholders.size(); ++i) {
        const LevelNumberBox& box = kLevelNumberBoxes[i];
        const int32_t cells = std::max(DecimalDigits(box.minimum), DecimalDigits(box.maximum));
        const int32_t w = std::max(kDigitCellWidth * cells + 2 * kArrowSize.width + 6, placeholders[i].Width());
        const Rect r = Placed({placeholders[i].left, placeholders[i].top}, {w, kArrowSize.height + 6});
        l.numberBoxes[i] = CentredAcross(r, l.client.width);
    }
    l.checkBoxes = {CentredAcross(DialogRect(160, 199, 8, 8), l.client.width),
                    CentredAcross(DialogRect(161, 230, 8, 8), l.client.width)};

    // The gauge stands centred on its placeholder's middle, at its top.
    const Rect g = DialogRect(271, 27, 108, 24);
    l.gauge = Placed({g.left + g.Width() / 2 - DifficultyGauge::kSize.width / 2, g.top}, DifficultyGauge::kSize);
    return l;
}

void WriteRulesToControls(const LevelRules& rules, LevelControls& controls) {
    for (size_t i = 0; i < kLevelNumberBoxes.size(); ++i) {
        const LevelNumberBox& box = kLevelNumberBoxes[i];
        controls.numbers[i] = NumberBoxValue(box, rules.*box.field);
    }
    for (size_t i = 0; i < kLevelSliders.size(); ++i) controls.sliders[i] = SliderPosition(rules.*kLevelSliders[i].field);
    for (size_t i = 0; i < kLevelCheckBoxes.size(); ++i) controls.checks[i] = rules.*kLevelCheckBoxes[i].field;
}

void ReadControlsIntoRules(const LevelControls& controls, LevelRules& rules) {
    for (size_t i = 0; i < kLevelNumberBoxes.size(); ++i) rules.*kLevelNumberBoxes[i].field = controls.numbers[i];
    for (size_t i = 0; i < kLevelSliders.size(); ++i) rules.*kLevelSliders[i].field = SliderValue(controls.sliders[i]);
    for (size_t i = 0; i < kLevelCheckBoxes.size(); ++i) rules.*kLevelCheckBoxes[i].field = controls.checks[i];
}

LevelCreationDialog::LevelCreationDialog(const LevelRules& rules, bool viewOnly)
    : viewOnly_(viewOnly), layout_(ComputeLevelDialogLayout()) {
    rules_.Assign(rules);
}

void LevelCreationDialog::Open(const Surface* backgroundTexture) {
    gauge_.SetRange(0.0, 100.0);
    gauge_.SetBackground(backgroundTexture, {layout_.gauge.left, layout_.gauge.top});
    controls_.name = "Copy of " + rules_.name;
    WriteRulesToControls(rules_, controls_);
    // The gauge shows its face at once; the first tick swings the needle.
    gauge_.Render();
}

void LevelCreationDialog::Tick() {
    if (viewOnly_) {
        WriteRulesToControls(rules_, controls_);
        controls_.name = rules_.name;
    } else {
        ReadControlsIntoRules(controls_, rules_);
    }
    gauge_.SetValue(rules_.DifficultyEstimate() * 100.0, true);
}

void LevelCreationDialog::SliderMoved() {
    if (!viewOnly_) ReadControlsIntoRules(controls_, rules_);
}

void LevelCreationDialog::Close() {
    rules_.name = controls_.name;
    if (!viewOnly_) ReadControlsIntoRules(controls_, rules_);
}

std::string_view LevelCreationDialog::ButtonPicture(int button) const {
    if (viewOnly_) return "BUT130_OKAY";
    return button == 1 ? "BUT130_ADD" : "BUT130_CANCEL";
}

}  // namespace fizzant

namespace fizzant {
// Not built yet: the dialog closes at once as if cancelled.
bool RunLevelCreationDialog(SDL_Window* /*parent*/, LevelRules& /*rules*/, bool /*viewOnly*/) { return false; }
}  // namespace fizzant
