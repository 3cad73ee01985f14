// Building the game screen's art from the catalogue.
#include "assets/GameArt.h"

#include <algorithm>
#include <cassert>

#include "assets/Pictures.h"

namespace fizzant {

namespace {

constexpr int kMarkedColours = 12;  // the plain colours; the wild and doom rows carry no mark
constexpr int kFirstBurstColumn = 3;
constexpr int kShellMarkColumn = 5;  // of the marks sheet

// Lays cell (from, row) of the marks over cell (to, row) of the sheet: colour
// and alpha composited "over", the sheet's mask already holding alpha.
void LayMark(SpriteSet& sheet, const SpriteSet& marks, int from, int to, int row) {
    const int s = sheet.cellWidth;
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            const int mx = from * s + x, my = row * s + y, sx = to * s + x;
            const uint32_t ma = marks.mask.At(mx, my) & 255;
            // A clear mark pixel leaves the sheet as it is. Skipping it also keeps `oa` at 1 or
            // more below, so the division by `oa * 255` never meets zero.
            if (ma == 0) continue;
            const uint32_t da = sheet.mask.At(sx, my) & 255;
            // Alpha left after the mark covers the bubble: a mark of 128 over a solid 255 gives
            // 128 + 255 * 127 / 255 = 255.
            const uint32_t oa = ma + da * (255 - ma) / 255;
            const Pixel m = marks.colour.At(mx, my), d = sheet.colour.At(sx, my);
            Pixel out = 0;
            for (const int shift : {16, 8, 0}) {
                const uint32_t mc = m >> shift & 255, dc = d >> shift & 255;
                // Each channel is weighted by its alpha and divided by the joint alpha, with half
                // the divisor added to round. Mark channel 255 at alpha 128 over a solid 0 gives
                // 128.
                const uint32_t c = (mc * ma * 255 + dc * da * (255 - ma) + oa * 255 / 2) / (oa * 255);
                // `oa` was rounded down, so faint pixels can overshoot: both alphas 1 and both
                // channels 255 give 509, which unclamped would spill into the next channel.
                out |= std::min(c, 255u) << shift;
            }
            sheet.colour.At(sx, my) = out;
            sheet.mask.At(sx, my) = oa;
        }
    }
}

}  // namespace

// Returns false when a bitmap failed to load, but carries on with the rest, so a partial sheet is
// still built. `creatureBubbles` may be null when the caller has no use for it.
bool BuildBubbleSprites(SpriteSet& sheet, const BubbleSheetEntry& entry, BubbleLook look, SpriteSet* creatureBubbles) {
    const int s = entry.cell;
    const int height = s * kBubbleKinds;
    const bool apart = look.palette == BubblePalette::Apart;
    bool ok = sheet.CreateBlank({s, s}, kBubbleColumns, kBubbleKinds);
    // The load stands left of `&&` so that it runs even after an earlier failure.
    ok = (apart ? LoadBitmap(sheet.colour, entry.apart.popSheet) : LoadBitmap(sheet.colour, entry.popSheet)) && ok;
    Surface strip;
    if (apart ? LoadBitmap(strip, entry.apart.strip) : LoadBitmap(strip, entry.strip)) {
        // The pop sheet is black in these three columns; the strip, one cell wide, fills each of
        // them with the plain bubbles.
        for (const int column : {0, 1, 2}) {
            Surface::Copy(sheet.colour, strip, {column * s, 0, column * s + s, height}, Point{0, 0});
        }
    } else {
        ok = false;
    }
    Surface maskRow;
    if (LoadBitmap(maskRow, entry.maskRow)) {
        // The mask bitmap is a single row of cells, repeated here for each kind.
        for (int row = 0; row < kBubbleKinds; ++row) {
            Surface::Copy(sheet.mask, maskRow, {0, row * s, kBubbleColumns * s, row * s + s}, Point{0, 0});
        }
    } else {
        ok = false;
    }
    // Has to precede `LayMark`, which reads and writes the mask as alpha.
    sheet.mask.MaskFromBlue();
    // Emptied first, so a rebuild without marks doesn't keep the set of an earlier look.
    if (creatureBubbles != nullptr) *creatureBubbles = SpriteSet{};
    SpriteSet marks;
    const std::string_view marksName = apart ? entry.apartMarks : entry.marks;
    const std::string_view marksMask = apart ? entry.apartMarksMask : entry.marksMask;
    if (look.colourMarks && LoadSprites(marks, marksName, marksMask, {s, s})) {
        // A marks sheet narrower than six cells (192 pixels at cell 32) has no small mark to copy;
        // the creature set then stays empty while the other marks are still laid.
        if (creatureBubbles != nullptr && marks.colour.Width() >= kMarkColumns * s) {
            // Before the marks go on: the plain bubble and its blink, then the small mark.
            SpriteSet& c = *creatureBubbles;
            c.CreateBlank({s, s}, 3, kMarkedColours);
            const Rect two{0, 0, 2 * s, kMarkedColours * s};
            Surface::Copy(c.colour, sheet.colour, two, Point{0, 0});
            Surface::Copy(c.mask, sheet.mask, two, Point{0, 0});
            const Rect third{2 * s, 0, 3 * s, kMarkedColours * s};
            Surface::Copy(c.colour, marks.colour, third, Point{kShellMarkColumn * s, 0});
            Surface::Copy(c.mask, marks.mask, third, Point{kShellMarkColumn * s, 0});
            // The copy was taken before the sheet's own darkening at the end, so its blink column
            // is darkened separately.
            c.colour.Darken({s, 0, 2 * s, kMarkedColours * s}, kBlinkDarkening);
        }
        for (int row = 0; row < kMarkedColours; ++row) {
            LayMark(sheet, marks, 0, 0, row);
            LayMark(sheet, marks, 0, 1, row);
            // Marks columns 1 to 4 go to sheet columns 3 to 6. Column 2, the glass shell, gets no
            // mark here.
            for (int frame = 0; frame < 4; ++frame) LayMark(sheet, marks, 1 + frame, kFirstBurstColumn + frame, row);
        }
    } else if (look.colourMarks) {
        ok = false;
    }
    // Done after the marks are laid, so the mark in the blink column darkens along with its
    // bubble.
    sheet.colour.Darken({s, 0, 2 * s, height}, kBlinkDarkening);
    return ok;
}

