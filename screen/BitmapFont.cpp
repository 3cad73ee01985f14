/*
 * Turns text into glyph cells and draws them at a fixed advance. The centring calls only work out
 * a pen position and hand over to DrawString, whose box they return.
 */
#include "screen/BitmapFont.h"

#include <string_view>

#include "screen/SpriteDrawing.h"

namespace fizzant {

namespace {

// Rows 7 to 9 of the sheet, ten to a row; 0xA3 is the pound sign.
constexpr std::string_view kPunctuation =
    ".,-+=*@~'\""
    "()[]{}\\:;_"
    "$\xA3#/<>?%&^";

// The unused end of the third row: Z, the last capital, sits at column 5.
constexpr Point kBlankCell{9, 2};

int32_t Length(std::string_view text) { return static_cast<int32_t>(text.size()); }

}  // namespace

// For example 'k' is letter 10, giving column 0 of row 4, and '?' is at index 26 of the
// punctuation, giving column 6 of row 9.
Point BitmapFont::GlyphCell(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return {(c - 'A') % 10, (c - 'A') / 10};
    if (c >= 'a' && c <= 'z') return {(c - 'a') % 10, (c - 'a') / 10 + 3};
    if (c >= '0' && c <= '9') return {c - '0', 6};
    const size_t index = kPunctuation.find(static_cast<char>(c));
    if (index != std::string_view::npos) {
        const int32_t i = static_cast<int32_t>(index);
        return {i % 10, 7 + i / 10};
    }
    return kBlankCell;
}

void BitmapFont::DrawGlyph(Point cell, Point pen, Surface& dst) const {
    DrawSpriteCell(glyphs, dst, cell, {pen.x - kGlyphSize / 2, pen.y - kGlyphSize / 2}, params);
}

Rect BitmapFont::DrawString(std::string_view text, Point pen, Surface& dst) const {
    for (int32_t i = 0; i < Length(text); ++i) {
        DrawGlyph(GlyphCell(static_cast<unsigned char>(text[i])), {pen.x + i * advance, pen.y}, dst);
    }
    // The box counts advances, not glyph pixels: three characters from pen 100 at advance 20 span
    // 90 to 150.
    const int32_t left = pen.x - advance / 2;
    const int32_t top = pen.y - lineHeight / 2;
    return {left, top, left + Length(text) * advance, top + lineHeight};
}

Rect BitmapFont::DrawTextCentred(std::string_view text, Point centre, Surface& dst) const {
    // The pen marks the first character's centre, hence one advance less: three characters around
    // 100 start at 80.
    const int32_t x0 = centre.x - (Length(text) * advance - advance) / 2;
    return DrawString(text, {x0, centre.y}, dst);
}

Rect BitmapFont::DrawTextInRect(std::string_view text, const Rect& rect, Surface& dst) const {
    return DrawTextCentred(text, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, dst);
}

Size BitmapFont::MeasureText(std::string_view text) const { return {Length(text) * advance, lineHeight}; }

}  // namespace fizzant
