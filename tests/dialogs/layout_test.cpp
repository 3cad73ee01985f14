// The dialogs' layout and text helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "dialogs/Layout.h"

namespace fizzant {
namespace {

TEST(DialogLayout, TextBesideControlAboveOrToTheRight) {
    DialogLayout dialog({0, 0, 400, 300});
    dialog.Add(7, {100, 50, 180, 74});  // 80 x 24
    struct Case {
        Point offset;
        Rect box;
    };
    const Case cases[] = {
        {{0, 5}, {100 + (80 - 30) / 2, 50 - 5 - 13, 100 + 25 + 30, 50 - 5}},  // centred above, 5 pixels apart
        {{8, 2}, {108, 35, 138, 48}},                                         // above, 8 right of the left edge
        {{8, 0}, {188, 50 + (24 - 13) / 2, 218, 50 + 5 + 13}},                // right, centred on the height
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextBesideControl(dialog, 7, {30, 13}, c.offset), c.box) << c.offset.x << "," << c.offset.y;
    }
}

TEST(DialogLayout, TextCentredAtRoundsTowardZero) {
    // Half of 31 is cut to 15 and half of 13 to 6, so the box starts at 100 - 15 = 85 and 50 - 6 =
    // 44. The full size is then added, which keeps the odd pixel on the right and bottom.
    EXPECT_EQ(TextCentredAt({31, 13}, {100, 50}), (Rect{85, 44, 116, 57}));
}

TEST(DialogLayout, SpreadControlsSpacesARowAndCentresOne) {
    DialogLayout dialog({0, 0, 400, 300});
    dialog.Add(1, {20, 200, 100, 224});
    dialog.Add(2, {0, 0, 80, 30});
    dialog.Add(3, {0, 0, 80, 30});
    // The first control's left edge, 20, is also the margin on the right, so the last one ends at
    // 380. Three widths of 80 leave 400 - 40 - 240 = 120, two gaps of 60, which puts the second at
    // 100 + 60 = 160.
    SpreadControls(dialog, {1, 2, 3});
    EXPECT_EQ(dialog.RectOf(1), (Rect{20, 200, 100, 224}));
    EXPECT_EQ(dialog.RectOf(2), (Rect{160, 200, 240, 224}));  // first control's top and height
    EXPECT_EQ(dialog.RectOf(3), (Rect{300, 200, 380, 224}));
    EXPECT_GT(dialog.Control(3).zOrder, dialog.Control(2).zOrder);

    // A last control of another width is stretched to the mirrored margin.
    dialog.Add(4, {0, 0, 50, 24});
    // One gap takes all that is left: 400 - 40 - 80 - 50 = 230.
    SpreadControls(dialog, {1, 4});
    EXPECT_EQ(dialog.RectOf(4), (Rect{100 + 230, 200, 380, 224}));

    dialog.Add(5, {93, 110, 173, 134});
    // A lone control is centred across the client, (400 - 80) / 2 = 160, and keeps its own top.
    SpreadControls(dialog, {5});
    EXPECT_EQ(dialog.RectOf(5), (Rect{160, 110, 240, 134}));
    SpreadControls(dialog, {});  // nothing happens
}

TEST(DialogLayout, MoveAndAlignKeepSizes) {
    DialogLayout dialog({0, 0, 400, 300});
    dialog.Add(1, {10, 20, 40, 30});
    dialog.Add(2, {200, 0, 300, 10});
    // A coordinate of -1 leaves that axis where it is.
    MoveControl(dialog, 1, {-1, 50});
    EXPECT_EQ(dialog.RectOf(1), (Rect{10, 50, 40, 60}));
    MoveControl(dialog, 1, {70, -1});
    EXPECT_EQ(dialog.RectOf(1), (Rect{70, 50, 100, 60}));
    // Control 1 moves and control 2 is the reference: 300 less the width of 30 gives 270.
    AlignRightEdges(dialog, 1, 2);
    EXPECT_EQ(dialog.RectOf(1), (Rect{270, 50, 300, 60}));
}

TEST(DialogLayout, TextTooWideEndsInAnEllipsisWhereItIsCut) {
    // Six pixels a character, however many bytes it takes.
    const auto measure = [](std::string_view text) {
        float w = 0;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and add no width, so a cut inside
        // a character cannot pass for a shorter text.
        for (const char c : text) w += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 6.0f : 0.0f;
        return w;
    };
    struct Case {
        const char* text;
        float width;
        CutEnd cut;
        std::string shown;
        bool cutOff;
    };
    // The ellipsis counts toward the width: 60 pixels hold ten characters, nine of the text and
    // the ellipsis. A text of exactly the width, 12 x 6 = 72, stays whole.
    const Case cases[] = {
        {"Easy", 100, CutEnd::End, "Easy", false},
        {"Twelve chars", 72, CutEnd::End, "Twelve chars", false},
        {"Speedy Level Number Nine", 60, CutEnd::End, "Speedy Le\u2026", true},
        {"Speedy Level Number Nine", 48, CutEnd::End, "Speedy\u2026", true},  // no blank before the ellipsis
        {"Caf\u00E9 Cr\u00E8me Br\u00FBl\u00E9e", 30, CutEnd::End, "Caf\u00E9\u2026", true},
        {"/home/ann/music/songs", 60, CutEnd::Start, "\u2026sic/songs", true},
        {"/home/ann/\u00E9t\u00E9", 18, CutEnd::Start, "\u2026t\u00E9", true},
        {"Anything", 3, CutEnd::End, "\u2026", true},
    };
    for (const Case& c : cases) {
        const auto [shown, cutOff] = FitText(c.text, c.width, measure, c.cut);
        EXPECT_EQ(shown, c.shown) << c.text << " in " << c.width;
        EXPECT_EQ(cutOff, c.cutOff) << c.text << " in " << c.width;
        // The ellipsis is shown even where it does not fit, so 6 pixels is the least bound.
        EXPECT_LE(measure(shown), std::max(c.width, 6.0f)) << c.text;
    }
}

TEST(DialogLayout, TileWindowCoversTheRectangleOnItsGrid) {
    // Tiles start at x 0, 192 and 384 and at y 0 and 192. The last piece is cut to 16 x 8.
    const std::vector<TilePiece> pieces = TileWindow({192, 192}, {0, 0, 400, 200}, {0, 0});
    ASSERT_EQ(pieces.size(), 6u);  // three columns of two rows, columns outer
    EXPECT_EQ(pieces[0].destination, (Rect{0, 0, 192, 192}));
    EXPECT_EQ(pieces[1].destination, (Rect{0, 192, 192, 200}));
    EXPECT_EQ(pieces[5].destination, (Rect{384, 192, 400, 200}));
    // A phase shifts the grid: the first tile starts inside the texture.
    const std::vector<TilePiece> shifted = TileWindow({10, 10}, {5, 5, 25, 15}, {3, 0});
    // The phase counts from the rectangle's left edge, so a tile begins at 5 + 3 = 8. The 3 pixels
    // before it come from the end of a tile, column 10 - 3 = 7.
    ASSERT_FALSE(shifted.empty());
    EXPECT_EQ(shifted[0].destination, (Rect{5, 5, 8, 15}));
    EXPECT_EQ(shifted[0].source, (Point{7, 0}));
    // Pieces 3, 10 and 7 wide add up to the full 20; a gap or an overlap would change the sum.
    int64_t area = 0;
    for (const TilePiece& p : shifted) area += int64_t{p.destination.Width()} * p.destination.Height();
    EXPECT_EQ(area, 20 * 10);
    // A texture without width yields no pieces.
    EXPECT_TRUE(TileWindow({0, 10}, {0, 0, 10, 10}, {0, 0}).empty());
}

TEST(DialogLayout, ScaledDialogMapsThePointerBackToItsOwnPixels) {
    // A window pixel lies in the dialog pixel whose square of factor x factor
    // window pixels holds it; the window is the client that many times over.
    struct Case {
        int32_t factor;
        Point window;     // window pixel under the pointer
        Point client;     // the dialog pixel it is over
        Size windowSize;  // of a 600 x 400 dialog
    };
    const Case cases[] = {
        {1, {0, 0}, {0, 0}, {600, 400}},           {1, {599, 399}, {599, 399}, {600, 400}},
        {2, {0, 0}, {0, 0}, {1200, 800}},          {2, {1, 1}, {0, 0}, {1200, 800}},
        {2, {2, 3}, {1, 1}, {1200, 800}},          {2, {1199, 799}, {599, 399}, {1200, 800}},
        {3, {2, 5}, {0, 1}, {1800, 1200}},         {3, {1799, 1199}, {599, 399}, {1800, 1200}},
        {3, {901, 600}, {300, 200}, {1800, 1200}}, {0, {37, 41}, {37, 41}, {600, 400}},  // no factor: one
        {-2, {37, 41}, {37, 41}, {600, 400}},
    };
    for (const Case& c : cases) {
        const ClientPoint p = PointerInClient(static_cast<float>(c.window.x), static_cast<float>(c.window.y), c.factor);
        EXPECT_EQ(Point(static_cast<int32_t>(std::floor(p.x)), static_cast<int32_t>(std::floor(p.y))), c.client)
            << "x" << c.factor << " at " << c.window.x << "," << c.window.y;
        EXPECT_EQ(ScaledWindowSize({600, 400}, c.factor), c.windowSize) << "x" << c.factor;
    }
}

}  // namespace
}  // namespace fizzant