bool GameArt::BuildBubbles(BubbleLook look) {
    bool ok = true;
    for (const BubbleSheetEntry& entry : kBubbleSheets) {
        ok = BuildBubbleSprites(bubbleSprites[entry.gsi], entry, look, &creatureBubbles[entry.gsi]) && ok;
    }
    return ok;
}

bool GameArt::Load(BubbleLook look) {
    bool ok = BuildBubbles(look);
    for (const SpriteSetEntry& entry : kLoadedSpriteSets) {
        SpriteSet* set = Find(entry.id, entry.gsi);
        // `Find` gives null for the gauge pieces, which are skipped; the font waits for the last
        // loop.
        if (set != nullptr && entry.id != SpriteSetId::FontGlyphs) {
            ok = LoadSprites(*set, entry.colourId, entry.maskId, entry.cell) && ok;
        }
    }
    for (const SurfaceEntry& entry : kPlainSurfaces) {
        ok = LoadBitmap(Find(entry.id, entry.index), entry.resourceId) && ok;
    }
    // The font comes last.
    for (const SpriteSetEntry& entry : kLoadedSpriteSets) {
        if (entry.id == SpriteSetId::FontGlyphs)
            ok = LoadSprites(fontGlyphs, entry.colourId, entry.maskId, entry.cell) && ok;
    }
    return ok;
}

SpriteSet* GameArt::Find(SpriteSetId id, int gsi) {
    // Single sets carry -1 in the catalogue and fall to 0 here, though their cases ignore the
    // index.
    const size_t i = gsi == 1 ? 1 : 0;
    switch (id) {
    case SpriteSetId::Bubbles: return &bubbleSprites[i];
    case SpriteSetId::Enemies: return &enemySprites[i];
    case SpriteSetId::Friends: return &friendSprites[i];
    case SpriteSetId::Fan: return &fanSprites[i];
    case SpriteSetId::Letters: return &letterSprites[i];
    case SpriteSetId::PanelIcons: return &panelIconSprites[i];
    case SpriteSetId::Creatures: return &creatureSprites[i];
    case SpriteSetId::Bird: return &birdSprites;
    case SpriteSetId::Pause: return &pauseSprite;
    case SpriteSetId::FontGlyphs: return &fontGlyphs;
    case SpriteSetId::GaugePieces: return nullptr;
    }
    return nullptr;
}

Surface& GameArt::Find(SurfaceId id, int index) {
    switch (id) {
    case SurfaceId::HelpCard: return helpCard;
    case SurfaceId::LevelNames: return levelNames;
    case SurfaceId::PowerTexture:
        assert(index >= 0 && index < kPowerTextureCount);
        return powerTextures[static_cast<size_t>(index)];
    case SurfaceId::BackdropTexture:
        assert(index >= 0 && index < kBackdropTextureCount);
        return backdropTextures[static_cast<size_t>(index)];
    case SurfaceId::PlayfieldTexture:
        assert(index >= 0 && index < kPlayfieldTextureCount);
        return playfieldTextures[static_cast<size_t>(index)];
    }
    // Reached only by a value outside the enumeration; a reference can't be null, so some surface
    // has to be returned.
    return helpCard;
}

}  // namespace fizzant
