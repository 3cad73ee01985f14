// The tiling textures: power bars 229 (green), 230 (blue-green), 228 (red),
// 50 by 280; the backdrops behind the board and panel 208, 201, 202, 237, 232,
// 233, 234; the board's own 203, 204, 206, 235, 236, 231. Every texture is
// periodic in both directions (noise on a wrapping lattice, shapes drawn again
// one tile over), so that tiles meet without a seam.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/art/CreatureKit.h"
#include "assets/art/GamePictures.h"

namespace fizzant::art {
namespace {

// Makes the tiling textures and registers each under its id. Most begin with Paint, which asks a
// function for the colour of every pixel; that function turns noise, waves or cell distances into
// a value from 0 to 1 and maps it to colours, often through three stops as here. Some then get
// bubbles, leaves or stars drawn on top through Wrapped. Random places come from fixed seeds, so
// the order and number of random draws are part of the picture. The period passed to the noise
// must equal the factor on its coordinates, or the tile shows a seam.
Rgba Lerp3(Rgba a, Rgba b, Rgba c, double t) { return t < 0.5 ? Mix(a, b, t * 2) : Mix(b, c, (t - 0.5) * 2); }

// A picture made pixel by pixel from a function of the pixel centre.
Canvas Paint(int w, int h, const std::function<Rgba(double x, double y)>& fn) {
    // The result is a canvas and not yet an image, so shapes can still be drawn over it with
    // cairo.
    return SupersampleCanvas(w, h, 1, [&fn](double x, double y) { return ToRgbaf(fn(x, y)); });
}

// Draws fn at (x, y) and again one tile over wherever it could cross an edge.
void Wrapped(int w, int h, double x, double y, double reach, const std::function<void(double, double)>& fn) {
    // Tries the shape at its own place and in the eight neighbouring tiles, skipping copies that
    // cannot touch this one. In a tile 100 wide, a shape at x 2 with reach 5 is drawn at 2 and
    // again at 102. reach must cover all that fn paints, and fn may run several times, so random
    // values must be drawn before the call.
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const double px = x + i * w, py = y + j * h;
            if (px + reach < 0 || px - reach > w || py + reach < 0 || py - reach > h) continue;
            fn(px, py);
        }
    }
}

// A soap bubble: a tinted disc with a bright rim and a highlight.
void SoapBubble(cairo_t* cr, double x, double y, double r, Rgba tint, double alpha) {
    // Inside the inner circle the first stop continues, so the middle stays almost clear and the
    // tint gathers towards the rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, r * 0.2, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, tint.r / 255.0, tint.g / 255.0, tint.b / 255.0, 0.05 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.8, tint.r / 255.0, tint.g / 255.0, tint.b / 255.0, 0.25 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.6 * alpha);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r - 0.4, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35 * alpha);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    Glint(cr, x - r * 0.38, y - r * 0.42, r * 0.32, r * 0.22, 0.85 * alpha);
}

// Also serves as a bare point for Voronoi; r is then 0 and is not read.
struct Bubble {
    double x, y, r;
};

// Places are spread over the whole tile and may overlap. With rMin and rMax both 0 it yields plain
// points, though a random number is still used up for each radius.
std::vector<Bubble> ScatterBubbles(uint32_t seed, int w, int h, int count, double rMin, double rMax) {
    Noise rng(seed);
    std::vector<Bubble> out;
    for (int i = 0; i < count; ++i) {
        const double t = rng.NextUnit();
        // Squaring t favours small bubbles: between 3 and 17 a t of 0.5 gives 6.5, not 10. The
        // braces evaluate from left to right, so x is always drawn before y.
        out.push_back({rng.NextUnit() * w, rng.NextUnit() * h, rMin + (rMax - rMin) * t * t});
    }
    return out;
}

