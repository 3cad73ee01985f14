// Building the game screen's art from the catalogue.
#include "assets/GameArt.h"

#include <cassert>

#include "assets/Pictures.h"

namespace fizzant {

bool BuildBubbleSprites(SpriteSet& sheet, const BubbleSheetEntry& entry) {
    const int s = entry.cell;
    const int height = s * kBubbleKinds;
    bool ok = sheet.CreateBlank({s, s}, kBubbleColumns, kBubbleKinds);
    ok = LoadBitmap(sheet.colour, entry.popSheet) && ok;
    Surface strip;
    if (LoadBitmap(strip, entry.strip)) {
        for (const int column : {0, 1, 2}) {
            Surface::Copy(sheet.colour, strip, {column * s, 0, column * s + s, height}, Point{0, 0});
            if (column == 1) sheet.colour.Darken({s, 0, 2 * s, height}, kBlinkDarkening);
        }
    } else {
        ok = false;
    }
    Surface maskRow;
    if (LoadBitmap(maskRow, entry.maskRow)) {
        for (int row = 0; row < kBubbleKinds; ++row) {
            Surface::Copy(sheet.mask, maskRow, {0, row * s, kBubbleColumns * s, row * s + s}, Point{0, 0});
        }
    } else {
        ok = false;
    }
    sheet.mask.MaskFromBlue();
    return ok;
}

bool GameArt::Load() {
    bool ok = true;
    for (const BubbleSheetEntry& entry : kBubbleSheets) {
        ok = BuildBubbleSprites(bubbleSprites[entry.gsi], entry) && ok;
    }
    for (const SpriteSetEntry& entry : kLoadedSpriteSets) {
        SpriteSet* set = Find(entry.id, entry.gsi);
        if (set != nullptr && entry.id != SpriteSetId::FontGlyphs) {
            ok = LoadSprites(*set, entry.colourId, entry.maskId, entry.cell) && ok;
        }
    }
    for (const SurfaceEntry& entry : kPlainSurfaces) {
        ok = LoadBitmap(Find(entry.id, entry.index), entry.resourceId) && ok;
    }
    // The font comes last.
    for (const SpriteSetEntry& entry : kLoadedSpriteSets) {
        if (entry.id == SpriteSetId::FontGlyphs) ok = LoadSprites(fontGlyphs, entry.colourId, entry.maskId, entry.cell) && ok;
    }
    return ok;
}

SpriteSet* GameArt::Find(SpriteSetId id, int gsi) {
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
    return helpCard;
}

}  // namespace fizzant
