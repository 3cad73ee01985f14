// Loading the game screen's pictures.
#include "screen/ScreenArt.h"

namespace fizzant {

namespace {

void LoadSet(SpriteSet& set, int colourId, int maskId, Size cell) {
    // A failed load resets the set, so no partly loaded colour or mask sheet stays behind.
    if (!set.Load(colourId, maskId, cell)) set = SpriteSet{};
}

void LoadSurface(Surface& surface, int id) {
    if (!surface.LoadBitmap(id)) surface = Surface{};
}

// One version of the bubble sheet: strip copies in columns 0 to 2 (column 1
// darkened for the blink), the burst frames from the pop sheet, the mask row
// repeated for every kind.
void BuildBubbles(SpriteSet& set, int32_t s, int stripId, int popSheetId, int maskRowId) {
    constexpr int32_t kKinds = 14;
    // Seven columns by fourteen rows. The pop sheet loaded next takes the place of the blank
    // colour sheet, so its size is checked against this grid: with s = 32 it must be 224 by 448
    // pixels.
    set.CreateBlank({s, s}, 7, kKinds);
    Surface strip;
    Surface maskRow;
    if (!set.colour.LoadBitmap(popSheetId) || !strip.LoadBitmap(stripId) || !maskRow.LoadBitmap(maskRowId) ||
        set.colour.Width() != 7 * s || set.colour.Height() != kKinds * s) {
        set = SpriteSet{};
        return;
    }
    for (int32_t column = 0; column < 3; ++column) {
        // The strip is one column wide and is laid over columns 0 to 2 of the pop sheet, leaving
        // its columns 3 to 6 as they were loaded. With s = 32, column 2 covers x from 64 to 96.
        Surface::Copy(set.colour, strip, {column * s, 0, column * s + s, kKinds * s}, {0, 0});
        // Must follow the copy, which would otherwise overwrite the darkened pixels.
        if (column == 1) set.colour.Darken({s, 0, 2 * s, kKinds * s}, 0.85);
    }
    for (int32_t row = 0; row < kKinds; ++row) {
        Surface::Copy(set.mask, maskRow, {0, row * s, 7 * s, row * s + s}, {0, 0});
    }
    // Converted once, after all rows of the mask have been filled.
    set.mask.MaskFromBlue();
}

}  // namespace

// In the paired sets, slot 0 holds the smaller cells and slot 1 the larger. Each picture loads on
// its own, so one failure leaves the others intact.
void ScreenArt::Load() {
    BuildBubbles(bubbleSprites[0], 32, 274, 198, 196);
    BuildBubbles(bubbleSprites[1], 40, 273, 199, 197);
    LoadSet(enemySprites[0], 134, 135, {32, 32});
    LoadSet(enemySprites[1], 136, 139, {40, 40});
    LoadSet(friendSprites[0], 143, 141, {32, 32});
    LoadSet(friendSprites[1], 142, 144, {40, 40});
    LoadSet(fanSprites[0], 148, 146, {40, 40});
    LoadSet(fanSprites[1], 147, 145, {50, 50});
    LoadSet(letterSprites[0], 152, 150, {32, 32});
    LoadSet(letterSprites[1], 151, 149, {40, 40});
    LoadSet(panelIconSprites[0], 189, 187, {24, 24});
    LoadSet(panelIconSprites[1], 188, 186, {32, 32});
    LoadSet(creatureSprites[0], 243, 239, {32, 32});
    LoadSet(creatureSprites[1], 240, 241, {40, 40});
    LoadSet(birdSprites, 242, 238, {80, 40});
    LoadSet(pauseSprite, 158, 159, {300, 60});
    LoadSurface(helpCard, 185);
    LoadSurface(levelNames, 268);
    const int power[3] = {229, 230, 228};
    for (int i = 0; i < 3; ++i) LoadSurface(powerTextures[i], power[i]);
    const int backdrops[7] = {208, 201, 202, 237, 232, 233, 234};
    for (int i = 0; i < 7; ++i) LoadSurface(backdropTextures[i], backdrops[i]);
    const int playfields[6] = {203, 204, 206, 235, 236, 231};
    for (int i = 0; i < 6; ++i) LoadSurface(playfieldTextures[i], playfields[i]);
}

// The cell is given as column and row, not pixels. An empty rectangle is returned when the cell or
// the target cannot be used.
Rect DrawSpriteCell(const SpriteSet& set, Surface& dst, Point cell, Point at, const BlendParams& params) {
    const int32_t w = set.cellWidth;
    const int32_t h = set.cellHeight;
    // The cell's far edge must lie within the sheet: with 32-pixel cells on a 224-pixel sheet,
    // column 6 ends at 224 and passes, column 7 would end at 256 and is refused.
    const bool inside = w > 0 && h > 0 && cell.x >= 0 && cell.y >= 0 && (cell.x + 1) * w <= set.colour.Width() &&
                        (cell.y + 1) * h <= set.colour.Height() && set.mask.Width() >= set.colour.Width() &&
                        set.mask.Height() >= set.colour.Height();
    if (!inside || !dst.HasStorage()) return {};
    return set.DrawCell(dst, cell, at, params);
}

}  // namespace fizzant