// Liquid with bubbles for a power bar.
Image PowerTexture(uint32_t seed, Rgba deep, Rgba mid, Rgba light) {
    constexpr int w = 50, h = 280;
    const Noise noise(seed);
    Canvas c = Paint(w, h, [&](double x, double y) {
        // Two noise cells across and ten down make them 25 by 28 pixels, nearly square on this
        // tall strip.
        const double n = noise.Fractal(x / w * 2, y / h * 10, 2, 10, 3);
        // Brighter towards the middle of the 24-pixel wide bar that shows the texture.
        const double across = 0.5 + 0.5 * std::cos((x - 12) / w * 2 * M_PI);
        // The cosine peaks at column 12, is lowest at 37 and repeats every 50, so it wraps with
        // the tile. With n at 0.5 the value is 0.625 at the peak and 0.375 at the lowest.
        return Lerp3(deep, mid, light, std::clamp(n * 0.75 + across * 0.25, 0.0, 1.0));
    });
    // These centres all lie in the left 24 columns, the part of the texture the bar shows. Any
    // that reach past the left edge come back at the right through Wrapped.
    for (const Bubble& b : ScatterBubbles(seed + 1, 24, h, 26, 1.5, 5.5)) {
        Wrapped(w, h, b.x, b.y, b.r + 1, [&](double x, double y) { SoapBubble(c.Context(), x, y, b.r, light, 1.0); });
    }
    // The unseen right part carries the same bubbles, so that any part tiles.
    for (const Bubble& b : ScatterBubbles(seed + 2, w, h, 16, 1.5, 4.5)) {
        // Drops the centres that would crowd the left part, so fewer than the 16 asked for may be
        // drawn.
        if (b.x < 26) continue;
        Wrapped(w, h, b.x, b.y, b.r + 1, [&](double x, double y) { SoapBubble(c.Context(), x, y, b.r, light, 0.9); });
    }
    return c.Opaque();
}

// Distances to the nearest and second nearest of points on a wrapping tile.
struct Cells {
    // The difference d2 - d1 is 0 on the border between two cells and grows inwards. The users of
    // Voronoi take it as a measure of how close an edge is.
    double d1, d2;
    int nearest;
};

// Needs at least two points, since d2 keeps its huge starting value with fewer. nearest is the
// index in points, which gives a cell a stable number to derive its shade from.
Cells Voronoi(double x, double y, const std::vector<Bubble>& points, int w, int h) {
    Cells c{1e9, 1e9, 0};
    for (size_t i = 0; i < points.size(); ++i) {
        double dx = std::abs(x - points[i].x), dy = std::abs(y - points[i].y);
        dx = std::min(dx, w - dx);
        // Takes the shorter way round the tile: at width 105, x 2 and a point at 100 are 7 apart,
        // not 98. A position slightly outside the tile also works, because a negative w - dx is
        // squared below.
        dy = std::min(dy, h - dy);
        const double d = std::sqrt(dx * dx + dy * dy);
        // When a closer point turns up, the old nearest becomes the second. On a tie the earlier
        // point stays nearest and d2 equals d1, which marks an edge.
        if (d < c.d1) {
            c.d2 = c.d1;
            c.d1 = d;
            c.nearest = static_cast<int>(i);
        } else if (d < c.d2) {
            c.d2 = d;
        }
    }
    return c;
}

// [SECTION] Backdrops

Image BlueBubbles() {  // 208
    constexpr int w = 192, h = 192;
    const Noise noise(208);
    Canvas c = Paint(w, h, [&](double x, double y) {
        const double n = noise.Fractal(x / w * 4, y / h * 4, 4, 4, 4);
        return Lerp3({8, 24, 70}, {20, 60, 140}, {50, 110, 200}, n);
    });
    // Bubbles are laid down in list order, so later ones cover earlier ones where they overlap.
    for (const Bubble& b : ScatterBubbles(2081, w, h, 34, 3, 17)) {
        Wrapped(w, h, b.x, b.y, b.r + 1, [&](double x, double y) {
            SoapBubble(c.Context(), x, y, b.r, {120, 190, 255}, 0.9);
        });
    }
    return c.Opaque();
}

Image PurpleMarble() {  // 201
    constexpr int w = 144, h = 144;
    const Noise noise(201);
    return Paint(w, h,
                 [&](double x, double y) {
                     const double turb = noise.Fractal(x / w * 3, y / h * 3, 3, 3, 5);
                     // The slanted wave runs through two whole turns across the tile in each
                     // direction, which is why it meets itself at the edges. The absolute value
                     // makes four bands of them, and the turbulence bends the bands.
                     const double vein = std::abs(std::sin((x / w + y / h) * 2 * M_PI * 2 + turb * 9));
                     // The power lifts small values, 0.1 to about 0.45, so only a thin line round
                     // each zero of the wave keeps the pale colour.
                     const double t = std::pow(vein, 0.35);
                     return Lerp3({250, 220, 255}, {150, 80, 190}, {60, 20, 90}, t);
                 })
        .Opaque();
}

