/*
 * Turns a value from 0 to 100 into a small picture of a dial with a needle. SetValue clamps and
 * stores the value and, when asked, calls Render, which paints from the bottom up: background,
 * dial face, needle, rim. The needle takes three dependent steps: its corners are computed in
 * doubles and truncated, the polygon is filled and outlined, and each edge is then smoothed by
 * reading back the outline just drawn. Without sprite pieces the needle is still drawn. Render
 * also sets a flag that tells the owner to show the picture again.
 */
#include "dialogs/DifficultyGauge.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "assets/Pictures.h"
namespace fizzant {
namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 2 * kHalfPi;

// The pixel value that the edge smoothing compares against when its edge starts
// off the surface: nothing drawn has it.
constexpr Pixel kNoReference = 0x030201;

// Keeps the needle's points in doubles so that they are truncated once, at the end, and not at
// each derived point.
struct DPoint {
    double x;
    double y;
};

Point Truncated(DPoint p) { return {static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)}; }

bool OnSurface(const Surface& s, int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < s.StorageWidth() && y < s.StorageHeight();
}

// A 1-pixel line including both ends, clipped to the surface.
void DrawLine(Surface& dst, Point a, Point b, Pixel colour) {
    // Bresenham with one error term for both axes: dy is kept negative, and a diagonal step is
    // taken when both tests below pass on the same e2. Clipping is done per pixel, so a line that
    // leaves the surface and returns keeps the same path.
    const int32_t dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int32_t sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int32_t err = dx + dy;
    Point p = a;
    for (;;) {
        if (OnSurface(dst, p.x, p.y)) dst.At(p.x, p.y) = colour;
        if (p == b) break;
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

// One step of the edge smoothing on pixel p with its neighbours b (behind the
// line) and a (ahead), and b2, a2 one further out.
struct SmoothState {
    Pixel ref;
    int32_t run = 0;
    int32_t acc = 32768;  // where the ideal line passes, in 1/65536 of a pixel
};

void SmoothPixel(Surface& s, SmoothState& st, Point p, Point b, Point a, Point b2, Point a2) {
    // All three colours are read before any write, so both blends below work from the unsmoothed
    // pixels.
    const Pixel pv = s.At(p.x, p.y), bv = s.At(b.x, b.y), av = s.At(a.x, a.y);
    if (pv == st.ref) {
        st.run = 0;
        // Past the middle the ideal line leans toward a, otherwise toward b. The two weights
        // mirror each other: acc 49152 gives 383 - 192 = 191 and acc 16384 gives 64 + 127 = 191.
        // With acc in 0 to 65535 the weight stays within 127 to 255.
        if (st.acc > 32768) {
            const uint32_t w = static_cast<uint32_t>(383 - st.acc / 256);
            s.At(p.x, p.y) = Mix(pv, bv, w);
            s.At(a.x, a.y) = Mix(av, pv, w);
        } else {
            const uint32_t w = static_cast<uint32_t>(st.acc / 256 + 127);
            s.At(p.x, p.y) = Mix(pv, av, w);
            s.At(b.x, b.y) = Mix(bv, pv, w);
        }
        return;
    }
    // A single pixel off the reference colour is tolerated, because the drawn line may step a
    // pixel earlier or later than acc does. If the line is found next to p, the step is softened
    // with half blends.
    st.run = st.run + 1;
    if (st.run < 2) {
        if (bv == st.ref) {
            s.At(b.x, b.y) = Mix(bv, s.At(b2.x, b2.y), 128);
            s.At(p.x, p.y) = Mix(pv, bv, 128);
        } else if (av == st.ref) {
            s.At(a.x, a.y) = Mix(av, s.At(a2.x, a2.y), 128);
            s.At(p.x, p.y) = Mix(pv, av, 128);
        }
    }
    // Two misses in a row mean the reference no longer fits, so this pixel's colour replaces it.
    // That is also how an edge that starts off the surface finds its colour.
    if (st.run >= 2) st.ref = s.At(p.x, p.y);
}

}  // namespace

double NeedleAngle(const NeedleGeometry& g, double value, double minimum, double maximum) {
    const double theta0 =
        std::atan2(static_cast<double>(g.reference.y - g.centre.y), static_cast<double>(g.reference.x - g.centre.x));
    // The sweep runs from theta0 to -pi - theta0. With the default geometry theta0 is atan2(-100,
    // -52), about -2.05, and the sweep about 0.96, so 50 of 100 gives -pi/2, straight up.
    return theta0 + value * (-kPi - 2 * theta0) / (maximum - minimum);
}

NeedlePolygon NeedleVertices(const NeedleGeometry& g, double value, double minimum, double maximum) {
    const double theta = NeedleAngle(g, value, minimum, maximum);
    const DPoint o{static_cast<double>(g.centre.x), static_cast<double>(g.centre.y)};
    const DPoint q{o.x + g.innerRadius * std::cos(theta), o.y + g.innerRadius * std::sin(theta)};
    const DPoint t{o.x + g.outerRadius * std::cos(theta), o.y + g.outerRadius * std::sin(theta)};
    // A point half a needle width back from the tip, and one corner of the base.
    const double f = (g.needleWidth * 0.5) / (g.outerRadius - g.innerRadius);
    // With the default sizes f is 2 / 20 = 0.1. At value 50 the corners before truncation are (58,
    // 28), (58, 10), (60, 8), (62, 10) and (62, 28).
    const DPoint m{t.x + f * (q.x - t.x), t.y + f * (q.y - t.y)};
    const double phi = theta - kPi / 2;
    const DPoint wp{q.x + (g.needleWidth * 0.5) * std::cos(phi), q.y + (g.needleWidth * 0.5) * std::sin(phi)};
    return {Truncated(wp), Truncated({wp.x + m.x - q.x, wp.y + m.y - q.y}), Truncated(t),
            Truncated({m.x + q.x - wp.x, m.y + q.y - wp.y}), Truncated({2 * q.x - wp.x, 2 * q.y - wp.y})};
}

void FillPolygon(Surface& dst, std::span<const Point> vertices, Colour fill, Colour outline) {
    const size_t n = vertices.size();
    if (n == 0 || !dst.HasStorage()) return;
    const Pixel fillPixel = fill.ToPixel();
    std::vector<double> crossings;
    crossings.reserve(n);
    for (int32_t y = 0; y < dst.StorageHeight(); ++y) {
        // Rows are sampled through the pixel centres.
        const double yc = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < n; ++i) {
            const Point a = vertices[i], b = vertices[(i + 1) % n];
            // A horizontal edge has no single crossing and would divide by zero. The half-open
            // test below counts a corner shared by two edges once, so crossings come in pairs.
            if (a.y == b.y) continue;
            const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
            if (yc < lo || yc >= hi) continue;
            crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixels whose centre lies between a pair of crossings.
            const int32_t from = std::max<int32_t>(0, static_cast<int32_t>(std::ceil(crossings[i] - 0.5)));
            // The end is exclusive: crossings at 58.0 and 62.0 fill pixels 58 to 61, so spans that
            // touch don't overlap.
            const int32_t to =
                std::min<int32_t>(dst.StorageWidth(), static_cast<int32_t>(std::ceil(crossings[i + 1] - 0.5)));
            for (int32_t x = from; x < to; ++x) dst.At(x, y) = fillPixel;
        }
    }
    const Pixel outlinePixel = outline.ToPixel();
    for (size_t i = 0; i < n; ++i) DrawLine(dst, vertices[i], vertices[(i + 1) % n], outlinePixel);
}

