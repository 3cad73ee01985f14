#pragma once
// SpriteSet: a sheet of equal cells with an alpha mask, and the sprite blitter
// that draws one cell with one of eight orientations, an extra clip rectangle and
// one of three blend rules chosen by BlendParams. Bit-exact: the plain and the
// threshold rules in integers, the opacity rule in doubles.
#include <cstdint>
#include <span>

#include "graphics/Surface.h"

namespace fizzant {

inline constexpr Pixel kNoFillColour = 0xFFFFFFFF;

// Steers one sprite draw; built with these defaults and changed field by field.
struct BlendParams {
    int32_t orientation =
        0;  // bit 0 mirror left-right, bit 1 top-bottom; bits 2-3 quarter turns (1 anticlockwise, 2 half, 3 clockwise)
    Rect clip{0, 0, 0, 0};             // extra clip in destination coordinates; empty: none
    int32_t threshold = -1;            // -1 none; 0..255: mask at or above drawn at full strength, below not at all
    Pixel fillColour = kNoFillColour;  // kNoFillColour: the sprite's colours; else every drawn pixel takes it
    double opacity = -1.0;             // negative: none; >= 0: global opacity factor
};

class SpriteSet {
public:
    SpriteSet() = default;  // empty: cell 0 by 0

    // Cell size cw by ch; colour and mask decoded from BMP file bytes, then
    // MaskFromBlue on the mask.
    BitmapError Load(std::span<const uint8_t> colourFile, std::span<const uint8_t> maskFile, Size cell);
    // Cell size cw by ch; colour and mask resized to cols * cw by rows * ch, for the caller to fill.
    bool CreateBlank(Size cell, int32_t cols, int32_t rows);

    // Draws cell (cell.x = column, cell.y = row) with its top-left at `at`. Returns the
    // destination rectangle actually covered (empty when nothing was drawn). The cell
    // must lie inside the sheet.
    Rect DrawCell(Surface& dst, Point cell, Point at, const BlendParams& params) const;

    int32_t cellWidth = 0;   // pixels
    int32_t cellHeight = 0;  // pixels
    Surface colour;          // the sheet's colours
    Surface mask;            // per colour pixel an alpha 0..255 in bits 0-7, zero above
    bool hasMask = false;
};

// The sprite blitter itself: draws the w by h block of colour/mask at srcPoint into
// dst at dstRect (l, t, l + w, t + h). Returns the clipped destination rectangle.
Rect BlitSprite(Surface& dst, Rect dstRect, Point srcPoint, const Surface& colour, const Surface& mask,
                const BlendParams& params);

// The channel mix of the blend rules: each channel (a * w + b * (256 - w)) >> 8; w >= 256 gives a.
constexpr Pixel Mix(Pixel a, Pixel b, uint32_t w) {
    if (w >= 256) return a;
    const uint32_t rb = ((a & 0xFF00FF) * w + (b & 0xFF00FF) * (256 - w)) >> 8;
    const uint32_t g = ((a & 0x00FF00) * w + (b & 0x00FF00) * (256 - w)) >> 8;
    return (rb & 0xFF00FF) | (g & 0x00FF00);
}

}  // namespace fizzant