Image Wood() {  // 202
    constexpr int w = 207, h = 135;
    const Noise noise(202);
    return Paint(w, h,
                 [&](double x, double y) {
                     const double warp = noise.Fractal(x / w * 3, y / h * 2, 3, 2, 4);
                     // Nine rings over 135 rows are 15 pixels each and run across the picture. The
                     // warp is counted in rings, so it moves them up or down by parts of their own
                     // spacing.
                     const double rings = 0.5 + 0.5 * std::sin((y / h * 9 + warp * 2.5) * 2 * M_PI);
                     // The lattice cells are 9 pixels wide and 3 high, so the fibres stretch along
                     // the grain.
                     const double fibre = noise.Fractal(x / w * 23, y / h * 45, 23, 45, 2);
                     const double t = std::clamp(rings * 0.7 + fibre * 0.3, 0.0, 1.0);
                     return Lerp3({92, 44, 20}, {150, 84, 40}, {196, 128, 70}, t);
                 })
        .Opaque();
}

// One leaf: a pointed oval with a shaded blade, a midrib and side veins.
void Leaf(cairo_t* cr, double x, double y, double length, double angle, Rgba colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // w is the height of the control points, not of the leaf. The curve reaches three quarters of
    // it: a leaf 20 long has w 7.2 and is 5.4 to either side of the midrib.
    const double w = length * 0.36;
    cairo_new_path(cr);
    cairo_move_to(cr, -length / 2, 0);
    cairo_curve_to(cr, -length * 0.2, -w, length * 0.25, -w, length / 2, 0);
    cairo_curve_to(cr, length * 0.25, w, -length * 0.2, w, -length / 2, 0);
    cairo_close_path(cr);
    // The gradient lies across the blade in the leaf's own axes, so the light half turns with the
    // angle.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -w, 0, w);
    const Rgba light = Shade(colour, 1.25), dark = Shade(colour, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r / 255.0, light.g / 255.0, light.b / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r / 255.0, dark.g / 255.0, dark.b / 255.0);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, Shade(colour, 0.45));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The midrib starts 2 units behind the base and forms a short stem. The farthest point from
    // the centre is thus length / 2 + 2, which the reach used by Leaves must cover.
    cairo_move_to(cr, -length / 2 - 2, 0);
    cairo_line_to(cr, length * 0.42, 0);
    for (int i = 1; i <= 3; ++i) {
        // The three pairs of veins leave the midrib at -0.28, -0.06 and 0.16 of the length from
        // the centre, each slanting towards the tip.
        const double vx = -length / 2 + length * 0.22 * i;
        cairo_move_to(cr, vx, 0);
        cairo_line_to(cr, vx + length * 0.14, -w * 0.62);
        cairo_move_to(cr, vx, 0);
        cairo_line_to(cr, vx + length * 0.14, w * 0.62);
    }
    SetColour(cr, Shade(colour, 1.5), 0.55);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

Image Leaves() {  // 237
    constexpr int w = 175, h = 131;
    const Noise noise(237);
    Canvas c = Paint(w, h, [&](double x, double y) {
        return Mix({10, 34, 14}, {22, 62, 26}, noise.Fractal(x / w * 5, y / h * 4, 5, 4, 3));
    });
    // Three layers of leaves, the deeper ones darker.
    Noise rng(2371);
    static constexpr Rgba kLayer[3] = {{34, 92, 34}, {52, 128, 44}, {82, 160, 58}};
    static constexpr int kCount[3] = {46, 36, 22};
    // Layers go from dark to light, so the lightest leaves end on top. They are also fewer and
    // shorter, 14 to 26 long against 20 to 32 in the first layer.
    for (int layer = 0; layer < 3; ++layer) {
        for (int i = 0; i < kCount[layer]; ++i) {
            const double x = rng.NextUnit() * w, y = rng.NextUnit() * h;
            const double length = 20 + rng.NextUnit() * 12 - layer * 3;
            const double angle = rng.NextUnit() * 2 * M_PI;
            const Rgba colour = Mix(kLayer[layer], {120, 170, 40}, rng.NextUnit() * 0.3);
            // All five random values of a leaf are fixed before this call, so the copies across an
            // edge match. A reach of the full length leaves room for the stem at any angle.
            Wrapped(w, h, x, y, length,
                    [&](double px, double py) { Leaf(c.Context(), px, py, length, angle, colour); });
        }
    }
    return c.Opaque();
}