void SmoothEdge(Surface& dst, Point from, Point to) {
    if (!dst.HasStorage()) return;
    const int32_t w = dst.StorageWidth(), h = dst.StorageHeight();
    // The reference is the colour already on the surface at the edge's start, so the outline must
    // be drawn before smoothing.
    SmoothState st{OnSurface(dst, from.x, from.y) ? dst.At(from.x, from.y) : kNoReference};
    const int64_t dx = int64_t{to.x} - from.x, dy = int64_t{to.y} - from.y;
    const int32_t sx = to.x > from.x ? 1 : -1, sy = to.y > from.y ? 1 : -1;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx < ady) {
        // Steep: one pixel per row, neighbours to the left and right.
        const int64_t slope = (adx * 65536) / ady;
        // The slope is 16.16 fixed point, computed in 64 bits so the shift can't overflow. For 1
        // across and 4 down it is 16384: acc goes 32768, 49152, 65536, and x moves on after the
        // second row.
        int32_t x = from.x;
        for (int32_t y = from.y; y != to.y; y += sy) {
            // The margin of two keeps b2 and a2 on the surface. The walk goes on outside it so
            // that acc stays in step.
            if (x >= 2 && x < w - 2 && y >= 0 && y < h) {
                SmoothPixel(dst, st, {x, y}, {x - sx, y}, {x + sx, y}, {x - 2 * sx, y}, {x + 2 * sx, y});
            }
            st.acc += static_cast<int32_t>(slope);
            if (st.acc >= 65536) {
                x += sx;
                st.acc -= 65536;
            }
        }
    } else if (adx != 0) {
        // Shallow: one pixel per column, neighbours above and below.
        const int64_t slope = (adx / 2 + ady * 65536) / adx;
        int32_t y = from.y;
        for (int32_t x = from.x; x != to.x; x += sx) {
            if (x >= 0 && x < w && y >= 2 && y < h - 2) {
                SmoothPixel(dst, st, {x, y}, {x, y - sy}, {x, y + sy}, {x, y - 2 * sy}, {x, y + 2 * sy});
            }
            st.acc += static_cast<int32_t>(slope);
            if (st.acc >= 65536) {
                y += sy;
                st.acc -= 65536;
            }
        }
    }
}

