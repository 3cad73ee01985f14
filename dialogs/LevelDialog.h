#pragma once
// The level creation dialog: one level's thirteen play settings as sliders,
// number boxes and check boxes, its name, and a gauge showing how hard the
// level is while the player moves the controls. The control panel opens it
// to add a level (on a copy the player may change) or to view one (every
// change snaps back at once).
//
// RunLevelCreationDialog (Dialogs.h) is the window; LevelCreationDialog below
// is its plain logic (layout, the exchange between rules and controls, the
// 40 ms tick), so that it can be driven without a display.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/DifficultyGauge.h"
#include "dialogs/Layout.h"
#include "graphics/Surface.h"
#include "rules/LevelRules.h"

namespace fizzant {

// --- Value mapping ---------------------------------------------------------

inline constexpr int32_t kSliderPositions = 100;  // sliders run 0..100
// A rate v shows at position trunc(v * 100 + 0.5), held within the slider's range.
int32_t SliderPosition(double value);
// Position p stands for p * 0.01.
double SliderValue(int32_t position);

// The dialog's 8-point font gives 6 x 13 pixel base units: one dialog unit is a
// quarter of the width and an eighth of the height, rounded to the nearest pixel.
constexpr int32_t DialogUnitsX(int32_t du) { return (du * 6 + (du >= 0 ? 2 : -2)) / 4; }
constexpr int32_t DialogUnitsY(int32_t du) { return (du * 13 + (du >= 0 ? 4 : -4)) / 8; }
// A template rectangle (left, top, width, height in dialog units) in pixels.
constexpr Rect DialogRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    return {DialogUnitsX(x), DialogUnitsY(y), DialogUnitsX(x + w), DialogUnitsY(y + h)};
}

// --- Controls --------------------------------------------------------------

inline constexpr int32_t kLevelAddButtonId = 1;  // Add, or OK when viewing
// The longest level name the name box takes, in Windows-1252 characters: far
// more than the box shows, and small beside what the save files hold.
inline constexpr size_t kLevelNameLimit = 100;
std::string LimitLevelName(std::string name);
inline constexpr int32_t kLevelCancelButtonId = 2;

struct LevelSlider {
    int32_t id;
    std::string_view label;
    Rect rect;                  // pixels in the client area
    double LevelRules::*field;  // a rate 0..1
};

struct LevelNumberBox {
    int32_t id;
    std::string_view label;
    int32_t minimum, maximum, step;
    int32_t LevelRules::*field;
};

struct LevelCheckBox {
    int32_t id;
    std::string_view label;
    bool LevelRules::*field;
};

inline constexpr std::array<LevelSlider, 8> kLevelSliders = {{
    {1018, "Bubble Rate", DialogRect(14, 70, 107, 21), &LevelRules::arrivalRate},
    {1019, "Creatures", DialogRect(14, 110, 107, 21), &LevelRules::creatureRate},
    {1020, "Wild Bubbles", DialogRect(14, 150, 107, 21), &LevelRules::wildRate},
    {1021, "Doom Bubbles", DialogRect(14, 190, 107, 21), &LevelRules::doomRate},
    {1022, "Speed + / Level", DialogRect(273, 70, 107, 21), &LevelRules::speedPerLevel},
    {1023, "Creatures + / Level", DialogRect(273, 110, 107, 21), &LevelRules::creaturesPerLevel},
    {1024, "Colours + / Level", DialogRect(273, 150, 107, 21), &LevelRules::coloursPerLevel},
    {1030, "Strong Creatures", DialogRect(273, 190, 107, 21), &LevelRules::strongCreatures},
}};

inline constexpr std::array<LevelNumberBox, 3> kLevelNumberBoxes = {{
    {1025, "No. of Colours", 3, 12, 1, &LevelRules::colourCount},
    {1026, "No. of Rows", 2, 10, 1, &LevelRules::rowCount},
    {1027, "No. Needed To Pop", 2, 7, 1, &LevelRules::popCount},
}};

