// Picture button faces, the number box, the name boxes' characters and the level drop-down's selection.
#include <gtest/gtest.h>

#include "dialogs/Widgets.h"

namespace fizzant {
namespace {

// A face is picked only when its state is set and its picture exists; otherwise the next one in
// the order is tried, down to Normal.
TEST(PictureButton, FacePrefersPressedThenFocusedThenDisabled) {
    // Both structs list their flags as pressed, focused, disabled. The last case sets pressed and
    // disabled with just a disabled picture, so the pressed state falls through to Disabled.
    const ButtonFaces all{true, true, true};
    const ButtonFaces upAndDown{true, false, false};
    struct Case {
        ButtonFaces faces;
        ButtonState state;
        ButtonFace face;
    };
    const Case cases[] = {
        {all, {}, ButtonFace::Normal},
        {all, {true, true, true}, ButtonFace::Pressed},
        {all, {false, true, true}, ButtonFace::Focused},
        {all, {false, false, true}, ButtonFace::Disabled},
        {upAndDown, {false, true, true}, ButtonFace::Normal},  // disabled without an X picture
        {ButtonFaces{false, false, true}, {true, false, true}, ButtonFace::Disabled},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseButtonFace(c.faces, c.state), c.face);
    // The face is told by a one-letter suffix on the picture's base name.
    EXPECT_EQ(FaceName("BUT130_CONTINUE", ButtonFace::Disabled), "BUT130_CONTINUEX");
    EXPECT_EQ(FaceName("BUT80_PLAY", ButtonFace::Normal), "BUT80_PLAYU");
}

// Cells are 16 x 24, arrows 32 wide, with a 3-pixel edge all round. Two cells need 2 * 16 + 2 * 32
// + 2 * 3 = 102 by 24 + 6 = 30, so the 82 x 24 placeholder grows right and down from its top left
// corner.
TEST(NumberBox, LayoutFromThePlaceholder) {
    // 55 x 15 dialog units of the level dialog are narrower than the box needs.
    const NumberBox narrow({100, 40, 182, 64}, 3, 12, 1);
    EXPECT_EQ(narrow.Cells(), 2);
    EXPECT_EQ(narrow.Bounds(), (Rect{100, 40, 100 + 16 * 2 + 64 + 6, 70}));
    EXPECT_EQ(narrow.DigitCell(0), (Rect{35, 3, 51, 27}));
    EXPECT_EQ(narrow.DecrementButton(), (Rect{3, 3, 35, 27}));
    EXPECT_EQ(narrow.IncrementButton(), (Rect{102 - 35, 3, 102 - 3, 27}));

    // A wider placeholder keeps its width and centres the digits between the arrows.
    const NumberBox wide({0, 0, 150, 20}, 2, 7, 1);
    EXPECT_EQ(wide.Bounds().Width(), 150);
    EXPECT_EQ(wide.Cells(), 1);
    // The arrows leave 35 to 115 free; a 16-pixel cell centred there runs from 67 to 83, 32 pixels
    // from either arrow.
    const Rect cell = wide.DigitCell(0);
    EXPECT_EQ(cell.left - 35, (150 - 35) - cell.right);
}

// Sources are rectangles in the digit picture: digit d starts at x = 16 * d in the top row, while
// the blank and the minus sign sit in the second row. Short values are padded on the left, so the
// list keeps one entry per cell.
TEST(NumberBox, DigitsArePaddedWithBlankCells) {
    NumberBox box({0, 0, 10, 10}, 3, 12, 1);
    box.SetValue(3);
    const std::vector<Rect> three = box.DigitSources();
    ASSERT_EQ(three.size(), 2u);
    EXPECT_EQ(three[0], (Rect{0, 24, 16, 48}));  // the blank cell
    EXPECT_EQ(three[1], (Rect{48, 0, 64, 24}));  // digit 3
    box.SetValue(12);
    EXPECT_EQ(box.DigitSources()[0], (Rect{16, 0, 32, 24}));

    // The cell count must fit the longer of the two limits as written: "-5" needs two although 9
    // needs one.
    NumberBox negative({0, 0, 10, 10}, -5, 9, 1);
    EXPECT_EQ(negative.Cells(), 2);  // a minus sign and a digit
    negative.SetValue(-5);
    EXPECT_EQ(negative.DigitSources()[0], (Rect{16, 24, 32, 48}));  // the minus sign
}

TEST(NumberBox, ArrowsAndValuesStayInRange) {
    NumberBox box({0, 0, 10, 10}, 2, 10, 3);
    EXPECT_EQ(box.Value(), 2);  // the constructed 0 is clamped
    box.SetValue(99);
    EXPECT_EQ(box.Value(), 10);
    box.Increment();
    EXPECT_EQ(box.Value(), 10);
    box.Decrement();
    EXPECT_EQ(box.Value(), 7);
    // From 7 the steps go to 4, then to 1, which is clamped to the minimum 2.
    box.Decrement();
    box.Decrement();
    EXPECT_EQ(box.Value(), 2);
    box.SetValue(-4);
    EXPECT_EQ(box.Value(), 2);
}

// Input is tested as Unicode code points, so the euro sign passes as U+20AC although its byte is
// 0x80, while 0x81 has no character in the code page.
TEST(NameBox, TakesWhatWindows1252HoldsAndNoControlCharacter) {
    struct Case {
        char32_t c;
        bool accepted;
    };
    const Case cases[] = {
        {U'a', true},       {U'?', true},       {U' ', true},       {U'\u00E9', true},  // é
        {U'\u20AC', true},  {U'\u0152', true},  {U'\u2122', true},  {U'\u00FF', true},  // € Œ ™ ÿ
        {U'\n', false},     {U'\t', false},     {0x7F, false},      {0x81, false},      // controls, C1
        {U'\u2713', false}, {U'\u0100', false}, {U'\u4E2D', false}, {0x1F600, false},   // beyond the code page
    };
    for (const Case& c : cases) EXPECT_EQ(NameBoxAccepts(c.c), c.accepted) << std::hex << static_cast<uint32_t>(c.c);
}

// Blank means nothing but spaces, no-break spaces, controls and bytes without a character. Such a
// name can still show placeholders, one for each byte that cannot be drawn.
TEST(NameBox, BlankNamesAndHowNamesShow) {
    struct Case {
        std::string cp1252;
        bool blank;
        std::string shown;  // UTF-8
    };
    const std::string p(kNamePlaceholder);
    const Case cases[] = {
        {"", true, ""},
        {"   ", true, "   "},
        {" \xA0\t", true, " \u00A0" + p},
        {"\n", true, p},
        {" a ", false, " a "},
        {"Fast\nLevel", false, "Fast" + p + "Level"},
        {"\x80uro \x8C\x9C \x85", false, "\u20ACuro \u0152\u0153 \u2026"},
        {"\x81\x8D\x8F\x90\x9D\x7F", true, p + p + p + p + p + p},
        {"Caf\xE9 \x99", false, "Caf\u00E9 \u2122"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsBlankName(c.cp1252), c.blank) << c.shown;
        EXPECT_EQ(ShownName(c.cp1252), c.shown);
    }
}

// An index outside the list selects entry 0, but an empty list gives -1, since it has no first
// entry.
TEST(ColourComboBox, SelectionFallsBackToTheFirstEntry) {
    EXPECT_EQ(ComboSelection(3, 5), 3);
    EXPECT_EQ(ComboSelection(5, 5), 0);
    EXPECT_EQ(ComboSelection(-1, 5), 0);
    EXPECT_EQ(ComboSelection(0, 0), -1);
    const ColourComboBoxColours colours;
    EXPECT_EQ(colours.background, 0xFFFFFFu);
    EXPECT_EQ(colours.text, 0x000080u);
}

}  // namespace
}  // namespace fizzant
