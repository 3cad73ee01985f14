// The layout of the board and the panel.
#include "screen/ScreenLayout.h"

#include <algorithm>

#include "engine/HexGrid.h"

namespace fizzant {

Rect ScreenLayout::CellRect(CellCoord c) const {
    const int32_t bs = scale.bubbleSize;
    const int32_t shift = IsOddRow(c.row) ? 0 : bs / 2;  // even rows sit half a bubble right
    return Offset(unitCell, bs * c.col + shift, scale.rowPitch * c.row);
}

Rect ScreenLayout::SquareOf(Rect cellRect) const { return Grow(cellRect, 0, (scale.bubbleSize - scale.rowPitch) / 2); }

Rect ScreenLayout::CellSquare(CellCoord c) const { return SquareOf(CellRect(c)); }

ScreenLayout ComputeLayout(Size surface, int32_t graphicsSizeIndex, int32_t columns, int32_t rows) {
    ScreenLayout l;
    l.scale = ScaleFor(graphicsSizeIndex);
    const int32_t W = surface.width;
    const int32_t H = surface.height;
    const int32_t bs = l.scale.bubbleSize;
    const int32_t p = l.scale.rowPitch;
    const int32_t half = (bs - p) / 2;  // a square sticks out of its cell by this, top and bottom

    const int32_t vTop = (H - ((rows - 1) * p + bs)) / 2;
    l.unitCell = {l.scale.leftMargin - bs / 2, vTop - p + half, l.scale.leftMargin + bs / 2, vTop + half};

    // From the left edge of cell (1, 1) to the right edge of cell (columns, 1),
    // and from row 1's square tops to the last row's square bottoms.
    const int32_t boardLeft = l.unitCell.left + bs;
    const int32_t boardTop = l.unitCell.top + p - half;
    l.board = {boardLeft, boardTop, boardLeft + columns * bs, boardTop + (rows - 1) * p + bs};

    const int32_t panelLeft = l.board.right + 4;

    const int32_t barW = std::min(24, (W - panelLeft - 2) / 5);
    const int32_t barH = p * rows / 4;
    const int32_t gap = std::min(40, (W - 2 * barW - panelLeft - 3) / 3);
    const int32_t barMidY = l.unitCell.top + (3 * p * (rows + 1)) / 5;
    const int32_t barX = panelLeft + (W - panelLeft - (2 * barW + 4) - gap) / 2;
    l.powerBars[0] = {barX, barMidY - barH / 2, barX + barW, barMidY - barH / 2 + barH};
    l.powerBars[1] = Offset(l.powerBars[0], barW + gap, 0);

    // Three boxes with two 16-pixel gaps, centred between the top cell row and the bars.
    const int32_t hb = l.scale.boxHeight;
    const int32_t m = ((W - panelLeft) / 8) * 2 + 4;
    const int32_t boxW = std::min(l.scale.boxWidthLimit, W - m - panelLeft);
    const int32_t x1 = panelLeft + (W - boxW - panelLeft) / 2;
    const int32_t y1 = l.unitCell.bottom + (l.powerBars[0].top - 3 * hb - l.unitCell.bottom + 32) / 2;
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t y = y1 + i * (hb + 16);
        l.panelBoxes[i] = {x1, y, x1 + boxW, y + hb};
    }

    l.topBox = {x1, l.unitCell.bottom, x1 + boxW, l.unitCell.bottom + 40};
    const int32_t levelMidX = (l.topBox.left + l.topBox.right) / 2;
    l.levelBox = {levelMidX - 60, l.board.bottom - 60, levelMidX + 60, l.board.bottom};
    return l;
}

}  // namespace fizzant