Image Cobbles() {  // 232
    constexpr int w = 105, h = 103;
    // The radii are 0 because only the places matter; each point becomes one stone.
    const std::vector<Bubble> points = ScatterBubbles(232, w, h, 14, 0, 0);
    const Noise noise(2321);
    return Paint(w, h,
                 [&](double x, double y) {
                     const Cells c = Voronoi(x, y, points, w, h);
                     // The joint is dark up to a difference of 0.8 and has blended fully into the
                     // stone by 3.2; at 2.0 it is half way.
                     const double edge = SmoothStep(0.8, 3.2, c.d2 - c.d1);
                     // Scatters the shades so that neighbours in the list differ. Stone 1 gives 37
                     // % 11 = 4 and a shade of 0.85; the range is 0.75 to 1.
                     const double shade = 0.75 + 0.25 * ((c.nearest * 37 % 11) / 10.0);
                     const double grain = noise.Fractal(x / w * 9, y / h * 9, 9, 9, 3);
                     const Rgba stone = Shade(Mix({120, 116, 110}, {150, 140, 124}, grain), shade);
                     // Light from the top left on the rounded stones.
                     const Rgba lit = Shade(stone, 1.0 + 0.15 * SmoothStep(6, 0, c.d1));
                     // The lift in lit is greatest at the stone's own point and gone 6 pixels from
                     // it. The joint is mixed in last, so it stays dark whatever the stone's
                     // shade.
                     return Mix({40, 36, 34}, lit, edge);
                 })
        .Opaque();
}

Image NightSky() {  // 233
    constexpr int w = 192, h = 192;
    const Noise noise(233);
    Canvas c = Paint(w, h, [&](double x, double y) {
        const double n = noise.Fractal(x / w * 3, y / h * 3, 3, 3, 5);
        // The power holds middling noise down, 0.5 to about 0.33, so the sky stays mostly dark and
        // the purple shows only in patches.
        return Lerp3({4, 4, 20}, {16, 12, 50}, {70, 30, 100}, std::pow(n, 1.6));
    });
    Noise rng(2331);
    for (int i = 0; i < 70; ++i) {
        const double x = rng.NextUnit() * w, y = rng.NextUnit() * h;
        const double b = rng.NextUnit();
        // b sets both the size and the brightness of a star. Squaring it keeps most of them small:
        // 0.5 gives a radius of 0.725, and the largest come close to 1.55.
        const double r = 0.45 + b * b * 1.1;
        // The reach of r * 4 is the length of the rays below, the widest thing drawn here.
        Wrapped(w, h, x, y, r * 4, [&](double px, double py) {
            Glint(c.Context(), px, py, r * 2.2, r * 2.2, 0.5 + 0.5 * b);
            // Only the brightest stars, about one in seven, get the cross of rays.
            if (b > 0.85) {
                cairo_new_path(c.Context());
                cairo_move_to(c.Context(), px - r * 4, py);
                cairo_line_to(c.Context(), px + r * 4, py);
                cairo_move_to(c.Context(), px, py - r * 4);
                cairo_line_to(c.Context(), px, py + r * 4);
                cairo_set_source_rgba(c.Context(), 1, 1, 0.9, 0.55);
                cairo_set_line_width(c.Context(), 0.6);
                cairo_stroke(c.Context());
            }
        });
    }
    return c.Opaque();
}

