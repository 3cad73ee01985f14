// The difficulty gauge: the needle's sweep, the value's range, the background
// behind the face, and the polygon with its softened edges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dialogs/DifficultyGauge.h"
#include "rules/LevelRules.h"

namespace fizzant {
namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(GaugeNeedle, SweepsSymmetricallyAboutTheVertical) {
    const NeedleGeometry g;
    const double theta0 = std::atan2(-100.0, -52.0);
    EXPECT_NEAR(theta0, -2.0503, 1e-4);
    struct Case {
        double value;
        double angle;
    };
    const Case cases[] = {{0.0, theta0}, {50.0, -kPi / 2}, {100.0, -kPi - theta0}, {25.0, (theta0 - kPi / 2) / 2}};
    for (const Case& c : cases) EXPECT_NEAR(NeedleAngle(g, c.value, 0, 100), c.angle, 1e-12) << c.value;
    // About 27.5 degrees either side of straight up.
    const double sweepDegrees = (NeedleAngle(g, 100, 0, 100) - NeedleAngle(g, 0, 0, 100)) * 180 / kPi;
    EXPECT_NEAR(sweepDegrees, 55.0, 0.1);
}

TEST(GaugeNeedle, VerticesAtTheMiddleAndTheEnds) {
    const NeedleGeometry g;
    // Straight up: the tip 8 pixels below the gauge's top, the base at 28.
    const NeedlePolygon up = NeedleVertices(g, 50, 0, 100);
    EXPECT_EQ(up[2], (Point{60, 8}));
    EXPECT_EQ(up[0].y, 28);
    EXPECT_EQ(up[4].y, 28);
    EXPECT_EQ(up[0].x + 4, up[4].x);  // the base is the needle's width across
    // Left of the vertical at the minimum, mirrored at the maximum (within truncation).
    const NeedlePolygon low = NeedleVertices(g, 0, 0, 100);
    const NeedlePolygon high = NeedleVertices(g, 100, 0, 100);
    EXPECT_LT(low[2].x, 20);
    EXPECT_GT(high[2].x, 100);
    EXPECT_NEAR(low[2].x + high[2].x, 120, 2);
    EXPECT_EQ(low[2].y, high[2].y);
    for (const NeedlePolygon& p : {low, up, high}) {
        for (const Point& v : p) {
            EXPECT_GE(v.x, 0);
            EXPECT_LT(v.x, DifficultyGauge::kSize.width);
            EXPECT_GE(v.y, 0);
            EXPECT_LT(v.y, DifficultyGauge::kSize.height);
        }
    }
}

// Pieces whose face and rim are transparent and whose third row is one flat colour.
SpriteSet FlatPieces(Pixel plain) {
    SpriteSet s;
    EXPECT_TRUE(s.CreateBlank(DifficultyGauge::kSize, 1, 3));
    for (int32_t y = 0; y < s.colour.Height(); ++y) {
        for (int32_t x = 0; x < s.colour.Width(); ++x) {
            const bool plainRow = y >= 2 * DifficultyGauge::kSize.height;
            s.colour.At(x, y) = plainRow ? plain : 0xFFFFFF;
            s.mask.At(x, y) = plainRow ? 255 : 0;
        }
    }
    s.hasMask = true;
    return s;
}

TEST(Gauge, ValueIsClampedAndOnlyAChangeRedraws) {
    DifficultyGauge gauge;
    gauge.SetPieces(FlatPieces(0x405060));
    gauge.SetRange(0, 100);
    struct Case {
        double given;
        double shown;
        bool redrawn;
    };
    const Case cases[] = {{40.0, 40.0, true},
                          {40.0, 40.0, false},
                          {150.0, 100.0, true},
                          {-5.0, 0.0, true},
                          {std::numeric_limits<double>::quiet_NaN(), 0.0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(gauge.SetValue(c.given, true), c.redrawn) << c.given;
        EXPECT_EQ(gauge.Value(), c.shown) << c.given;
        EXPECT_EQ(gauge.TakeRepaint(), c.redrawn) << c.given;
    }
    // A change without redraw is taken but not drawn.
    EXPECT_FALSE(gauge.SetValue(70, false));
    EXPECT_EQ(gauge.Value(), 70);
    EXPECT_FALSE(gauge.TakeRepaint());
}

TEST(Gauge, BackgroundIsItsOwnPieceOrContinuesTheOwnersTiling) {
    DifficultyGauge gauge;
    gauge.SetPieces(FlatPieces(0x405060));
    gauge.Render();
    EXPECT_EQ(gauge.Picture().At(0, 0), 0x405060u);
    EXPECT_EQ(gauge.Picture().At(119, 44), 0x405060u);

    // A 7 x 5 texture whose pixels tell their own position.
    Surface tile;
    ASSERT_TRUE(tile.Resize(7, 5));
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 7; ++x) tile.At(x, y) = static_cast<Pixel>(x << 8 | y);
    const Point offset{428, 44};
    gauge.SetBackground(&tile, offset);
    gauge.Render();
    for (const Point p : {Point{0, 0}, Point{3, 2}, Point{119, 44}, Point{118, 1}}) {
        const Pixel ownerTiling = tile.At((offset.x + p.x) % 7, (offset.y + p.y) % 5);
        EXPECT_EQ(gauge.Picture().At(p.x, p.y), ownerTiling) << p.x << "," << p.y;
    }
}

TEST(Gauge, NeedleIsDrawnWhereTheValuePointsAndFollowsSmallChanges) {
    DifficultyGauge gauge;
    gauge.SetPieces(FlatPieces(0x405060));
    gauge.SetValue(50, true);
    EXPECT_EQ(gauge.Picture().At(60, 18), 0x000080u);  // the needle's inside, straight up
    EXPECT_EQ(gauge.Picture().At(20, 18), 0x405060u);
    // Every value's needle is the one drawn, also after a change that keeps some
    // of the corners where they were.
    const NeedleGeometry g;
    for (double v = 20.0; v < 30.0; v += 0.1) {
        gauge.SetValue(v, true);
        EXPECT_EQ(gauge.Needle(), NeedleVertices(g, v, 0, 100)) << v;
    }
}

TEST(Gauge, BuiltInLevelsShowTheirEstimate) {
    DifficultyGauge gauge;
    ASSERT_TRUE(gauge.LoadPieces());
    gauge.SetRange(0, 100);
    LevelRules insane;
    insane.SetBuiltIn(4);
    gauge.SetValue(insane.DifficultyEstimate() * 100.0, true);
    EXPECT_NEAR(gauge.Value(), 74.4, 0.05);
    // Right of the vertical.
    EXPECT_GT(gauge.Needle()[2].x, 60);
}

TEST(GaugePolygon, FillsTheInsideAndOutlinesTheBorder) {
    Surface s;
    ASSERT_TRUE(s.Resize(12, 12));
    const Point square[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    FillPolygon(s, square, {0, 0, 128}, {0, 0, 64});
    EXPECT_EQ(s.At(5, 5), 0x000080u);
    for (const Point p : {Point{2, 2}, Point{8, 8}, Point{5, 2}, Point{2, 5}, Point{8, 5}, Point{5, 8}})
        EXPECT_EQ(s.At(p.x, p.y), 0x000040u) << p.x << "," << p.y;
    for (const Point p : {Point{1, 1}, Point{9, 5}, Point{5, 9}, Point{0, 0}})
        EXPECT_EQ(s.At(p.x, p.y), 0u) << p.x << "," << p.y;
    // Corners off the surface are clipped, not written.
    const Point wide[] = {{-20, -20}, {40, -20}, {40, 40}, {-20, 40}};
    FillPolygon(s, wide, {1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(s.At(0, 0), 0x010203u);
    EXPECT_EQ(s.At(11, 11), 0x010203u);
}

TEST(GaugePolygon, SmoothingSoftensTheStaircaseOnlyNearTheEdge) {
    // White above a diagonal staircase, dark blue below it.
    Surface s;
    ASSERT_TRUE(s.Resize(40, 40));
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) s.At(x, y) = (x * 2 < y) ? 0x000080 : 0xFFFFFF;
    const Surface before = s;
    SmoothEdge(s, {2, 4}, {18, 36});
    int softened = 0;
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            const Pixel p = s.At(x, y);
            if (p == before.At(x, y)) continue;
            ++softened;
            EXPECT_NE(p, 0xFFFFFFu);
            EXPECT_NE(p, 0x000080u);
            EXPECT_LE(std::abs(x * 2 - y), 6) << x << "," << y;  // next to the line
        }
    }
    EXPECT_GT(softened, 8);
    // Edges at or beyond the surface's rim change nothing and read nothing outside.
    const Surface after = s;
    SmoothEdge(s, {-50, 1}, {90, 1});
    SmoothEdge(s, {1, -50}, {1, 90});
    SmoothEdge(s, {5, 5}, {5, 5});
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) EXPECT_EQ(s.At(x, y), after.At(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace fizzant