inline constexpr std::array<LevelCheckBox, 2> kLevelCheckBoxes = {{
    {1029, "Speedup After Crown", &LevelRules::speedupAfterCrown},
    {1031, "Occasional Doom Bubbles", &LevelRules::occasionalDoom},
}};

// Where everything stands, in pixels of the client area, after the opening
// moves (number boxes and check boxes centred, the gauge centred on its place,
// the Cancel button's right edge under slider 1022's).
struct LevelDialogLayout {
    Size client;                      // the client area
    std::array<Rect, 8> sliders;      // as kLevelSliders
    Rect addButton, cancelButton;     // buttons 1 and 2, 130 x 24
    Rect nameBox;                     // 1014
    std::array<Rect, 3> numberBoxes;  // as kLevelNumberBoxes
    std::array<Rect, 2> checkBoxes;   // as kLevelCheckBoxes
    Rect gauge;                       // 1032, 120 x 45
};
// The places are given for text of the usual size and laid out in the units
// of the text drawn; the pictures (buttons, number boxes, gauge) keep their size.
LevelDialogLayout ComputeLevelDialogLayout(TextUnits units = {});

// A number box's shown value: held within its range.
int32_t NumberBoxValue(const LevelNumberBox& box, int32_t value);

// What the controls show.
struct LevelControlValues {
    std::string name;                  // the name box, Windows-1252
    std::array<int32_t, 8> sliders{};  // positions 0..100, as kLevelSliders
    std::array<int32_t, 3> numbers{};  // as kLevelNumberBoxes
    std::array<bool, 2> checks{};      // as kLevelCheckBoxes
};

// Each number box within its range, each slider at its field's position, each
// check box from its flag. The name box is left alone.
void WriteRulesToControls(const LevelRules& rules, LevelControlValues& controls);
// The counts from the number boxes, the rates from the positions x 0.01, the
// flags from the check boxes. The name is left alone.
void ReadControlsIntoRules(const LevelControlValues& controls, LevelRules& rules);

// The dialog's behaviour without its window.
class LevelCreationDialog {
public:
    static constexpr std::string_view kCaption = "Fizzant - Level Creation";
    static constexpr std::string_view kViewingCaption = "Viewing Rules - Changes not permitted";
    static constexpr uint32_t kTickMs = 40;  // the period of the exchange with the controls

    LevelCreationDialog(const LevelRules& rules, bool viewOnly, TextUnits units = {});

    // The opening: the name box "Copy of " + name, the controls from the rules,
    // the gauge's range and background. The texture must outlive the dialog.
    void Open(const Surface* backgroundTexture);
    // Every 40 ms: view-only puts everything back (the plain name too); otherwise
    // the controls are read into the rules. Then the gauge follows the estimate.
    void Tick();
    // A slider moved: unless view-only, the controls are read into the rules.
    void SliderMoved();
    // Closing after either button: the name as typed, and unless view-only the controls.
    void Close();

    std::string_view Caption() const { return viewOnly_ ? kViewingCaption : kCaption; }
    // The picture base names of buttons 1 and 2.
    std::string_view ButtonPicture(int button) const;
    bool ViewOnly() const { return viewOnly_; }
    // Add (and Enter) take effect only for a name that is not blank; the OK
    // of view-only mode always does.
    bool CanAdd() const;
    const LevelRules& Rules() const { return rules_; }
    LevelControlValues& Values() { return values_; }
    const LevelControlValues& Values() const { return values_; }
    DifficultyGauge& Gauge() { return gauge_; }
    const LevelDialogLayout& Layout() const { return layout_; }

private:
    LevelRules rules_;  // the dialog's own copy
    bool viewOnly_;
    LevelControlValues values_;
    DifficultyGauge gauge_;
    LevelDialogLayout layout_;
};

}  // namespace fizzant
