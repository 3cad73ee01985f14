#pragma once
// The difficulty gauge of the level creation dialog: a small curved scale from
// green to red with a needle that swings from left to right as the level's
// difficulty estimate rises from 0 to 100. It draws itself into its own
// 120 x 45 surface (the owner shows that picture); plain C++, no platform code.
#include <array>
#include <span>

#include "graphics/SpriteSet.h"
#include "graphics/Surface.h"

namespace fizzant {

// The five corners of the needle, clockwise from one base corner: base, side,
// tip, other side, other base corner.
using NeedlePolygon = std::array<Point, 5>;

// The needle's geometry for a value within [minimum, maximum]: it turns about
// `centre` from the direction of `reference` at the minimum to that
// direction's mirror image about the vertical at the maximum.
struct NeedleGeometry {
    Point centre{60, 120};       // pivot, below the visible area
    Point reference{8, 20};      // the needle points from the pivot toward here at the minimum
    double outerRadius = 112.0;  // pixels from the pivot to the tip
    double innerRadius = 92.0;   // pixels from the pivot to the base
    double needleWidth = 4.0;    // pixels
};

// The needle's direction in radians (y grows downward, so straight up is -pi/2).
double NeedleAngle(const NeedleGeometry& g, double value, double minimum, double maximum);
// The needle's corners, each coordinate truncated toward zero.
NeedlePolygon NeedleVertices(const NeedleGeometry& g, double value, double minimum, double maximum);

// Fills the closed polygon (even-odd rule, pixel centres) and draws its 1-pixel
// border over it. Clipped to the surface.
void FillPolygon(Surface& dst, std::span<const Point> vertices, Colour fill, Colour outline);
// Softens the staircase along one drawn edge by blending the boundary pixels
// with their neighbours across the ideal line, in proportion to where it passes.
void SmoothEdge(Surface& dst, Point from, Point to);

class DifficultyGauge {
public:
    static constexpr Size kSize{120, 45};      // the picture, pixels
    static constexpr int kPiecesColour = 250;  // built-in bitmaps of the pieces
    static constexpr int kPiecesMask = 249;

    DifficultyGauge();  // blank picture; no pieces until LoadPieces

    // Loads the dial face, rim and plain background (one 120 x 45 cell per row).
    bool LoadPieces();
    // The same with pieces built elsewhere (tests).
    void SetPieces(SpriteSet pieces) { pieces_ = std::move(pieces); }

    // The owner's texture and where the gauge sits in the owner's client area, so
    // that the gauge's background continues the owner's tiling. Null: the gauge's
    // own plain background.
    void SetBackground(const Surface* texture, Point offsetInOwner);

    // The range is always 0 to 100 (the only one the dialog uses); the value is
    // clamped into it.
    void SetRange(double minimum, double maximum);
    // Takes a changed value (clamped into the range) and, if asked, redraws.
    // Returns true when it redrew.
    bool SetValue(double value, bool redraw);
    // Draws the whole gauge into its picture and marks it for showing.
    void Render();

    double Value() const { return value_; }
    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    const Surface& Picture() const { return surface_; }
    const NeedlePolygon& Needle() const { return needle_; }
    // True after a Render until taken: the owner shows the picture again.
    bool RepaintPending() const { return repaint_; }
    bool TakeRepaint() {
        const bool r = repaint_;
        repaint_ = false;
        return r;
    }

private:
    const Surface* background_ = nullptr;  // the owner's texture; not owned
    Point backgroundOffset_{0, 0};         // the gauge's top-left in the owner's client area
    Colour needleFill_{0, 0, 128};
    Colour needleOutline_{0, 0, 64};
    Surface surface_;   // kSize
    SpriteSet pieces_;  // rows: dial face, rim, plain background
    NeedleGeometry geometry_;
    double value_ = 0.0;
    double minimum_ = 0.0;
    double maximum_ = 100.0;
    NeedlePolygon needle_{};  // the needle last drawn
    bool repaint_ = false;
};

}  // namespace fizzant