// Light rippling on the floor under water: the bright network of cell edges
// of wobbling cells, two layers of them, over a deep colour that varies slowly.
Image Caustics(int w, int h, uint32_t seed, Rgba deep, Rgba mid, Rgba bright, double strength) {
    // Uses the five seeds from seed to seed + 4, one for each noise field and point set, so
    // textures whose seeds are closer than that would share some of them.
    const Noise warpX(seed), warpY(seed + 1), depthNoise(seed + 2);
    // About one cell for every 900 pixels, and no fewer than 6: 72 for 256 by 256 and 19 for 131
    // by 135. The second layer gets two thirds of that, 48 and 12.
    const int cells = std::max(6, w * h / 900);
    const std::vector<Bubble> a = ScatterBubbles(seed + 3, w, h, cells, 0, 0);
    const std::vector<Bubble> b = ScatterBubbles(seed + 4, w, h, cells * 2 / 3, 0, 0);
    // Integer division on purpose, as the noise wraps only over a whole number of cells: a width
    // of 256 gives 6 and one of 131 gives 3.
    const int px = std::max(2, w / 40), py = std::max(2, h / 40);
    return Paint(w, h,
                 [&](double x, double y) {
                     // Taking off 0.5 centres the shift, so the warp bends the cells up to 7
                     // pixels either way without moving the whole pattern.
                     const double wx = x + (warpX.Fractal(x / w * px, y / h * py, px, py, 2) - 0.5) * 14;
                     const double wy = y + (warpY.Fractal(x / w * px, y / h * py, px, py, 2) - 0.5) * 14;
                     const Cells ca = Voronoi(wx, wy, a, w, h);
                     // The second layer swaps the axes and rescales them to the tile, so it still
                     // wraps when w and h differ, and its warp does not run parallel to the first.
                     const Cells cb = Voronoi(wy * w / h, wx * h / w, b, w, h);
                     // Each term is 1 on a cell edge and fades with distance from it; the first
                     // drops to 0.37 where d2 - d1 is 1.6. The second layer is weaker and wider.
                     const double lines = std::exp(-(ca.d2 - ca.d1) / 1.6) + 0.55 * std::exp(-(cb.d2 - cb.d1) / 2.4);
                     const double depth = depthNoise.Fractal(x / w * 2, y / h * 2, 2, 2, 2);
                     // Where lines of both layers cross, the sum can reach 1.55, so the product is
                     // capped before it is used as a mix.
                     return Mix(Mix(deep, mid, depth), bright, std::min(1.0, lines * strength));
                 })
        .Opaque();
}

// [SECTION] Board textures: dark and quiet, so that the bubbles stand out.

Image Quilt() {  // 203
    // Must stay square: the diagonals below divide both x and y by w, and a step of one tile down
    // has to change them by a whole number too.
    constexpr int w = 108, h = 108;
    const Noise noise(203);
    return Paint(w, h,
                 [&](double x, double y) {
                     // Padded diamonds, 4 across.
                     const double u = std::fmod((x + y) / w * 4 + 8, 1.0), v = std::fmod((x - y) / w * 4 + 8, 1.0);
                     // u and v run from 0 to 1 across each diamond, so the product is 1 in its
                     // middle and 0 along the seams. The 8 added before fmod keeps x - y from
                     // giving a negative remainder.
                     const double pad = std::sin(u * M_PI) * std::sin(v * M_PI);
                     const double n = noise.Fractal(x / w * 6, y / h * 6, 6, 6, 2);
                     return Lerp3({6, 10, 32}, {16, 26, 66}, {34, 50, 104}, std::clamp(pad * 0.8 + n * 0.2, 0.0, 1.0));
                 })
        .Opaque();
}

Image Velvet() {  // 206
    constexpr int w = 144, h = 144;
    const Noise noise(206);
    Canvas c = Paint(w, h, [&](double x, double y) {
        const double n = noise.Fractal(x / w * 4, y / h * 4, 4, 4, 5);
        return Lerp3({12, 4, 22}, {34, 12, 56}, {64, 26, 96}, n);
    });
    Noise rng(2061);
    for (int i = 0; i < 24; ++i) {
        const double x = rng.NextUnit() * w, y = rng.NextUnit() * h, r = 0.6 + rng.NextUnit() * 0.8;
        // Faint specks that reach only 1.8 r, well inside the reach of 3 r.
        Wrapped(w, h, x, y, r * 3, [&](double px, double py) { Glint(c.Context(), px, py, r * 1.8, r * 1.8, 0.35); });
    }
    return c.Opaque();
}

Image Felt() {  // 235
    constexpr int w = 96, h = 96;
    const Noise a(235), b(2351);
    return Paint(w, h,
                 [&](double x, double y) {
                     // Cells of 4 pixels give the fibres, and the 32-pixel ones of broad give soft
                     // patches. Both count for half, so neither hides the other.
                     const double fine = a.Fractal(x / w * 24, y / h * 24, 24, 24, 2);
                     const double broad = b.Fractal(x / w * 3, y / h * 3, 3, 3, 2);
                     return Lerp3({6, 30, 18}, {14, 54, 32}, {28, 80, 48},
                                  std::clamp(fine * 0.5 + broad * 0.5, 0.0, 1.0));
                 })
        .Opaque();
}

