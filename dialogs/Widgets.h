#pragma once
// The dialogs' widgets, apart from any window: which picture a picture
// button shows, the number box with its seven-segment digits and arrows, and
// the colours of the level drop-down. The ImGui code draws what these say.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Surface.h"

namespace fizzant {

//-----------------------------------------------------------------------------
// [SECTION] Picture buttons
//-----------------------------------------------------------------------------

// A picture button's faces are the bitmaps named caption + U (normal, always
// there), D (pressed), F (focused) and X (disabled).
enum class ButtonFace { Normal, Pressed, Focused, Disabled };

struct ButtonFaces {
    bool hasPressed = false;
    bool hasFocused = false;
    bool hasDisabled = false;
};

struct ButtonState {
    bool pressed = false;
    bool focused = false;
    bool disabled = false;
};

// The pressed face while held, else the focused one, else the disabled one,
// each only if the button has it; otherwise the normal face.
ButtonFace ChooseButtonFace(const ButtonFaces& faces, const ButtonState& state);

// The resource name of one face: "BUT80_PLAY" and Pressed give "BUT80_PLAYD".
std::string FaceName(std::string_view caption, ButtonFace face);

//-----------------------------------------------------------------------------
// [SECTION] Number box
//-----------------------------------------------------------------------------

// The digit strip: digits 0 to 9 in the top row of 16 x 24 cells; the bottom
// row starts with a blank cell and a minus sign.
inline constexpr int32_t kDigitStripBitmap = 174;
inline constexpr Size kDigitStripSize{160, 48};
// The arrows: left 169 (pressed 168), right 171 (pressed 170), 32 x 24 each.
inline constexpr int32_t kLeftArrowBitmap = 169;
inline constexpr int32_t kLeftArrowPressedBitmap = 168;
inline constexpr int32_t kRightArrowBitmap = 171;
inline constexpr int32_t kRightArrowPressedBitmap = 170;
inline constexpr Size kArrowSize{32, 24};

inline constexpr int32_t kDecrementButtonId = 950;
inline constexpr int32_t kIncrementButtonId = 951;

// One whole number between two bounds, changed only by its two arrows.
// Nothing tells the owner of a change: the owner reads Value().
class NumberBox {
public:
    // Laid out in the placeholder's rectangle (client pixels of its dialog):
    // never narrower than the placeholder, 30 pixels high, the digits centred
    // between the arrows.
    NumberBox(Rect placeholder, int32_t minimum, int32_t maximum, int32_t step);

    void SetValue(int32_t v);  // clamped to the range
    int32_t Value() const { return value_; }
    int32_t Minimum() const { return minimum_; }
    int32_t Maximum() const { return maximum_; }
    void Decrement();  // value - step, not below the minimum
    void Increment();  // value + step, not above the maximum

    int32_t Cells() const { return cells_; }
    Rect Bounds() const { return bounds_; }  // the box in its dialog's client pixels
    Rect DecrementButton() const;            // relative to the box
    Rect IncrementButton() const;            // relative to the box
    Rect DigitCell(int32_t index) const;     // cell index 0.. of the digits, relative to the box
    // For each cell, left to right, the cell of the digit strip it shows.
    std::vector<Rect> DigitSources() const;

private:
    int32_t minimum_ = 0;
    int32_t maximum_ = 9;
    int32_t value_ = 0;
    int32_t step_ = 1;
    Rect bounds_;  // client pixels of the dialog
    int32_t firstCellLeft_ = 0;
    int32_t cells_ = 1;  // digit cells shown
};

// The number of digit cells a bound needs; a negative bound takes one more
// for its minus sign.
int32_t DigitCellsFor(int32_t bound);

//-----------------------------------------------------------------------------
// [SECTION] Names
//-----------------------------------------------------------------------------

// What the dialogs' name boxes take, typed or pasted: a character that
// Windows-1252 holds and that is no control character.
bool NameBoxAccepts(char32_t c);

// True when a name holds nothing but blanks (spaces, no-break spaces, control
// characters): such a name cannot be told apart in the level list.
bool IsBlankName(std::string_view cp1252);

// The visible placeholder, U+FFFD in UTF-8.
inline constexpr std::string_view kNamePlaceholder = "\xEF\xBF\xBD";
// A Windows-1252 name as the dialogs show it, in UTF-8: a control character
// or one of the five bytes the code page leaves unassigned shows as the
// placeholder, instead of breaking the line or showing as nothing.
std::string ShownName(std::string_view cp1252);

//-----------------------------------------------------------------------------
// [SECTION] Colour list box
//-----------------------------------------------------------------------------

// The level drop-down: navy text on white, in its field and in its list.
struct ColourComboBoxColours {
    uint32_t background = 0xFFFFFF;  // 0x00RRGGBB
    uint32_t text = 0x000080;
};

// The selection the drop-down shows for a wanted one: the index itself when
// the list has it, otherwise the first entry (or none, -1, for an empty list).
int32_t ComboSelection(int32_t wanted, int32_t count);

}  // namespace fizzant