DifficultyGauge::DifficultyGauge() { surface_.Resize(kSize.width, kSize.height); }

bool DifficultyGauge::LoadPieces() { return LoadSprites(pieces_, kPiecesColour, kPiecesMask, kSize); }

void DifficultyGauge::SetBackground(const Surface* texture, Point offsetInOwner) {
    // Only the pointer is kept, so the texture must outlive its use here. The picture changes at
    // the next Render.
    background_ = texture;
    backgroundOffset_ = offsetInOwner;
}

void DifficultyGauge::SetRange(double /*minimum*/, double /*maximum*/) {
    minimum_ = 0.0;
    maximum_ = 100.0;
    value_ = std::clamp(value_, minimum_, maximum_);
}

bool DifficultyGauge::SetValue(double value, bool redraw) {
    // NaN never equals value_, so it gets past this test. An unchanged value isn't redrawn even if
    // asked; after storing one with redraw off, call Render directly.
    if (value == value_) return false;
    // A value that is not a number shows as the minimum.
    value_ = std::isnan(value) ? minimum_ : std::clamp(value, minimum_, maximum_);
    if (!redraw) return false;
    Render();
    return true;
}

void DifficultyGauge::Render() {
    const Rect whole{0, 0, kSize.width, kSize.height};
    // The pieces are used only if their cells match the picture and all three rows are there, 135
    // pixels in height.
    const bool hasPieces = pieces_.cellWidth == kSize.width && pieces_.cellHeight == kSize.height &&
                           pieces_.colour.Height() >= 3 * kSize.height;
    const BlendParams plain{};
    // For a texture 64 wide and a gauge at x = 10 the origin is 54, which is -10 modulo 64, so the
    // tiles line up with the owner's.
    if (background_ != nullptr && background_->HasStorage()) {
        // Continue the owner's tiling, which starts at the owner's origin.
        Surface::TileFill(
            surface_, *background_, whole,
            {background_->StorageWidth() - backgroundOffset_.x, background_->StorageHeight() - backgroundOffset_.y});
    } else if (hasPieces) {
        pieces_.DrawCell(surface_, {0, 2}, {0, 0}, plain);
    }
    if (hasPieces) pieces_.DrawCell(surface_, {0, 0}, {0, 0}, plain);

    needle_ = NeedleVertices(geometry_, value_, minimum_, maximum_);
    FillPolygon(surface_, needle_, needleFill_, needleOutline_);
    // Smoothing stops short of each edge's end point, which the next edge starts from.
    for (size_t i = 0; i < needle_.size(); ++i) SmoothEdge(surface_, needle_[i], needle_[(i + 1) % needle_.size()]);

    // The rim goes on after the needle so that it lies over it.
    if (hasPieces) pieces_.DrawCell(surface_, {0, 1}, {0, 0}, plain);
    repaint_ = true;
}

}  // namespace fizzant
