// Steering the fan with keys and a stick: the acceleration curve, diagonals,
// the view's edges, the mouse taking over, and holding or toggling.
#include <gtest/gtest.h>

#include <cmath>

#include "screen/Steering.h"

namespace fizzant {
namespace {

constexpr Size kView{1024, 768};
constexpr int32_t kBubble = 40;

TEST(Steering, KeysStartSlowAndReachFullSpeedAfterTheRamp) {
    Steering s;
    Point p{500, 400};
    std::vector<int32_t> steps;
    for (int i = 0; i < 12; ++i) {
        const std::optional<Point> next = s.Advance(p, 30, {1, 0}, kView, kBubble);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->y, 400);
        steps.push_back(next->x - p.x);
        p = *next;
    }
    // The first step: 4 + 12 x 30 / 250 bubbles a second for 30 ms.
    EXPECT_NEAR(steps.front(), (4.0 + 12.0 * 30 / 250) * 40 * 0.03, 1.0);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i] + 1, steps[i - 1]);  // whole pixels
    // Full speed, 16 bubbles a second: 19.2 pixels a step.
    EXPECT_NEAR(steps.back(), 19.2, 1.0);
    // Let go and hold again: the ramp starts over.
    EXPECT_FALSE(s.Advance(p, 30, {}, kView, kBubble));
    EXPECT_EQ(s.HeldMs(), 0.0);
    const std::optional<Point> again = s.Advance(p, 30, {-1, 0}, kView, kBubble);
    ASSERT_TRUE(again);
    EXPECT_NEAR(p.x - again->x, steps.front(), 1.0);
}

TEST(Steering, DirectionsEdgesAndTheStick) {
    const struct {
        const char* name;
        SteerInput input;
        Point from;
        int32_t padSpeed;
        Point to;  // after one second in 30 ms steps (34 steps, 1020 ms)
    } cases[] = {
        // Keys: 250 ms of ramp, then 16 bubbles a second.
        {"left to the edge", {-1, 0}, {300, 300}, 100, {0, 300}},
        {"down to the edge", {0, 1}, {300, 300}, 100, {300, 767}},
        // Stick: no ramp; full over is 16 bubbles a second times the pad's speed.
        {"stick half right", {0, 0, 0.5, 0.0}, {0, 100}, 100, {326, 100}},
        {"stick full up at half speed", {0, 0, 0.0, -1.0}, {100, 700}, 50, {100, 374}},
    };
    for (const auto& c : cases) {
        Steering s;
        Point p = c.from;
        for (int i = 0; i < 34; ++i) p = s.Advance(p, 30, c.input, kView, kBubble, c.padSpeed).value_or(p);
        EXPECT_NEAR(p.x, c.to.x, 1) << c.name;
        EXPECT_NEAR(p.y, c.to.y, 1) << c.name;
    }
}

TEST(Steering, ADiagonalGoesNoFasterThanAStraightLine) {
    Steering straight, diagonal;
    Point a{100, 100}, b{100, 100};
    for (int i = 0; i < 20; ++i) {
        a = *straight.Advance(a, 30, {1, 0}, kView, kBubble);
        b = *diagonal.Advance(b, 30, {1, 1}, kView, kBubble);
    }
    const double straightLength = a.x - 100.0;
    const double diagonalLength = std::hypot(b.x - 100.0, b.y - 100.0);
    EXPECT_NEAR(diagonalLength, straightLength, 2.0);
    EXPECT_EQ(b.x, b.y);
}

TEST(Steering, TheMouseTakesOverWhereItLeavesThePointer) {
    Steering s;
    const Point first = *s.Advance({200, 200}, 30, {0, 0, 1.0, 0.0}, kView, kBubble);
    EXPECT_GT(first.x, 200);
    // Sub-pixel motion is kept while the pointer is where the steering put it ...
    const Point second = *s.Advance(first, 30, {0, 0, 0.05, 0.0}, kView, kBubble);
    const Point third = *s.Advance(second, 30, {0, 0, 0.05, 0.0}, kView, kBubble);
    EXPECT_EQ(third.x - first.x, 2);  // 219.2 + 2 x 0.96 pixels, where whole pixels alone would stay at 219
    // ... and the mouse moved it: the motion goes on from the mouse's point.
    const Point after = *s.Advance({600, 50}, 30, {0, 0, 1.0, 0.0}, kView, kBubble);
    EXPECT_EQ(after.y, 50);
    EXPECT_EQ(after.x, 619);
}

TEST(HoldOrToggle, HeldOrToggledByPresses) {
    const bool downs[] = {false, true, true, false, false, true, false};
    const bool held[] = {false, true, true, false, false, true, false};
    const bool toggled[] = {false, true, true, true, true, false, false};
    HoldOrToggle hold, toggle;
    for (size_t i = 0; i < std::size(downs); ++i) {
        EXPECT_EQ(hold.Update(downs[i], false), held[i]) << i;
        EXPECT_EQ(toggle.Update(downs[i], true), toggled[i]) << i;
    }
}

}  // namespace
}  // namespace fizzant