Image Rings() {  // 236
    constexpr int w = 128, h = 128;
    const Noise noise(236);
    Canvas c = Paint(w, h, [&](double x, double y) {
        const double n = noise.Fractal(x / w * 4, y / h * 4, 4, 4, 3);
        return Lerp3({12, 14, 18}, {26, 30, 38}, {40, 46, 58}, n);
    });
    // The same bubbles as in the backdrops at about a third of the strength, so little more than
    // their rims shows.
    for (const Bubble& b : ScatterBubbles(2361, w, h, 16, 4, 16)) {
        Wrapped(w, h, b.x, b.y, b.r + 1, [&](double x, double y) {
            SoapBubble(c.Context(), x, y, b.r, {120, 140, 170}, 0.35);
        });
    }
    return c.Opaque();
}

Image Slate() {  // 231
    constexpr int w = 96, h = 96;
    const std::vector<Bubble> points = ScatterBubbles(231, w, h, 9, 0, 0);
    const Noise noise(2311);
    return Paint(w, h,
                 [&](double x, double y) {
                     const Cells c = Voronoi(x, y, points, w, h);
                     // A narrower joint than that of Cobbles, fully blended into the stone at a
                     // difference of 2.
                     const double edge = SmoothStep(0.5, 2.0, c.d2 - c.d1);
                     // Again a fixed shade for each stone, from 0.8 to 1: stone 1 gives 53 % 7 = 4
                     // and so about 0.93.
                     const double shade = 0.8 + 0.2 * ((c.nearest * 53 % 7) / 6.0);
                     const double grain = noise.Fractal(x / w * 8, y / h * 8, 8, 8, 3);
                     const Rgba stone = Shade(Mix({26, 32, 40}, {44, 52, 62}, grain), shade);
                     return Mix({8, 10, 14}, stone, edge);
                 })
        .Opaque();
}

}  // namespace

// Builds the texture anew on every call, both for the registry and for the help card, and the
// fixed seeds keep the two alike. Any id other than 229 and 230 gives the red bar.
Image PowerBarTexture(int id) {
    switch (id) {
    case 229: return PowerTexture(229, {10, 80, 20}, {50, 170, 50}, {170, 255, 140});
    case 230: return PowerTexture(230, {6, 70, 80}, {30, 160, 170}, {150, 250, 250});
    default: return PowerTexture(228, {90, 6, 16}, {200, 30, 50}, {255, 150, 170});
    }
}

void RegisterTextureArt(Registry& reg) {
    for (const int id : {229, 230, 228}) {
        // id is captured by value, as the loop variable is gone once the function returns.
        reg.Add(id, Depth::Paletted8, 50, 280, [id](const Fonts&) { return PowerBarTexture(id); });
    }

    // The sizes here repeat the constants inside each function, so both places must be changed
    // together.
    reg.Add(208, Depth::Paletted8, 192, 192, [](const Fonts&) { return BlueBubbles(); });
    reg.Add(201, Depth::Paletted8, 144, 144, [](const Fonts&) { return PurpleMarble(); });
    reg.Add(202, Depth::Paletted8, 207, 135, [](const Fonts&) { return Wood(); });
    reg.Add(237, Depth::Paletted8, 175, 131, [](const Fonts&) { return Leaves(); });
    reg.Add(232, Depth::Paletted8, 105, 103, [](const Fonts&) { return Cobbles(); });
    reg.Add(233, Depth::Paletted8, 192, 192, [](const Fonts&) { return NightSky(); });
    // Caustics takes its size as arguments, so the numbers appear twice in this entry and have to
    // agree.
    reg.Add(234, Depth::Paletted8, 256, 256, [](const Fonts&) {
        return Caustics(256, 256, 234, {6, 50, 110}, {20, 110, 170}, {190, 245, 255}, 0.75);
    });

    reg.Add(203, Depth::Paletted8, 108, 108, [](const Fonts&) { return Quilt(); });
    reg.Add(204, Depth::Paletted8, 131, 135, [](const Fonts&) {
        return Caustics(131, 135, 204, {2, 20, 30}, {6, 40, 54}, {40, 110, 130}, 0.7);
    });
    reg.Add(206, Depth::Paletted8, 144, 144, [](const Fonts&) { return Velvet(); });
    reg.Add(235, Depth::Paletted8, 96, 96, [](const Fonts&) { return Felt(); });
    reg.Add(236, Depth::Paletted8, 128, 128, [](const Fonts&) { return Rings(); });
    reg.Add(231, Depth::Paletted8, 96, 96, [](const Fonts&) { return Slate(); });
}

}  // namespace fizzant::art
