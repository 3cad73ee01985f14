#pragma once
// Where everything of the game screen lies for a window size and a graphics
// size index: the board's cells, the board rectangle and the panel beside it.
// All rectangles are in the display surface's pixels, half-open; every
// division rounds toward zero.
#include <array>
#include <cstdint>

#include "engine/CellCoord.h"
#include "graphics/Surface.h"

namespace fizzant {

// The scale of one graphics size index (0: 800 x 600, 1: 1024 x 768).
struct ScreenScale {
    int32_t bubbleSize;     // bs: cell width and sprite square, pixels
    int32_t rowPitch;       // p: distance between rows, pixels
    int32_t leftMargin;     // L0: left edge of cell (0, 0)'s centre column, pixels
    int32_t boxHeight;      // hb: panel box height, pixels
    int32_t boxWidthLimit;  // widest panel box, pixels
};

constexpr ScreenScale ScaleFor(int32_t graphicsSizeIndex) {
    return graphicsSizeIndex == 0 ? ScreenScale{32, 28, 6, 28, 120} : ScreenScale{40, 34, 16, 36, 160};
}

struct ScreenLayout {
    ScreenScale scale = ScaleFor(0);
    Rect unitCell{0, 0, 1, 1};         // cell (0, 0); every cell derives from it
    Rect board;                        // the playing field
    std::array<Rect, 2> powerBars{};   // fan energy, freeze energy
    std::array<Rect, 3> panelBoxes{};  // lives, crowns, letters
    Rect topBox;                       // the small text box at the panel's top
    Rect levelBox;                     // 120 by 60: the level name picture

    // A cell's rectangle: bs wide, p high.
    Rect CellRect(CellCoord c) const;
    // A cell's sprite square: its rectangle grown to bs by bs.
    Rect CellSquare(CellCoord c) const;
    // A rectangle of cell size grown to its sprite square.
    Rect SquareOf(Rect cellRect) const;
};

// The layout of a surface of the given size for a board of columns by rows.
ScreenLayout ComputeLayout(Size surface, int32_t graphicsSizeIndex, int32_t columns, int32_t rows);

// r grown by the given amounts (negative amounts shrink it).
constexpr Rect Grow(const Rect& r, int32_t dx, int32_t dy) {
    return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}
constexpr Rect Offset(const Rect& r, int32_t dx, int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
constexpr Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace fizzant
