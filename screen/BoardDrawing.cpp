// The board: layout, backgrounds and frames, the packed bubbles, the movers,
// the creatures and the fan cursor.
#include <algorithm>
#include <cmath>

#include "engine/HexGrid.h"
#include "screen/CreatureLook.h"
#include "screen/GameScreen.h"

namespace fizzant {

namespace {

// The frames' colours; the bump edge uses the usual raised and sunken shades.
constexpr Colour kFrameDark{32, 32, 64};
constexpr Colour kFrameLight{192, 192, 192};
constexpr Colour kBumpLight{212, 208, 200};
constexpr Colour kBumpHighlight{255, 255, 255};
constexpr Colour kBumpShadow{128, 128, 128};
constexpr Colour kBumpDarkShadow{0, 0, 0};

constexpr int32_t kWildRow = 12;
constexpr int32_t kDoomRow = 13;
constexpr int32_t kBurstColumn = 3;  // first of the four burst frames

enum class CellMode { Bubble, Erase, SolidCore, Shell };

// The sheet row of a bubble's content; -1 for anything that is not a bubble.
int32_t ColourRow(int32_t content) {
    if (content == Content::Wild) return kWildRow;
    if (content == Content::Doom) return kDoomRow;
    return (content >= 0 && content < kWildRow) ? content : -1;
}

// A frame around R, all of it outside R: a dark line along its top and left,
// two light lines along its right and bottom, and a bump edge around that.
void DrawFrame(Surface& s, const Rect& frameOf) {
    Rect r = Grow(frameOf, 1, 1);
    for (int i = 0; i < 3; ++i) {
        s.DrawOutline(r, kFrameDark, kFrameLight);
        r = Grow(r, 1, 1);
        if (i == 0) {
            r.left += 1;
            r.top += 1;
        }
    }
    // The outer ring raised, the inner one sunken; it covers the third outline.
    s.DrawOutline(r, kBumpLight, kBumpDarkShadow);
    s.DrawOutline(Grow(r, -1, -1), kBumpShadow, kBumpHighlight);
}

void TileCentred(Surface& dst, const Surface& tile, const Rect& area) {
    const int32_t tw = tile.StorageWidth();
    const int32_t th = tile.StorageHeight();
    if (tw <= 0 || th <= 0) {
        dst.FillRect(area, {0, 0, 0});
        return;
    }
    Surface::TileFill(dst, tile, area, {(area.Width() % tw) / 2, (area.Height() % th) / 2});
}

}  // namespace

void GameScreen::Layout() {
    layout = ComputeLayout({displaySurface.Width(), displaySurface.Height()}, graphicsSizeIndex,
                           session.rules.boardColumns, session.rules.boardRows);
    boardParams.clip = layout.board;
}

void GameScreen::DrawBackgrounds() {
    const int32_t w = baseSurface.Width();
    const int32_t h = baseSurface.Height();
    TileCentred(baseSurface, art.backdropTextures[backdropIndex], {0, 0, w, h});
    TileCentred(baseSurface, art.playfieldTextures[playfieldIndex], layout.board);
    DrawFrame(baseSurface, layout.board);
    for (const Rect& bar : layout.powerBars) DrawFrame(baseSurface, bar);
    for (const Rect& box : layout.panelBoxes) DrawFrame(baseSurface, box);
    DrawFrame(baseSurface, layout.topBox);
    DrawFrame(baseSurface, layout.levelBox);
}

Rect GameScreen::DrawCellBubble(CellCoord c, int mode) {
    const Rect square = layout.CellSquare(c);
    const HexCell& cell = session.CellAt(c);
    const int32_t k = ColourRow(cell.content);
    const SpriteSet& bubbles = BubblesFor(cell, k);
    const Point at{square.left, square.top};
    switch (static_cast<CellMode>(mode)) {
    case CellMode::Erase: Surface::Copy(sceneSurface, baseSurface, square); break;
    case CellMode::Bubble:
        if (k >= 0) DrawSpriteCell(bubbles, sceneSurface, {0, k}, at, boardParams);
        break;
    case CellMode::SolidCore:
        if (k >= 0) {
            BlendParams core = boardParams;
            core.threshold = 255;  // only the fully opaque pixels: the soft edge is not blended twice
            DrawSpriteCell(bubbles, sceneSurface, {0, k}, at, core);
        }
        break;
    case CellMode::Shell:
        if (k >= 0) DrawSpriteCell(art.bubbleSprites[graphicsSizeIndex], sceneSurface, {2, k}, at, boardParams);
        break;
    }
    return square;
}

void GameScreen::DrawAllBubbles() {
    CellCoord c{1, 1};
    do {
        if (session.CellAt(c).HasBubble()) DrawCellBubble(c, static_cast<int>(CellMode::Bubble));
    } while (session.NextCell(c));
}

void GameScreen::RedrawChangedCells(std::vector<Rect>& changed) {
    // Erased cells first; their neighbours' bubbles are drawn again in the second pass.
    CellCoord c{1, 1};
    do {
        const HexCell& cell = session.CellAt(c);
        if (cell.redraw != 0 && !cell.HasBubble()) {
            changed.push_back(DrawCellBubble(c, static_cast<int>(CellMode::Erase)));
            session.MarkNeighboursForRedraw(c);
        }
    } while (session.NextCell(c));

    c = {1, 1};
    do {
        const HexCell& cell = session.CellAt(c);
        if (cell.redraw == 0 || !cell.HasBubble()) continue;
        // Redraw 2: only the creature changed; the solid core wipes its old picture.
        const bool creatureOnly = cell.redraw == 2;
        const Rect square = DrawCellBubble(c, static_cast<int>(creatureOnly ? CellMode::SolidCore : CellMode::Bubble));
        if (creatureOnly || cell.creature != Creature::None) {
            DrawCreature(cell, square, sceneSurface, false);
            DrawCellBubble(c, static_cast<int>(CellMode::Shell));
            DrawCreatureMark(cell, ColourRow(cell.content), square, sceneSurface);
        }
        changed.push_back(square);
    } while (session.NextCell(c));
}

Rect GameScreen::DrawMover(const MovingBubble& b, Surface& dst) {
    const int32_t bs = layout.scale.bubbleSize;
    const int32_t p = layout.scale.rowPitch;
    const Rect cell =
        Offset(CellRect({1, 1}), TruncToInt(bs * (b.pos.x - 0.5)), TruncToInt(p * (b.pos.y * kRowsPerUnit - 0.5)));
    const Rect square = layout.SquareOf(cell);
    const Point at{square.left, square.top};

    if (b.cell.content < 0) return DrawCreature(b.cell, square, dst, b.state == MoverState::Landed);

    const SpriteSet& bubbles = art.bubbleSprites[graphicsSizeIndex];
    const int32_t k = ColourRow(b.cell.content);
    if (k < 0) return square;
    const bool holdsCreature = b.cell.creature != Creature::None;
    const SpriteSet& under = BubblesFor(b.cell, k);
    if (b.state == MoverState::Popping) {
        // A new burst frame every 75 ms.
        const int32_t frame = std::clamp(TruncToInt(b.timer * 0.013333333333333334), 0, 3);
        DrawSpriteCell(bubbles, dst, {kBurstColumn + frame, k}, at, boardParams);
        if (holdsCreature) DrawCreature(b.cell, square, dst, false);
        return square;
    }
    // A settling bubble blinks dark five times a second.
    const int32_t column = (b.state == MoverState::Settling && b.timer % 100 < 50) ? 1 : 0;
    DrawSpriteCell(under, dst, {column, k}, at, boardParams);
    if (holdsCreature) {
        DrawCreature(b.cell, square, dst, false);
        DrawSpriteCell(bubbles, dst, {2, k}, at, boardParams);
        DrawCreatureMark(b.cell, k, square, dst);
    }
    return square;
}

const SpriteSet& GameScreen::BubblesFor(const HexCell& cell, int32_t k) const {
    // Under a creature the bubble goes without its big mark; the small one comes after the creature.
    const SpriteSet& plain = art.creatureBubbles[graphicsSizeIndex];
    const bool marked = bubbleLook_.colourMarks && cell.creature != Creature::None && k >= 0 && plain.cellWidth > 0 &&
                        (k + 1) * plain.cellHeight <= plain.colour.Height();
    return marked ? plain : art.bubbleSprites[graphicsSizeIndex];
}

CreatureCell GameScreen::CreatureCellOf(const HexCell& cell) const {
    const CreatureLook look = LookOf(cell.creature);
    const int32_t gsi = graphicsSizeIndex;
    const SpriteSet* set = nullptr;
    switch (look.sheet) {
    case CreatureSheet::Enemy: set = &art.enemySprites[gsi]; break;
    case CreatureSheet::Creature: set = &art.creatureSprites[gsi]; break;
    case CreatureSheet::Friend: set = &art.friendSprites[gsi]; break;
    case CreatureSheet::Letter: set = &art.letterSprites[gsi]; break;
    case CreatureSheet::None: break;
    }
    // The pictures face left; one facing right is mirrored.
    return {
        set, {std::clamp(cell.animFrame, 0, 3), look.row}, ((boardParams.orientation & 1) != 0) != (cell.facing == 0)};
}

void GameScreen::DrawCreatureMark(const HexCell& cell, int32_t k, const Rect& square, Surface& dst) {
    const SpriteSet& marks = art.creatureBubbles[graphicsSizeIndex];
    if (!bubbleLook_.colourMarks || k < 0 || marks.cellWidth == 0) return;
    const CreatureCell creature = CreatureCellOf(cell);
    if (creature.set == nullptr) return;
    const std::array<int32_t, 3> key{graphicsSizeIndex, static_cast<int32_t>(LookOf(cell.creature).sheet),
                                     creature.cell.y};
    auto it = shellMarkSpots_.find(key);
    if (it == shellMarkSpots_.end()) {
        it = shellMarkSpots_.emplace(key, ShellMarkSpot(marks, *creature.set, creature.cell.y)).first;
    }
    DrawShellMark(marks, k, it->second, creature, dst, {square.left, square.top}, boardParams.clip);
}

Rect GameScreen::DrawCreature(const HexCell& creature, const Rect& square, Surface& dst, bool flash) {
    if (creature.creature == Creature::None) return {0, 0, 0, 0};
    const CreatureLook look = LookOf(creature.creature);
    BlendParams params = boardParams;
    // The pictures face left; one facing right is mirrored.
    if (creature.facing == 0) params.orientation ^= 1;
    const int32_t gsi = graphicsSizeIndex;

    if (creature.creature == Creature::Flyer && flash) {
        // The egg has hatched: the bird, centred on the square, its top on the square's top.
        const int32_t left = (square.left + square.right) / 2 - art.birdSprites.cellWidth / 2;
        DrawSpriteCell(art.birdSprites, dst, {gsi, 0}, {left, square.top}, params);
        return {left, square.top, left + art.birdSprites.cellWidth, square.top + art.birdSprites.cellHeight};
    }

    const SpriteSet* set = nullptr;
    switch (look.sheet) {
    case CreatureSheet::Enemy: set = &art.enemySprites[gsi]; break;
    case CreatureSheet::Creature: set = &art.creatureSprites[gsi]; break;
    case CreatureSheet::Friend: set = &art.friendSprites[gsi]; break;
    case CreatureSheet::Letter: set = &art.letterSprites[gsi]; break;
    case CreatureSheet::None: return square;  // a code no picture belongs to
    }
    // A flashing creature is a solid silhouette for the first 50 ms of every 100.
    if (flash && look.flash != kNoFillColour && Now() % 100 < 50) params.fillColour = look.flash;
    const int32_t column = std::clamp(creature.animFrame, 0, 3);
    DrawSpriteCell(*set, dst, {column, look.row}, {square.left, square.top}, params);
    return square;
}

Rect GameScreen::DrawFanCursor(Point pointer, Surface& dst) {
    // 48 directions over a full turn: twelve frames of a quarter turn, turned 0 to 3 quarters.
    const int32_t k = std::clamp(TruncToInt(session.spinAngle * 7.639437155554888), 0, 47);
    const int32_t frame = k % 12;
    BlendParams params;
    params.orientation = (3 - k / 12) * 4;
    params.clip = Grow(BoardRect(), 2, 2);
    if (cursorFadeStart) {
        // Out over two seconds and back in over the next two.
        const uint32_t t = Now() - *cursorFadeStart;
        if (t < 4000) {
            params.opacity = std::clamp(std::abs(static_cast<double>(t) - 2000.0) * 0.0005, 0.0, 1.0);
        } else {
            cursorFadeStart.reset();
        }
    }
    const SpriteSet& fan = art.fanSprites[graphicsSizeIndex];
    const Point at{pointer.x - fan.cellWidth / 2, pointer.y - fan.cellHeight / 2};

    // Where the fan reaches the clip's edge it fades out over a few pixels
    // instead of being sliced: the pixels under that part are kept and mixed
    // back in, more of them the nearer the edge.
    const Rect clip = params.clip;
    const int32_t band = std::max(1, fan.cellWidth / 6);
    const Rect area = Rect{at.x, at.y, at.x + fan.cellWidth, at.y + fan.cellHeight}.Intersect(clip).Intersect(
        {0, 0, dst.Width(), dst.Height()});
    const Rect inner = Grow(clip, -band, -band);
    const bool nearEdge = !area.IsEmpty() && area.Intersect(inner) != area;
    if (nearEdge) {
        fanUnder.clear();
        for (int32_t y = area.top; y < area.bottom; ++y) {
            const Pixel* row = &dst.At(area.left, y);
            fanUnder.insert(fanUnder.end(), row, row + area.Width());
        }
    }
    const Rect drawn = DrawSpriteCell(fan, dst, {frame % 4, frame / 4}, at, params);
    if (nearEdge) {
        const Pixel* under = fanUnder.data();
        for (int32_t y = area.top; y < area.bottom; ++y) {
            for (int32_t x = area.left; x < area.right; ++x, ++under) {
                const int32_t d = std::min({x - clip.left, clip.right - 1 - x, y - clip.top, clip.bottom - 1 - y});
                if (d >= band) continue;
                // Weight of the fan: (d + 1) / (band + 1), in 256ths.
                const uint32_t w = static_cast<uint32_t>(256 * (d + 1) / (band + 1));
                Pixel& p = dst.At(x, y);
                const Pixel b = *under;
                Pixel mixed = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const uint32_t f = (p >> shift) & 255, u = (b >> shift) & 255;
                    mixed |= ((f * w + u * (256 - w)) >> 8) << shift;
                }
                p = mixed;
            }
        }
    }
    return drawn;
}

}  // namespace fizzant
