// The dialogs' widgets.
#include "dialogs/Widgets.h"

#include <algorithm>
#include <cassert>

#include "base/CodePage.h"

namespace fizzant {

ButtonFace ChooseButtonFace(const ButtonFaces& faces, const ButtonState& state) {
    if (state.pressed && faces.hasPressed) return ButtonFace::Pressed;
    if (state.focused && faces.hasFocused) return ButtonFace::Focused;
    if (state.disabled && faces.hasDisabled) return ButtonFace::Disabled;
    return ButtonFace::Normal;
}

// The suffix is looked up by the enum's numeric value, so kSuffix must keep the order Normal,
// Pressed, Focused, Disabled; reordering either one alone would load the wrong pictures.
std::string FaceName(std::string_view caption, ButtonFace face) {
    static constexpr char kSuffix[] = {'U', 'D', 'F', 'X'};
    std::string name(caption);
    name += kSuffix[static_cast<int>(face)];
    return name;
}

int32_t DigitCellsFor(int32_t bound) {
    // Widened to 64 bits so that negating the lowest int32_t cannot overflow. For -12 the count
    // starts at 2 for the sign and one digit, and the single division makes it 3.
    int64_t v = bound;
    int32_t cells = v < 0 ? 2 : 1;
    if (v < 0) v = -v;
    while (v >= 10) {
        v /= 10;
        ++cells;
    }
    return cells;
}

NumberBox::NumberBox(Rect placeholder, int32_t minimum, int32_t maximum, int32_t step)
    : minimum_(minimum), maximum_(maximum), value_(0), step_(step) {
    assert(minimum <= maximum && "a number box needs an ordered range");
    const int32_t aw = kArrowSize.width;
    const int32_t ah = kArrowSize.height;
    const int32_t cw = (kDigitStripSize.width + 5) / 10;
    // Both bounds are measured because the lower one may be the longer: -10 to 5 needs three
    // cells, though 5 alone needs one.
    cells_ = std::max(DigitCellsFor(minimum), DigitCellsFor(maximum));
    const int32_t w = std::max(cw * cells_ + 2 * aw + 6, placeholder.Width());
    const int32_t h = ah + 6;
    bounds_ = {placeholder.left, placeholder.top, placeholder.left + w, placeholder.top + h};
    // Splits the width left over by the arrows, their 3-pixel margins and the digits evenly. For 0
    // to 99 in a placeholder 120 wide: (120 - 70 - 32) / 2 + 35 = 44, measured from the box's own
    // left edge.
    firstCellLeft_ = (w - (2 * aw + 6) - cw * cells_) / 2 + aw + 3;
    // The constructed value 0 may lie outside the range; it shows clamped.
    value_ = std::clamp(0, minimum_, maximum_);
}

void NumberBox::SetValue(int32_t v) { value_ = std::clamp(v, minimum_, maximum_); }

// The sum is done in 64 bits, so a step taken near the limits of int32_t stops at the bound
// instead of wrapping round.
void NumberBox::Decrement() { value_ = static_cast<int32_t>(std::max<int64_t>(int64_t{value_} - step_, minimum_)); }

void NumberBox::Increment() { value_ = static_cast<int32_t>(std::min<int64_t>(int64_t{value_} + step_, maximum_)); }

Rect NumberBox::DecrementButton() const { return {3, 3, 3 + kArrowSize.width, 3 + kArrowSize.height}; }

Rect NumberBox::IncrementButton() const {
    const int32_t left = bounds_.Width() - 3 - kArrowSize.width;
    return {left, 3, left + kArrowSize.width, 3 + kArrowSize.height};
}

Rect NumberBox::DigitCell(int32_t index) const {
    const int32_t cw = (kDigitStripSize.width + 5) / 10;
    const int32_t left = firstCellLeft_ + index * cw;
    return {left, 3, left + cw, (kDigitStripSize.height + 1) / 2 + 3};
}

std::vector<Rect> NumberBox::DigitSources() const {
    constexpr int32_t kCellW = 16;
    constexpr int32_t kCellH = 24;
    std::string text = std::to_string(value_);
    // Padding on the left keeps the number right-aligned: 7 in three cells gives two blanks and
    // then the digit's source {112, 0, 128, 24}.
    if (static_cast<int32_t>(text.size()) < cells_) text.insert(0, static_cast<size_t>(cells_) - text.size(), ' ');
    std::vector<Rect> sources;
    // The value always fits its cells: it lies within the bounds the cells were counted from.
    for (int32_t i = 0; i < cells_ && i < static_cast<int32_t>(text.size()); ++i) {
        const char ch = text[static_cast<size_t>(i)];
        // Column 0 of row 1 is the blank cell, which the padding spaces keep; a minus sign changes
        // only the column.
        int32_t col = 0;
        int32_t row = 1;
        if (ch >= '0' && ch <= '9') {
            col = ch - '0';
            row = 0;
        } else if (ch == '-') {
            col = 1;
        }
        sources.push_back({col * kCellW, row * kCellH, (col + 1) * kCellW, (row + 1) * kCellH});
    }
    return sources;
}

bool NameBoxAccepts(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    if (c < 0x80) return true;
    // Beyond Latin-1 the code page holds a handful of characters in 0x80..0x9F.
    if (c <= 0xFF) return true;
    if (c > 0xFFFF) return false;
    std::string utf8;
    utf8 += static_cast<char>(0xE0 | (c >> 12));
    utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
    // Below 0x800 the three-byte form built above would be overlong and so invalid UTF-8; it is
    // replaced by two bytes, as U+0152 becomes C5 92.
    if (c < 0x800) utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    // A result of "?" is taken as having no equivalent. A real question mark cannot be mistaken
    // for it, since ASCII was accepted earlier.
    return Utf8ToWindows1252(utf8) != "?";
}

namespace {

// Takes code page bytes, not Unicode code points: byte 0x80 is the euro sign and passes, while
// NameBoxAccepts refuses U+0080.
bool IsControl(unsigned char b) {
    switch (b) {
    case 0x7F:
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D: return true;  // delete, and the bytes the code page leaves unassigned
    default: return b < 0x20;
    }
}

}  // namespace

// An empty name counts as blank too, because all_of holds for an empty range.
bool IsBlankName(std::string_view cp1252) {
    return std::all_of(cp1252.begin(), cp1252.end(), [](char ch) {
        // Where char is signed, 0xA0 would be negative and never match without this conversion.
        const auto b = static_cast<unsigned char>(ch);
        return b == ' ' || b == 0xA0 || IsControl(b);
    });
}

std::string ShownName(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    // Each byte is one character in Windows-1252, so converting byte by byte cannot split one. The
    // output may outgrow the reserved size, as a placeholder takes three bytes.
    for (size_t i = 0; i < cp1252.size(); ++i) {
        if (IsControl(static_cast<unsigned char>(cp1252[i]))) {
            out += kNamePlaceholder;
        } else {
            out += Windows1252ToUtf8(cp1252.substr(i, 1));
        }
    }
    return out;
}

int32_t ComboSelection(int32_t wanted, int32_t count) {
    if (wanted >= 0 && wanted < count) return wanted;
    return count > 0 ? 0 : -1;
}

}  // namespace fizzant
