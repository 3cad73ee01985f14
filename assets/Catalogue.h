#pragma once
// The catalogue of the game's bitmaps: which built-in bitmap becomes which
// sprite set or surface, its cell size and grid, and the bitmaps the dialogs
// use. GameArt (GameArt.h) loads from it; the tests and fizzant-tool read it.
#include <array>
#include <string_view>

#include "graphics/Surface.h"

namespace fizzant {

// The sprite sets; the paired ones exist at both scales (graphics size index 0 low, 1 high).
enum class SpriteSetId {
    Bubbles,  // built from strips, pop sheets and mask rows (BubbleSheetEntry)
    Enemies,
    Friends,
    Fan,
    Letters,
    PanelIcons,
    Creatures,
    Bird,  // one version; column = graphics size index
    Pause,
    FontGlyphs,   // the bitmap font's glyphs
    GaugePieces,  // the difficulty gauge's pieces (a dialog control, not the game screen's)
};

struct SpriteSetEntry {
    SpriteSetId id;
    std::string_view member;  // the game screen's name for it
    int gsi;                  // 0 or 1 for a pair's element, -1 for a single set
    int colourId, maskId;     // bitmap resource numbers
    Size cell;                // pixels
    int columns, rows;        // the grid
};

// Sprite sets loaded whole from a colour and a mask bitmap, in construction order
// (the bubble sheets are built instead; see kBubbleSheets).
inline constexpr std::array<SpriteSetEntry, 16> kLoadedSpriteSets = {{
    {SpriteSetId::Enemies, "enemySprites", 0, 134, 135, {32, 32}, 4, 6},
    {SpriteSetId::Enemies, "enemySprites", 1, 136, 139, {40, 40}, 4, 6},
    {SpriteSetId::Friends, "friendSprites", 0, 143, 141, {32, 32}, 4, 6},
    {SpriteSetId::Friends, "friendSprites", 1, 142, 144, {40, 40}, 4, 6},
    {SpriteSetId::Fan, "fanSprites", 0, 148, 146, {40, 40}, 4, 3},
    {SpriteSetId::Fan, "fanSprites", 1, 147, 145, {50, 50}, 4, 3},
    {SpriteSetId::Letters, "letterSprites", 0, 152, 150, {32, 32}, 4, 5},
    {SpriteSetId::Letters, "letterSprites", 1, 151, 149, {40, 40}, 4, 5},
    {SpriteSetId::PanelIcons, "panelIconSprites", 0, 189, 187, {24, 24}, 5, 3},
    {SpriteSetId::PanelIcons, "panelIconSprites", 1, 188, 186, {32, 32}, 5, 3},
    {SpriteSetId::Creatures, "creatureSprites", 0, 243, 239, {32, 32}, 4, 10},
    {SpriteSetId::Creatures, "creatureSprites", 1, 240, 241, {40, 40}, 4, 10},
    {SpriteSetId::Bird, "birdSprites", -1, 242, 238, {80, 40}, 2, 1},
    {SpriteSetId::Pause, "pauseSprite", -1, 158, 159, {300, 60}, 1, 1},
    {SpriteSetId::FontGlyphs, "font glyphs", -1, 162, 161, {36, 36}, 10, 10},
    // Loaded by the difficulty gauge, listed here so that the catalogue is whole.
    {SpriteSetId::GaugePieces, "gauge pieces", -1, 250, 249, {120, 45}, 1, 3},
}};

// The number of bubble kinds, rows of the bubble sheet: 0..11 colours, 12 wild, 13 doom.
inline constexpr int kBubbleKinds = 14;
inline constexpr int kBubbleColumns = 7;  // bubble, darkened, glass shell, four burst frames
inline constexpr double kBlinkDarkening = 0.85;

// The bubbles' colours: the game's own (the numbered strips and pop sheets)
// or the far-apart colours of the Options dialog (named bitmaps of the same
// sizes and rows).
enum class BubblePalette { Designed, Apart };

// The colour marks, 6 by 12 cells (colour and mask, by name): column 0 the
// mark on a bubble, 1 to 4 the mark in the burst frames, 5 the small mark at
// the edge of the glass shell over a creature.
inline constexpr int kMarkColumns = 6;

// The far-apart palette's bitmaps at one size.
struct ApartColoursEntry {
    std::string_view strip, popSheet;
};

// One version of the built bubble sheet.
struct BubbleSheetEntry {
    int gsi;
    int cell;                           // pixels, square
    int strip;                          // 24-bit strip: cell by 14 cells, the kinds one under the other
    int popSheet;                       // 7 by 14 cells: columns 0-2 black, 3-6 the burst frames
    int maskRow;                        // 7 cells by 1: disc, disc, glass shell, four burst rings
    std::string_view marks, marksMask;  // the marks drawn for the game's own colours
    ApartColoursEntry apart;            // the far-apart strip and pop sheet
    std::string_view apartMarks, apartMarksMask;
};

inline constexpr std::array<BubbleSheetEntry, 2> kBubbleSheets = {{
    {0,
     32,
     274,
     198,
     196,
     "BUBBLEMARKS32",
     "BUBBLEMARKS32_MASK",
     {"BUBBLES_APART32", "BUBBLEPOP_APART32"},
     "BUBBLEMARKS_APART32",
     "BUBBLEMARKS_APART32_MASK"},
    {1,
     40,
     273,
     199,
     197,
     "BUBBLEMARKS40",
     "BUBBLEMARKS40_MASK",
     {"BUBBLES_APART40", "BUBBLEPOP_APART40"},
     "BUBBLEMARKS_APART40",
     "BUBBLEMARKS_APART40_MASK"},
}};

// The plain surfaces of the game screen, loaded whole, in construction order.
enum class SurfaceId { HelpCard, LevelNames, PowerTexture, BackdropTexture, PlayfieldTexture };

struct SurfaceEntry {
    SurfaceId id;
    std::string_view member;
    int index;  // element of the member's array (0 for a single surface)
    int resourceId;
    Size size;  // pixels
};

inline constexpr std::array<SurfaceEntry, 18> kPlainSurfaces = {{
    {SurfaceId::HelpCard, "helpCard", 0, 185, {640, 550}},
    {SurfaceId::LevelNames, "levelNames", 0, 268, {120, 360}},
    {SurfaceId::PowerTexture, "powerTextures", 0, 229, {50, 280}},
    {SurfaceId::PowerTexture, "powerTextures", 1, 230, {50, 280}},
    {SurfaceId::PowerTexture, "powerTextures", 2, 228, {50, 280}},
    {SurfaceId::BackdropTexture, "backdropTextures", 0, 208, {192, 192}},
    {SurfaceId::BackdropTexture, "backdropTextures", 1, 201, {144, 144}},
    {SurfaceId::BackdropTexture, "backdropTextures", 2, 202, {207, 135}},
    {SurfaceId::BackdropTexture, "backdropTextures", 3, 237, {175, 131}},
    {SurfaceId::BackdropTexture, "backdropTextures", 4, 232, {105, 103}},
    {SurfaceId::BackdropTexture, "backdropTextures", 5, 233, {192, 192}},
    {SurfaceId::BackdropTexture, "backdropTextures", 6, 234, {256, 256}},
    {SurfaceId::PlayfieldTexture, "playfieldTextures", 0, 203, {108, 108}},
    {SurfaceId::PlayfieldTexture, "playfieldTextures", 1, 204, {131, 135}},
    {SurfaceId::PlayfieldTexture, "playfieldTextures", 2, 206, {144, 144}},
    {SurfaceId::PlayfieldTexture, "playfieldTextures", 3, 235, {96, 96}},
    {SurfaceId::PlayfieldTexture, "playfieldTextures", 4, 236, {128, 128}},
    {SurfaceId::PlayfieldTexture, "playfieldTextures", 5, 231, {96, 96}},
}};

inline constexpr int kPowerTextureCount = 3;
inline constexpr int kBackdropTextureCount = 7;
inline constexpr int kPlayfieldTextureCount = 6;

// Bitmaps of the dialogs, listed so that the catalogue is whole (the button faces
// BUT80_* and BUT130_*, 80 or 130 by 24, are found by name).
struct DialogBitmapEntry {
    int resourceId;         // -1 for a named one
    std::string_view name;  // the resource name of a named one
    std::string_view contents;
    Size size;
};

inline constexpr std::array<DialogBitmapEntry, 8> kDialogBitmaps = {{
    {174, "", "seven-segment digits 0-9, a dash and HISCORES", {160, 48}},
    {168, "", "arrow button left up", {32, 24}},
    {169, "", "arrow button left down", {32, 24}},
    {170, "", "arrow button right up", {32, 24}},
    {171, "", "arrow button right down", {32, 24}},
    {245, "", "green bubble texture of the level creation dialog", {192, 192}},
    {263, "", "control panel background", {600, 400}},
    {-1, "IDB_WARNONCONTINUEU", "the warning picture", {268, 86}},
}};

}  // namespace fizzant
