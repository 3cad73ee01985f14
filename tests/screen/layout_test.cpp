// The layout of the board and panel, cell rectangles, the movers' squares and
// the bitmap font's metrics.
#include <gtest/gtest.h>

#include <string>

#include "screen/BitmapFont.h"
#include "screen/ScreenLayout.h"
#include "tests/screen/fixtures/screen_fixture.h"

namespace fizzant {
namespace {

struct LayoutCase {
    int32_t gsi;
    Size size;
    Rect board;
    Rect bar1, bar2;
    Rect box1, box2, box3;
    Rect topBox, levelBox;
};

TEST(Layout, RectanglesAtBothResolutions) {
    const LayoutCase cases[] = {
        {0,
         {800, 600},
         {22, 18, 662, 582},
         {693, 274, 717, 414},
         {744, 274, 768, 414},
         {684, 121, 782, 149},
         {684, 165, 782, 193},
         {684, 209, 782, 237},
         {684, 20, 782, 60},
         {673, 522, 793, 582}},
        {1,
         {1024, 768},
         {36, 41, 836, 727},
         {886, 353, 910, 523},
         {950, 353, 974, 523},
         {865, 160, 999, 196},
         {865, 212, 999, 248},
         {865, 264, 999, 300},
         {865, 44, 999, 84},
         {872, 667, 992, 727}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.gsi);
        const ScreenLayout l = ComputeLayout(c.size, c.gsi, 20, 20);
        EXPECT_EQ(l.board, c.board);
        EXPECT_EQ(l.powerBars[0], c.bar1);
        EXPECT_EQ(l.powerBars[1], c.bar2);
        EXPECT_EQ(l.panelBoxes[0], c.box1);
        EXPECT_EQ(l.panelBoxes[1], c.box2);
        EXPECT_EQ(l.panelBoxes[2], c.box3);
        EXPECT_EQ(l.topBox, c.topBox);
        EXPECT_EQ(l.levelBox, c.levelBox);
        EXPECT_EQ(l.board.top, (c.size.height - (19 * l.scale.rowPitch + l.scale.bubbleSize)) / 2);  // vTop
    }
}

TEST(Layout, CellsAndSquaresAtLowResolution) {
    const ScreenLayout l = ComputeLayout({800, 600}, 0, 20, 20);
    EXPECT_EQ(l.unitCell, (Rect{-10, -8, 22, 20}));
    EXPECT_EQ(l.CellRect({1, 1}), (Rect{22, 20, 54, 48}));
    EXPECT_EQ(l.CellSquare({1, 1}), (Rect{22, 18, 54, 50}));
    EXPECT_EQ(l.CellRect({1, 2}), (Rect{38, 48, 70, 76}));  // even rows half a bubble right
    // The board runs from cell (1, 1)'s left edge to cell (20, 1)'s right, and
    // from row 1's square tops to row 20's square bottoms.
    EXPECT_EQ(l.CellRect({20, 1}).right, l.board.right);
    EXPECT_EQ(l.CellSquare({1, 20}).bottom, l.board.bottom);
}

TEST(Layout, GameScreenLaysOutForTheWindowsResolution) {
    ScreenFixture f(1);
    EXPECT_EQ(f.screen->BoardRect(), (Rect{36, 41, 836, 727}));
    EXPECT_EQ(f.screen->boardParams.clip, f.screen->BoardRect());
    std::vector<Size> sizes;
    EXPECT_EQ(f.screen->GetFixedSizes(sizes), 2);
    EXPECT_EQ(sizes, (std::vector<Size>{{800, 600}, {1024, 768}}));
}

TEST(Layout, MoverAtTheCentreOfCellOneOneCoversItsSquare) {
    for (const int32_t gsi : {0, 1}) {
        SCOPED_TRACE(gsi);
        ScreenFixture f(gsi);
        MovingBubble b;
        b.pos = {0.5, 0.4330127019};
        b.state = MoverState::Floating;
        b.cell.content = 3;
        EXPECT_EQ(f.screen->DrawMover(b, f.Display()), f.screen->layout.CellSquare({1, 1}));
        // Near cell (2, 2)'s centre (2.0, 1.299), on an even row half a bubble further right.
        b.pos = {2.0, 1.3};
        EXPECT_EQ(f.screen->DrawMover(b, f.Display()), f.screen->layout.CellSquare({2, 2}));
    }
}

TEST(BitmapFont, GlyphCells) {
    const struct {
        unsigned char c;
        Point cell;
    } cases[] = {{'A', {0, 0}}, {'Z', {5, 2}}, {'k', {0, 4}},  {'z', {5, 5}},  {'7', {7, 6}},
                 {'.', {0, 7}}, {'"', {9, 7}}, {'\\', {6, 8}}, {'$', {0, 9}},  {0xA3, {1, 9}},
                 {'^', {9, 9}}, {' ', {9, 2}}, {'|', {9, 2}},  {0xE9, {9, 2}}, {0, {9, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.c});
        EXPECT_EQ(BitmapFont::GlyphCell(c.c), c.cell);
    }
}

TEST(BitmapFont, CentredTextPlacesEachGlyphOnItsPenPoint) {
    BitmapFont font;
    font.glyphs = SyntheticSheet({36, 36}, 10, 10);
    Surface s = SolidSurface({800, 600}, {0, 0, 0});
    EXPECT_EQ(font.DrawTextCentred("R1", {733, 40}, s), (Rect{713, 25, 753, 55}));
    // Glyph cells drawn at (705, 22) and (725, 22): their top-left markers.
    EXPECT_EQ(s.At(705, 22), kMarker);
    EXPECT_EQ(s.At(725, 22), kMarker);
    const Point r = BitmapFont::GlyphCell('R');
    const Point one = BitmapFont::GlyphCell('1');
    EXPECT_EQ(s.At(706, 23), CellColour(r.x, r.y));
    EXPECT_EQ(s.At(760, 23), CellColour(one.x, one.y));  // the later glyph covers the overlap
    EXPECT_EQ(s.At(704, 22), 0u);

    // One character sits exactly on the point; an empty text draws nothing.
    EXPECT_EQ(font.DrawTextCentred("W", {100, 100}, s), (Rect{90, 85, 110, 115}));
    EXPECT_EQ(s.At(82, 82), kMarker);
    const Rect empty = font.DrawTextCentred("", {300, 300}, s);
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_EQ(font.MeasureText(std::string(31, 'x')), (Size{620, 30}));
    EXPECT_EQ(font.DrawTextInRect("R1", {684, 20, 782, 60}, s), (Rect{713, 25, 753, 55}));
}

}  // namespace
}  // namespace fizzant
