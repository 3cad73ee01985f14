#pragma once
// The game's bitmap font: rounded yellow letters with a dark outline, cut from
// one 10 by 10 sheet of 36-pixel glyphs (colour 162, mask 161). Characters are
// single Windows-1252 bytes; a byte the sheet does not hold draws as a space.
// Glyphs are wider than the advance; their masks hide the overlap.
#include <cstdint>
#include <string_view>

#include "graphics/SpriteSet.h"
#include "graphics/Surface.h"

namespace fizzant {

class BitmapFont {
public:
    static constexpr int32_t kGlyphSize = 36;  // pixels, square cells

    // The sheet cell (column, row) of a character.
    static Point GlyphCell(unsigned char c);

    // Draws a cell with its centre on the pen point.
    void DrawGlyph(Point cell, Point pen, Surface& dst) const;
    // Draws text with the first character's centre at (x0, y); returns the line's box.
    Rect DrawString(std::string_view text, Point pen, Surface& dst) const;
    // Draws text centred on a point; returns the line's box.
    Rect DrawTextCentred(std::string_view text, Point centre, Surface& dst) const;
    // Draws text centred in a rectangle; returns the line's box.
    Rect DrawTextInRect(std::string_view text, const Rect& rect, Surface& dst) const;
    Size MeasureText(std::string_view text) const;

    SpriteSet glyphs;         // 10 by 10 cells of kGlyphSize; empty: the font measures but draws nothing
    int32_t advance = 20;     // pixels between the centres of two characters
    int32_t lineHeight = 30;  // pixels of one line
    BlendParams params;       // used for every glyph
};

}  // namespace fizzant
