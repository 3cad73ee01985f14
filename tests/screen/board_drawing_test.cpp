// The board's pictures: the frames, the packed bubbles redrawn around an
// erased cell, the creatures' looks, art handed over later, the fan
// cursor's frame, turn and fade.
#include <gtest/gtest.h>

#include "engine/HexGrid.h"
#include "tests/screen/fixtures/screen_fixture.h"

namespace fizzant {
namespace {

constexpr Pixel kFrameDark = 0x202040;
constexpr Pixel kFrameLight = 0xC0C0C0;

TEST(BoardDrawing, FrameAroundTheBoardLineByLine) {
    ScreenFixture f(0);
    const Surface& base = f.screen->baseSurface;
    const Rect b = f.screen->BoardRect();  // (22, 18, 662, 582)
    const Pixel bumpOuterTopLeft = base.At(b.left - 3, 300);
    const Pixel bumpInnerTopLeft = base.At(b.left - 2, 300);
    const Pixel bumpInnerBottomRight = base.At(b.right + 2, 300);
    const Pixel bumpOuterBottomRight = base.At(b.right + 3, 300);
    // The bump edge: raised outside (light over dark), sunken inside (dark over light).
    EXPECT_NE(bumpOuterTopLeft, bumpOuterBottomRight);
    EXPECT_NE(bumpInnerTopLeft, bumpInnerBottomRight);
    EXPECT_NE(bumpInnerTopLeft, kFrameDark);

    // Across the left and right edges on row 300, and the top and bottom on column 300.
    const struct {
        Point at;
        Pixel colour;
    } pixels[] = {
        {{b.left - 1, 300}, kFrameDark},
        {{b.left - 2, 300}, bumpInnerTopLeft},
        {{b.left - 3, 300}, bumpOuterTopLeft},
        {{b.right, 300}, kFrameLight},
        {{b.right + 1, 300}, kFrameLight},
        {{b.right + 2, 300}, bumpInnerBottomRight},
        {{b.right + 3, 300}, bumpOuterBottomRight},
        {{300, b.top - 1}, kFrameDark},
        {{300, b.top - 2}, bumpInnerTopLeft},
        {{300, b.top - 3}, bumpOuterTopLeft},
        {{300, b.bottom}, kFrameLight},
        {{300, b.bottom + 1}, kFrameLight},
        {{300, b.bottom + 2}, bumpInnerBottomRight},
        {{300, b.bottom + 3}, bumpOuterBottomRight},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(testing::Message() << p.at.x << "," << p.at.y);
        EXPECT_EQ(base.At(p.at.x, p.at.y), p.colour);
    }
    // Every panel element has the same frame.
    for (const Rect& r : {f.screen->layout.powerBars[0], f.screen->layout.panelBoxes[2], f.screen->layout.levelBox}) {
        EXPECT_EQ(base.At(r.left - 1, r.top + 5), kFrameDark);
        EXPECT_EQ(base.At(r.right + 1, r.top + 5), kFrameLight);
        EXPECT_EQ(base.At(r.left - 3, r.top + 5), bumpOuterTopLeft);
        EXPECT_EQ(base.At(r.right + 3, r.top + 5), bumpOuterBottomRight);
    }
}

TEST(BoardDrawing, AnErasedCellRedrawsItsNeighboursInTheSameTick) {
    ScreenFixture f(0);
    GameSession& s = f.session;
    GameScreen& g = *f.screen;
    const CellCoord erased{5, 3};
    ASSERT_TRUE(s.CellAt(erased).HasBubble());
    s.ClearRedrawFlags();
    s.CellAt(erased).content = Content::Empty;
    s.CellAt(erased).redraw = 1;
    // Spoil the scene under the neighbours, so a neighbour left out would show.
    std::vector<Rect> expected{g.layout.CellSquare(erased)};
    std::vector<CellCoord> withBubbles;
    CellCoord c{1, 1};
    do {
        for (const CellCoord n : Neighbours(erased)) {
            if (n == c && s.CellAt(n).HasBubble()) withBubbles.push_back(n);
        }
    } while (s.NextCell(c));
    ASSERT_FALSE(withBubbles.empty());
    for (const CellCoord n : withBubbles) {
        expected.push_back(g.layout.CellSquare(n));
        g.sceneSurface.FillRect(g.layout.CellSquare(n), {255, 0, 255});
    }

    std::vector<Rect> changed;
    g.RedrawChangedCells(changed);
    EXPECT_EQ(changed, expected);
    const Point middle = Centre(g.layout.CellSquare(erased));
    EXPECT_EQ(g.sceneSurface.At(middle.x, middle.y), g.baseSurface.At(middle.x, middle.y));
    for (const CellCoord n : withBubbles) {
        const Point m = Centre(g.layout.CellSquare(n));
        EXPECT_NE(g.sceneSurface.At(m.x, m.y), 0xFF00FFu);
    }
}

TEST(BoardDrawing, CreatureLooks) {
    ScreenFixture f(0);
    GameScreen& g = *f.screen;
    g.art.enemySprites[0] = SyntheticSheet({32, 32}, 4, 6);
    g.art.letterSprites[0] = SyntheticSheet({32, 32}, 4, 5);
    g.art.creatureSprites[0] = SyntheticSheet({32, 32}, 4, 10);
    g.art.birdSprites = SyntheticSheet({80, 40}, 2, 1);
    const Rect square = g.layout.CellSquare({5, 10});
    struct Case {
        int32_t code;
        uint8_t facing;
        int32_t frame;
        bool flash;
        uint32_t clock;
        Pixel colour;   // inside the picture
        bool mirrored;  // the marker at the top-right instead of the top-left
    };
    const Case cases[] = {
        {-19, 1, 2, false, 100000, CellColour(2, 1), false},  // yellow frog facing left
        {-19, 0, 2, false, 100000, CellColour(2, 1), true},   // facing right: mirrored
        {-19, 1, 9, false, 100000, CellColour(3, 1), false},  // frames clamp to 0..3
        {-19, 1, 0, true, 100020, 0xFF4040, false},           // landed enemy: red in the first 50 ms
        {-19, 1, 0, true, 100070, CellColour(0, 1), false},   // and itself in the other 50
        {14, 1, 1, true, 100020, 0xFFFFFF, false},            // a landed letter flashes white
        {-12, 1, 0, false, 100000, CellColour(0, 3), false},  // brown ape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        f.clock.Set(c.clock);
        Surface s = SolidSurface({800, 600}, {0, 0, 0});
        HexCell cell;
        cell.creature = c.code;
        cell.facing = c.facing;
        cell.animFrame = c.frame;
        EXPECT_EQ(g.DrawCreature(cell, square, s, c.flash), square);
        EXPECT_EQ(s.At(square.left + 5, square.top + 5), c.colour);
        if (!c.flash) {
            EXPECT_EQ(s.At(c.mirrored ? square.right - 1 : square.left, square.top), kMarker);
        }
    }
    // The egg is an egg until it lands; then it is the bird, 80 by 40, centred on the square.
    Surface s = SolidSurface({800, 600}, {0, 0, 0});
    HexCell egg;
    egg.creature = Creature::Flyer;
    egg.facing = 1;
    EXPECT_EQ(g.DrawCreature(egg, square, s, false), square);
    EXPECT_EQ(s.At(square.left + 5, square.top + 5), CellColour(0, 2));
    const int32_t birdLeft = (square.left + square.right) / 2 - 40;
    EXPECT_EQ(g.DrawCreature(egg, square, s, true), (Rect{birdLeft, square.top, birdLeft + 80, square.top + 40}));
    EXPECT_EQ(s.At(birdLeft, square.top), kMarker);  // column 0: the low-resolution bird
    HexCell none;
    EXPECT_EQ(g.DrawCreature(none, square, s, true), (Rect{0, 0, 0, 0}));
}

TEST(FanCursor, FrameAndTurnFollowTheSpinAngle) {
    ScreenFixture f(0);
    GameScreen& g = *f.screen;
    g.art.fanSprites[0] = SyntheticSheet({40, 40}, 4, 3);
    const Point pointer{342, 300};
    const Rect drawn{322, 280, 362, 320};
    const struct {
        double spinAngle;
        Point cell;
        Point marker;  // where the cell's top-left pixel lands
    } cases[] = {
        {0.0, {0, 0}, {361, 280}},     // frame 0 turned three quarters: the top-left goes to the top-right
        {6.2831, {3, 2}, {322, 280}},  // k 47: frame 11 unturned
        {0.2, {1, 0}, {361, 280}},     // k 1
        {3.95, {2, 1}, {322, 319}},    // k 30: frame 6 turned once: the top-left goes to the bottom-left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spinAngle);
        f.session.spinAngle = c.spinAngle;
        Surface s = SolidSurface({800, 600}, {0, 0, 0});
        EXPECT_EQ(g.DrawFanCursor(pointer, s), drawn);
        EXPECT_EQ(s.At(c.marker.x, c.marker.y), kMarker);
        EXPECT_EQ(s.At(341, 299), CellColour(c.cell.x, c.cell.y));
    }
    // Clipped to the board grown by 2.
    Surface s = SolidSurface({800, 600}, {0, 0, 0});
    EXPECT_EQ(g.DrawFanCursor({30, 30}, s), (Rect{20, 16, 50, 50}));
}

// Switching the colour marks rebuilds the bubble sheets and redraws the board at
// once: a plain packed bubble shows its mark, and loses it again when switched off.
TEST(BoardDrawing, ColourMarksShowAtOnceAndGoAgain) {
    for (const int gsi : {0, 1}) {
        ScreenFixture f(gsi);
        GameScreen& g = *f.screen;
        CellCoord plain{0, 0};
        CellCoord c{1, 1};
        do {
            const HexCell& cell = f.session.CellAt(c);
            if (cell.content >= 0 && cell.content < 12 && cell.creature == Creature::None) plain = c;
        } while (plain.col == 0 && f.session.NextCell(c));
        ASSERT_NE(plain.col, 0);
        const Rect square = g.layout.CellSquare(plain);
        const Point middle = Centre(square);
        const auto picture = [&] {
            std::vector<Pixel> p;
            for (int32_t y = square.top; y < square.bottom; ++y) {
                for (int32_t x = square.left; x < square.right; ++x) p.push_back(g.displaySurface.At(x, y));
            }
            return p;
        };
        g.Resize(f.host.clientSize.width, f.host.clientSize.height);  // a full redraw, as the switch does
        const std::vector<Pixel> before = picture();
        g.SetColourMarks(true);
        EXPECT_TRUE(g.ColourMarks());
        EXPECT_NE(picture(), before) << "gsi " << gsi << ": no mark at " << middle.x << "," << middle.y;
        g.SetColourMarks(false);
        EXPECT_EQ(picture(), before) << "gsi " << gsi;
    }
}

// Art handed over later (as the start loads it beside the control panel)
// draws as art loaded at once: taken at the first full redraw, once, with
// the bubbles' look chosen before it came.
TEST(BoardDrawing, ArtTakenLaterDrawsAsArtLoadedAtOnce) {
    for (const BubbleLook look : {BubbleLook{}, BubbleLook{BubblePalette::Apart, true}}) {
        ScreenFixture f(1);
        f.screen->SetBubbleLook(look);
        f.screen->Resize(f.host.clientSize.width, f.host.clientSize.height);

        int taken = 0;
        GameScreen later(f.session, [&taken] {
            ++taken;
            GameArt art;
            art.Load();
            return art;
        });
        later.SetHost(&f.host);
        later.SetClock(&f.clock);
        later.SetBubbleLook(look);
        EXPECT_EQ(taken, 0);
        later.Resize(f.host.clientSize.width, f.host.clientSize.height);
        later.Resize(f.host.clientSize.width, f.host.clientSize.height);
        EXPECT_EQ(taken, 1);
        const Surface& a = f.screen->displaySurface;
        const Surface& b = later.displaySurface;
        ASSERT_EQ(a.Width(), b.Width());
        ASSERT_EQ(a.Height(), b.Height());
        int differing = 0;
        for (int32_t y = 0; y < a.Height(); ++y) {
            for (int32_t x = 0; x < a.Width(); ++x) differing += a.At(x, y) != b.At(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "marks " << look.colourMarks;
    }
}

// A bubble that holds a creature or a crown shows its colour's small mark
// with the marks on: somewhere in its square, and never on a pixel of the
// creature, whichever frame and facing it shows.
TEST(BoardDrawing, ACreaturesBubbleShowsItsMarkBesideTheCreature) {
    const int32_t codes[] = {-19, -16, 10, 12, Creature::Crown, -12, -8, Creature::Flyer, 19, Creature::FirstLetter};
    for (const int gsi : {0, 1}) {
        ScreenFixture f(gsi);
        GameScreen& g = *f.screen;
        for (const int32_t code : codes) {
            for (const uint8_t facing : {0, 1}) {
                for (int32_t frame = 0; frame < 4; ++frame) {
                    SCOPED_TRACE(testing::Message() << "gsi " << gsi << ", creature " << code << ", facing "
                                                    << int(facing) << ", frame " << frame);
                    MovingBubble b;
                    b.pos = {5.0, 3.0};
                    b.state = MoverState::Docking;
                    b.cell.content = (code + 20) % 12;
                    b.cell.creature = code;
                    b.cell.facing = facing;
                    b.cell.animFrame = frame;
                    const auto draw = [&](bool marks) {
                        g.SetColourMarks(marks);
                        Surface s = SolidSurface(f.host.clientSize, {20, 30, 60});
                        const Rect square = g.DrawMover(b, s);
                        return std::pair{s, square};
                    };
                    const auto [plain, square] = draw(false);
                    const auto [marked, same] = draw(true);
                    ASSERT_EQ(square, same);
                    // The creature alone, to see which pixels are its own.
                    Surface alone = SolidSurface(f.host.clientSize, {0, 0, 0});
                    Surface alone2 = SolidSurface(f.host.clientSize, {255, 255, 255});
                    g.DrawCreature(b.cell, square, alone, false);
                    g.DrawCreature(b.cell, square, alone2, false);
                    int differing = 0;
                    for (int32_t y = square.top; y < square.bottom; ++y) {
                        for (int32_t x = square.left; x < square.right; ++x) {
                            const bool creature = alone.At(x, y) != 0 || alone2.At(x, y) != 0xFFFFFF;
                            if (plain.At(x, y) == marked.At(x, y)) continue;
                            ++differing;
                            EXPECT_FALSE(creature)
                                << "the mark covers the creature at " << x - square.left << "," << y - square.top;
                        }
                    }
                    EXPECT_GT(differing, gsi == 0 ? 12 : 18) << "no mark to be seen";
                }
            }
            // The same in a packed cell redrawn on the board: the glass shell
            // over the creature, the small mark beside it.
            SCOPED_TRACE(testing::Message() << "packed, gsi " << gsi << ", creature " << code);
            const CellCoord at{5, 3};
            HexCell& cell = f.session.CellAt(at);
            cell.content = 3;
            cell.creature = code;
            cell.facing = 1;
            cell.animFrame = 1;
            const auto redraw = [&](bool marks) {
                g.SetColourMarks(marks);
                f.session.ClearRedrawFlags();
                f.session.CellAt(at).redraw = 1;
                std::vector<Rect> changed;
                g.RedrawChangedCells(changed);
                return g.sceneSurface;
            };
            const Surface plain = redraw(false);
            const Surface marked = redraw(true);
            const Rect square = g.layout.CellSquare(at);
            Surface alone = SolidSurface(f.host.clientSize, {0, 0, 0});
            g.DrawCreature(cell, square, alone, false);
            int differing = 0;
            for (int32_t y = square.top; y < square.bottom; ++y) {
                for (int32_t x = square.left; x < square.right; ++x) {
                    if (plain.At(x, y) == marked.At(x, y)) continue;
                    ++differing;
                    EXPECT_EQ(alone.At(x, y), 0u) << "the mark covers the creature at " << x << "," << y;
                }
            }
            EXPECT_GT(differing, gsi == 0 ? 12 : 18) << "no mark to be seen";
            EXPECT_LT(differing, square.Width() * square.Height() / 6) << "more than a small mark changed";
        }
    }
}

// Where the board's edge (grown by 2) cuts the fan, the fan fades out over the
// last few pixels before the cut instead of ending in a hard line.
TEST(FanCursor, FadesIntoTheBoardsEdge) {
    struct Case {
        const char* name;
        int32_t gsi;
        Point step;  // one pixel towards the edge
    };
    const Case cases[] = {{"low, left", 0, {-1, 0}}, {"low, bottom", 0, {0, 1}}, {"high, right", 1, {1, 0}},
                          {"high, top", 1, {0, -1}}, {"low, right", 0, {1, 0}},  {"high, bottom", 1, {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenFixture f(c.gsi);
        GameScreen& g = *f.screen;
        const int32_t cell = c.gsi == 0 ? 40 : 50;
        g.art.fanSprites[c.gsi] = UniformSheet({cell, cell}, 4, 3, {255, 255, 255});
        const Rect clip = Grow(g.BoardRect(), 2, 2);
        // The edge pixel of the clip on the pointer's line, the pointer a third of a fan inside.
        const Point centre = Centre(g.BoardRect());
        const Point edge{c.step.x < 0   ? clip.left
                         : c.step.x > 0 ? clip.right - 1
                                        : centre.x,
                         c.step.y < 0   ? clip.top
                         : c.step.y > 0 ? clip.bottom - 1
                                        : centre.y};
        const Point pointer{edge.x - c.step.x * cell / 6, edge.y - c.step.y * cell / 6};
        Surface s = SolidSurface(f.host.clientSize, {0, 0, 0});
        g.DrawFanCursor(pointer, s);
        const auto level = [&s](Point p) { return static_cast<int>(s.At(p.x, p.y) & 255); };
        EXPECT_EQ(level({edge.x + c.step.x, edge.y + c.step.y}), 0);  // outside the clip
        EXPECT_LT(level(edge), 64);                                   // only a trace at the cut
        int previous = level(edge);
        for (int32_t i = 1; i < cell / 6; ++i) {
            const int now = level({edge.x - c.step.x * i, edge.y - c.step.y * i});
            EXPECT_GT(now, previous) << i << " pixels inside";
            previous = now;
        }
        EXPECT_EQ(level(pointer), 255);  // the fan itself further in
    }
}

TEST(FanCursor, FadesOutAndBackInOverFourSeconds) {
    ScreenFixture f(0);
    GameScreen& g = *f.screen;
    g.art.fanSprites[0] = SyntheticSheet({40, 40}, 4, 3);
    f.session.spinAngle = 6.2831;
    const Pixel fan = CellColour(3, 2);
    const Colour grey{100, 100, 100};
    const auto drawnAt = [&](uint32_t clock) {
        f.clock.Set(clock);
        Surface s = SolidSurface({800, 600}, grey);
        g.DrawFanCursor({342, 300}, s);
        return s.At(341, 299);
    };
    g.StartCursorFade();
    ASSERT_EQ(g.cursorFadeStart, 100000u);
    EXPECT_EQ(drawnAt(100000), fan);     // fully visible
    const Pixel half = drawnAt(101000);  // half way out
    EXPECT_NE(half, fan);
    EXPECT_NE(half, grey.ToPixel());
    EXPECT_EQ(drawnAt(102000), grey.ToPixel());  // invisible
    EXPECT_TRUE(g.cursorFadeStart.has_value());
    EXPECT_EQ(drawnAt(104000), fan);  // visible again, and the fade is over
    EXPECT_FALSE(g.cursorFadeStart.has_value());
    EXPECT_EQ(drawnAt(102000), fan);
}

}  // namespace
}  // namespace fizzant
