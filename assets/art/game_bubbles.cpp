// The bubbles: strips 274 (32 by 448) and 273 (40 by 560), 24-bit, the 14
// kinds one under the other; pop sheets 198 and 199 (7 cells by 14, burst
// frames in columns 3 to 6); mask rows 196 and 197 (7 cells: the disc twice,
// the glass shell, four burst frames); the colour marks BUBBLEMARKS32 and
// BUBBLEMARKS40 (6 cells by 12, with their masks), and the same in the
// far-apart colours (BUBBLES_APART32/40, BUBBLEPOP_APART32/40,
// BUBBLEMARKS_APART32/40).
//
// Each bubble is shaded per pixel as a glossy sphere: the kind's surface
// colour (with its net, rainbow or stars), diffuse light from the top left,
// a soft glow where the light comes through at the bottom right, a darker rim
// that keeps packed neighbours apart, and a bright gloss window.
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "assets/art/GamePictures.h"

namespace fizzant::art {
namespace {

constexpr int kKinds = 14;

struct Vec3 {
    double x, y, z;
};

Vec3 Normalise(Vec3 v) {
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Rgbaf Lerp(Rgbaf a, Rgbaf b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgbaf Scale(Rgbaf c, double f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

Rgbaf Add(Rgbaf c, Rgbaf d, double f) { return {c.r + d.r * f, c.g + d.g * f, c.b + d.b * f, c.a}; }

Rgbaf Hsv(double h, double s, double v) {
    h = (h - std::floor(h)) * 6;
    const int i = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

double Fract(double v) { return v - std::floor(v); }

struct NetLook {
    Rgba line;
    double width;  // in cells of the lattice
};

// The surface colours of a palette: the kinds 0 to 11 (8 to 10 under their
// nets); 12 and 13 are patterned.
struct Palette {
    std::array<Rgba, kKinds> base;
    std::array<NetLook, 3> nets;  // of the kinds 8, 9 and 10
    int white;                    // the kind lit as a white bubble
    std::array<bool, 12> light;   // light colours get a dark colour mark, the others a white one
};

// The game's own colours, one per row as the help card and the levels name
// them: red, orange, yellow, green, cyan, blue, purple, white, then red under
// a gold net, purple under an orange net, blue under a white net, dark red.
constexpr Palette kDesigned = {
    {{
        {228, 30, 36},    // 0 red
        {255, 138, 18},   // 1 orange
        {255, 222, 36},   // 2 yellow
        {48, 196, 52},    // 3 green
        {40, 214, 232},   // 4 cyan
        {22, 98, 242},    // 5 blue
        {166, 46, 212},   // 6 purple
        {232, 234, 240},  // 7 white
        {214, 28, 44},    // 8 red under a gold net
        {140, 40, 196},   // 9 purple under an orange net
        {34, 88, 230},    // 10 blue under a white net
        {122, 12, 34},    // 11 dark red
        {255, 255, 255},  // 12 rainbow (hue from the pattern)
        {22, 20, 38},     // 13 black with stars
    }},
    {{{{255, 204, 60}, 0.13}, {{255, 150, 30}, 0.13}, {{250, 250, 255}, 0.12}}},
    7,
    {false, true, true, true, true, false, false, true, false, false, false, false},
};

// The far-apart colours, a choice in Options. A level of n colours uses the
// first n, so the order matters: each colour added differs from those before
// it in lightness as well as in hue, stays apart from them also for players
// who do not see red, green or blue, and stays clear of the dark board
// backgrounds (tests/assets keep the sheets to it).
constexpr Palette kApart = {
    {{
        {255, 221, 0},    // 0 yellow
        {238, 12, 0},     // 1 red
        {56, 0, 212},     // 2 deep blue
        {46, 153, 149},   // 3 teal
        {232, 234, 240},  // 4 white
        {255, 115, 255},  // 5 orchid pink
        {0, 230, 145},    // 6 spring green
        {112, 0, 14},     // 7 maroon
        {61, 34, 115},    // 8 indigo under a lilac net
        {163, 80, 50},    // 9 copper under a pale net
        {255, 147, 38},   // 10 orange under a brown net
        {146, 195, 178},  // 11 sage
        {255, 255, 255},  // 12 rainbow (hue from the pattern)
        {22, 20, 38},     // 13 black with stars
    }},
    {{{{177, 167, 199}, 0.13}, {{220, 186, 174}, 0.13}, {{128, 74, 19}, 0.13}}},
    4,
    {true, false, false, false, true, true, true, false, false, false, false, true},
};

// A five-pointed star of the given size around (cx, cy); 1 inside, 0 outside.
double Star(double u, double v, double cx, double cy, double size, double turn) {
    const double dx = u - cx, dy = v - cy;
    const double rho = std::sqrt(dx * dx + dy * dy);
    if (rho > size) return 0;
    const double theta = std::atan2(dy, dx) + turn;
    const double edge = size * (0.42 + 0.58 * std::pow(0.5 + 0.5 * std::cos(5 * theta), 2.2));
    return rho < edge ? 1 : 0;
}

// The surface colour of a kind at a point of the sphere (u, v in -1..1, nz its depth).
Rgbaf BubbleAlbedo(const Palette& palette, int kind, double u, double v, double nz) {
    const Rgbaf base = ToRgbaf(palette.base[static_cast<size_t>(kind)]);
    if (kind == 12) {
        // A swirl of all hues.
        const double angle = std::atan2(v, u) / (2 * M_PI);
        return Hsv(angle + std::sqrt(u * u + v * v) * 0.35, 0.82, 1.0);
    }
    if (kind == 13) {
        double star = 0;
        star = std::max(star, Star(u, v, 0.08, -0.12, 0.36, 0.3));
        star = std::max(star, Star(u, v, -0.46, 0.34, 0.19, 1.1));
        star = std::max(star, Star(u, v, 0.48, 0.36, 0.17, 0.7));
        star = std::max(star, Star(u, v, -0.12, 0.66, 0.12, 0.2));
        star = std::max(star, Star(u, v, 0.52, -0.42, 0.12, 1.5));
        star = std::max(star, Star(u, v, -0.5, -0.28, 0.1, 0.9));
        const Rgbaf gold{1.0, 0.9, 0.45, 1};
        return Lerp(base, gold, star);
    }
    if (kind >= 8 && kind <= 10) {
        const NetLook& net = palette.nets[static_cast<size_t>(kind - 8)];
        // A diamond lattice wrapped on the sphere.
        const double lon = std::atan2(u, nz) * (2.6 / M_PI) * 2;
        const double lat = std::asin(std::clamp(v, -1.0, 1.0)) * (2.6 / M_PI) * 2;
        const double a = Fract((lon + lat) * 0.5 + 0.5), b = Fract((lon - lat) * 0.5 + 0.5);
        const double da = std::min(a, 1 - a), db = std::min(b, 1 - b);
        const double on = (da < net.width * 0.5 || db < net.width * 0.5) ? 1 : 0;
        return Lerp(base, ToRgbaf(net.line), on);
    }
    return base;
}

// One bubble of the given kind and diameter, opaque out to the square's edges
// (the outside continues the rim, so that a mask's soft edge blends with it).
Rgbaf BubblePixel(const Palette& palette, int kind, double x, double y, double size) {
    const double radius = size / 2 - 0.3;
    double u = (x - size / 2) / radius, v = (y - size / 2) / radius;
    double d = std::sqrt(u * u + v * v);
    if (d > 0.999) {
        u *= 0.999 / d;
        v *= 0.999 / d;
        d = 0.999;
    }
    const double nz = std::sqrt(1 - d * d);
    const Vec3 n{u, v, nz};
    const Rgbaf albedo = BubbleAlbedo(palette, kind, u, v, nz);
    const Vec3 light = Normalise({-0.45, -0.62, 0.66});
    const double diffuse = std::max(0.0, Dot(n, light));

    const bool white = kind == palette.white;
    Rgbaf c = Scale(albedo, (white ? 0.62 : 0.5) + (white ? 0.42 : 0.62) * diffuse);
    // Light coming through the bubble brightens the side away from the light.
    const double gx = u - 0.34, gy = v - 0.42;
    const double glow = SmoothStep(0.85, 0.0, std::sqrt(gx * gx + gy * gy));
    c = Add(c, Lerp(albedo, Rgbaf{1, 1, 1, 1}, 0.25), glow * 0.38);
    // A darker rim, and a dark edge line so that packed neighbours stay apart.
    const double rim = std::pow(d, 5);
    c = Lerp(c, Scale(albedo, white ? 0.55 : 0.32), rim * 0.75);
    c = Lerp(c, Scale(albedo, white ? 0.4 : 0.2), SmoothStep(0.9, 1.0, d) * 0.7);
    // A thin reflection of the room along the bottom right of the rim.
    const double facing = (u * 0.6 + v * 0.8) / std::max(d, 1e-6);
    const double band = SmoothStep(0.72, 0.82, d) * SmoothStep(0.95, 0.86, d) * SmoothStep(0.2, 0.8, facing);
    c = Add(c, Rgbaf{1, 1, 1, 1}, band * 0.32);
    // Specular point and the gloss window.
    const Vec3 half = Normalise({light.x, light.y, light.z + 1});
    const double spec = std::pow(std::max(0.0, Dot(n, half)), 70);
    c = Lerp(c, Rgbaf{1, 1, 1, 1}, std::min(1.0, spec * 0.9));
    const double ca = std::cos(-0.62), sa = std::sin(-0.62);
    const double wx = u + 0.34, wy = v + 0.42;
    const double ex = (wx * ca - wy * sa) / 0.36, ey = (wx * sa + wy * ca) / 0.2;
    const double window = SmoothStep(1.0, 0.35, std::sqrt(ex * ex + ey * ey));
    c = Lerp(c, Rgbaf{1, 1, 1, 1}, window * (white ? 0.55 : 0.62));
    c.a = 1;
    return c;
}

// Alpha of the glass shell drawn over a creature: a clear middle, a firmer rim
// and the gloss window opaque, shaded from light at the top to darker below.
double ShellAlpha(double x, double y, double size) {
    const double radius = size / 2 - 0.3;
    const double u = (x - size / 2) / radius, v = (y - size / 2) / radius;
    const double d = std::sqrt(u * u + v * v);
    const double disc = SmoothStep(1.0 + 0.5 / radius, 1.0 - 0.5 / radius, d);
    const double body = 0.4 - 0.22 * (v + 1) / 2;  // top 0.4, bottom 0.18
    const double rim = SmoothStep(0.62, 0.98, d) * 0.5;
    const double ca = std::cos(-0.62), sa = std::sin(-0.62);
    const double wx = u + 0.34, wy = v + 0.42;
    const double ex = (wx * ca - wy * sa) / 0.36, ey = (wx * sa + wy * ca) / 0.2;
    const double window = SmoothStep(1.0, 0.5, std::sqrt(ex * ex + ey * ey));
    return disc * std::max({body + rim, window, 0.0});
}

// The four burst frames, 75 ms each: the skin opens in the middle into a
// ring that cracks with a flash, the ring breaks into eight curved pieces,
// and the pieces spread a little, thin and shorten and fade, all inside the
// round cell. Every piece is lit as a small glossy body in the bubble's own
// colour (its pattern for the shards), so the burst reads as the bubble it
// was. At 32 pixels the pieces stay at least three pixels thick.
constexpr int kShards = 8;
// Each shard's own turn and size, so that the tear looks torn.
constexpr double kShardTurn[kShards] = {0.08, -0.05, 0.11, -0.09, 0.03, -0.12, 0.06, -0.02};
constexpr double kShardSize[kShards] = {1.0, 0.85, 0.95, 1.1, 0.9, 1.05, 0.8, 1.0};
struct BurstFrame {
    double shardRadius;  // middle of the shards' ring, in bubble radii (0 none)
    double shardHalf;    // half their thickness
    double shardCover;   // share of each shard's slot that it fills
    double fade;         // opacity of the frame
    double flash;        // white flash in the middle (0 none)
};

// Every piece stays inside the round cell: the outermost reaches 0.97 of the radius.
constexpr BurstFrame kBurst[4] = {
    {0.66, 0.27, 1.3, 1.0, 0.35},
    {0.74, 0.2, 0.44, 1.0, 0.1},
    {0.81, 0.15, 0.36, 0.9, 0.0},
    {0.87, 0.1, 0.26, 0.7, 0.0},
};

struct BurstShape {
    double alpha;   // coverage of the frame's pieces
    double nx, ny;  // the piece's surface normal, across it (for its light)
    double su, sv;  // where on the whole bubble the piece's colour comes from
};

// The shape of burst frame f at (x, y) of an s by s cell.
BurstShape BurstAt(int f, double x, double y, double size) {
    const BurstFrame& b = kBurst[f];
    const double radius = size / 2 - 0.3;
    const double u = (x - size / 2) / radius, v = (y - size / 2) / radius;
    const double d = std::hypot(u, v);
    const double aa = 0.5 / radius;  // half a pixel
    BurstShape out{0, 0, 0, u, v};
    auto take = [&](double dist, double half, double nx, double ny, double su, double sv) {
        const double a = SmoothStep(half + aa, half - aa, dist);
        if (a > out.alpha) out = {a, nx, ny, su, sv};
    };
    if (b.shardRadius > 0) {
        const double theta = std::atan2(v, u);
        for (int k = 0; k < kShards; ++k) {
            const double mid = (k + 0.5 + kShardTurn[k]) / kShards * 2 * M_PI;
            const double span = b.shardCover * kShardSize[k] / kShards * M_PI;  // half the shard's angle
            const double delta = std::remainder(theta - mid, 2 * M_PI);
            const double rm = b.shardRadius * (0.94 + 0.06 * kShardSize[k]);
            double dist, across;
            if (std::abs(delta) <= span) {
                across = d - rm;
                dist = std::abs(across);
            } else {
                const double end = mid + (delta > 0 ? span : -span);
                const double ex = u - std::cos(end) * rm, ey = v - std::sin(end) * rm;
                dist = std::hypot(ex, ey);
                across = d - rm;
            }
            // Shards thin towards their torn ends.
            const double along = std::min(1.0, std::abs(delta) / std::max(span, 1e-6));
            const double half = b.shardHalf * (1 - 0.35 * along * along);
            const double t = std::clamp(across / std::max(half, 1e-6), -1.0, 1.0);
            // The colour comes from where the piece sat on the bubble before it flew.
            const double back = 0.8 * b.shardRadius / std::max(kBurst[0].shardRadius, 1e-6);
            take(dist, half, std::cos(theta) * t, std::sin(theta) * t, u / back, v / back);
        }
    }
    out.alpha *= b.fade;
    return out;
}

double BurstAlpha(int f, double x, double y, double size) { return BurstAt(f, x, y, size).alpha; }

// Colour of a burst frame: each piece in the kind's colour, lit as a little
// glossy body from the top left, with a white flash in the first frames.
Rgbaf BurstPixel(const Palette& palette, int kind, int f, double x, double y, double size) {
    const BurstShape shape = BurstAt(f, x, y, size);
    const double reach = std::max(1.0, std::hypot(shape.su, shape.sv) / 0.99);
    const double su = shape.su / reach, sv = shape.sv / reach;
    const Rgbaf albedo = BubbleAlbedo(palette, kind, su, sv, std::sqrt(std::max(0.0, 1 - su * su - sv * sv)));
    const double nx = std::clamp(shape.nx, -1.0, 1.0), ny = std::clamp(shape.ny, -1.0, 1.0);
    const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
    const Vec3 light = Normalise({-0.45, -0.62, 0.66});
    const double diffuse = std::max(0.0, nx * light.x + ny * light.y + nz * light.z);
    const bool white = kind == palette.white;
    Rgbaf c = Scale(albedo, (white ? 0.62 : 0.55) + (white ? 0.42 : 0.6) * diffuse);
    const Vec3 half = Normalise({light.x, light.y, light.z + 1});
    const double spec = std::pow(std::max(0.0, nx * half.x + ny * half.y + nz * half.z), 24);
    c = Lerp(c, Rgbaf{1, 1, 1, 1}, std::min(1.0, spec * 0.85));
    const BurstFrame& b = kBurst[f];
    if (b.flash > 0) {
        const double radius = size / 2 - 0.3;
        const double d = std::hypot((x - size / 2) / radius, (y - size / 2) / radius);
        c = Lerp(c, Rgbaf{1, 1, 1, 1}, b.flash * SmoothStep(0.9, 0.1, d));
    }
    if (kind == 13) c = Lerp(c, Rgbaf{0.6, 0.55, 0.85, 1}, 0.3);
    c.a = 1;
    return c;
}

// The strip and the pop sheet of one palette at one size.
void RegisterColours(Registry& reg, const Palette& palette, int size, ResourceKey strip, ResourceKey popSheet) {
    const int s = size;
    const Palette* p = &palette;
    reg.Add(strip, Depth::Rgb24, s, s * kKinds, [s, p](const Fonts&) {
        return Supersample(s, s * kKinds, 4, [s, p](double x, double y) {
            const int kind = std::min(kKinds - 1, static_cast<int>(y / s));
            return BubblePixel(*p, kind, x, y - kind * s, s);
        });
    });
    reg.Add(popSheet, Depth::Paletted8, 7 * s, s * kKinds, [s, p](const Fonts&) {
        return Supersample(7 * s, s * kKinds, 2, [s, p](double x, double y) {
            const int column = static_cast<int>(x / s);
            const int kind = std::min(kKinds - 1, static_cast<int>(y / s));
            if (column < 3) return Rgbaf{0, 0, 0, 1};
            return BurstPixel(*p, kind, column - 3, x - column * s, y - kind * s, s);
        });
    });
}

void RegisterMaskRow(Registry& reg, int size, int maskRow) {
    const int s = size;
    reg.Add(maskRow, Depth::Paletted8, 7 * s, s, [s](const Fonts&) {
        return Supersample(7 * s, s, 4, [s](double x, double y) {
            const int column = std::min(6, static_cast<int>(x / s));
            const double cx = x - column * s;
            double a;
            if (column < 2) {
                const double radius = s / 2.0 - 0.3;
                const double d = std::hypot(cx - s / 2.0, y - s / 2.0);
                a = d < radius ? 1 : 0;
            } else if (column == 2) {
                a = ShellAlpha(cx, y, s);
            } else {
                a = BurstAlpha(column - 3, cx, y, s);
            }
            return Rgbaf{a, a, a, 1};
        });
    });
}

}  // namespace

Canvas BubbleCanvas(int kind, int size) {
    return SupersampleCanvas(size, size, 4, [kind, size](double x, double y) {
        Rgbaf c = BubblePixel(kDesigned, kind, x, y, size);
        const double radius = size / 2.0 - 0.3;
        c.a = std::hypot(x - size / 2.0, y - size / 2.0) < radius ? 1 : 0;
        return c;
    });
}

namespace {

// The colour marks: with the option on, every plain colour carries its own
// symbol in the middle of the bubble, twelve shapes that differ in outline.
// The sheets BUBBLEMARKS32 and BUBBLEMARKS40 (with _MASK) hold 6 cells by 12
// rows, one row per colour: column 0 the mark on the bubble (laid into the
// bubble and its blink), columns 1 to 4 the mark in the four burst frames,
// fading as the bubble bursts, column 5 a small mark that the game screen sets
// at the rim of a bubble holding a creature, where the creature leaves room.
enum class Mark { Star, Heart, Drop, Triangle, Ring, Diamond, Cross, Square, Moon, Bar, Chevron, Dot };
constexpr Mark kMarks[12] = {Mark::Star,  Mark::Heart,  Mark::Drop, Mark::Triangle, Mark::Ring,    Mark::Diamond,
                             Mark::Cross, Mark::Square, Mark::Moon, Mark::Bar,      Mark::Chevron, Mark::Dot};

void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

// The mark's outline in a design square of -1..1.
void MarkPath(cairo_t* cr, Mark mark) {
    switch (mark) {
    case Mark::Star:
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 0.44 : 1.05;
            if (i == 0)
                cairo_move_to(cr, r * std::cos(a), r * std::sin(a) + 0.06);
            else
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a) + 0.06);
        }
        cairo_close_path(cr);
        break;
    case Mark::Heart:
        cairo_move_to(cr, 0, 0.9);
        cairo_curve_to(cr, -0.55, 0.45, -1.05, 0.1, -1.0, -0.32);
        cairo_curve_to(cr, -0.95, -0.88, -0.25, -1.02, 0, -0.5);
        cairo_curve_to(cr, 0.25, -1.02, 0.95, -0.88, 1.0, -0.32);
        cairo_curve_to(cr, 1.05, 0.1, 0.55, 0.45, 0, 0.9);
        cairo_close_path(cr);
        break;
    case Mark::Drop:
        cairo_move_to(cr, 0, -1.02);
        cairo_curve_to(cr, 0.28, -0.55, 0.72, -0.15, 0.72, 0.3);
        cairo_arc(cr, 0, 0.3, 0.72, 0, M_PI);
        cairo_curve_to(cr, -0.72, -0.15, -0.28, -0.55, 0, -1.02);
        cairo_close_path(cr);
        break;
    case Mark::Triangle: Polygon(cr, {{0, -0.92}, {1.0, 0.78}, {-1.0, 0.78}}); break;
    case Mark::Ring:
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_arc(cr, 0, 0, 0.92, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 0.46, 0, 2 * M_PI);
        cairo_close_path(cr);
        break;
    case Mark::Diamond: Polygon(cr, {{0, -0.72}, {1.1, 0}, {0, 0.72}, {-1.1, 0}}); break;
    case Mark::Cross: {
        const double t = 0.3, e = 0.95;
        Polygon(cr, {{-t, -e},
                     {t, -e},
                     {t, -t},
                     {e, -t},
                     {e, t},
                     {t, t},
                     {t, e},
                     {-t, e},
                     {-t, t},
                     {-e, t},
                     {-e, -t},
                     {-t, -t}});
        break;
    }
    case Mark::Square: RoundedRect(cr, -0.74, -0.74, 1.48, 1.48, 0.14); break;
    case Mark::Moon: {
        // A crescent: the outer circle less a circle moved up and right.
        const double R = 0.95, cx = 0.42, cy = -0.3, r = 0.76;
        const double dist = std::hypot(cx, cy);
        const double along = (R * R - r * r + dist * dist) / (2 * dist);
        const double h = std::sqrt(std::max(0.0, R * R - along * along));
        const double ux = cx / dist, uy = cy / dist;
        const double p1x = ux * along - uy * h, p1y = uy * along + ux * h;
        const double p2x = ux * along + uy * h, p2y = uy * along - ux * h;
        const double a1 = std::atan2(p1y, p1x), a2 = std::atan2(p2y, p2x);
        cairo_arc(cr, 0, 0, R, a1, a2 + (a2 < a1 ? 2 * M_PI : 0));
        cairo_arc_negative(cr, cx, cy, r, std::atan2(p2y - cy, p2x - cx), std::atan2(p1y - cy, p1x - cx));
        cairo_close_path(cr);
        break;
    }
    case Mark::Bar: RoundedRect(cr, -1.0, -0.32, 2.0, 0.64, 0.18); break;
    case Mark::Chevron:
        Polygon(cr, {{-1.0, 0.28}, {0, -0.72}, {1.0, 0.28}, {1.0, 0.86}, {0, -0.14}, {-1.0, 0.86}});
        break;
    case Mark::Dot:
        cairo_arc(cr, 0, 0, 0.5, 0, 2 * M_PI);
        cairo_close_path(cr);
        break;
    }
}

// Draws the mark of colour `kind` centred in an s by s cell at (x0, y0), grown by
// `grow` (1: the mark on a bubble), at the given opacity.
void DrawMark(cairo_t* cr, const Palette& palette, int kind, double x0, double y0, double s, double grow,
              double opacity) {
    const double half = s * 0.26 * grow;                 // the design square's half size in pixels
    const double edge = s / (grow < 0.6 ? 34.0 : 22.0);  // the contrasting edge, in pixels; thinner on a small mark
    const bool light = palette.light[static_cast<size_t>(kind)];
    const Rgba ink = light ? Rgba{28, 24, 40} : Rgba{255, 255, 255};
    const Rgba rim = light ? Rgba{255, 255, 250} : Rgba{18, 14, 30};
    cairo_save(cr);
    cairo_push_group(cr);
    cairo_translate(cr, x0 + s / 2, y0 + s / 2);
    cairo_scale(cr, half, half);
    MarkPath(cr, kMarks[kind]);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2 * edge / half);
    SetColour(cr, rim, 0.85);
    cairo_stroke_preserve(cr);
    SetColour(cr, ink);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

constexpr double kMarkFade[4] = {1.0, 0.75, 0.45, 0.22};  // in the burst frames
constexpr double kMarkGrow[4] = {1.0, 1.06, 1.12, 1.18};
// The small mark beside a creature: the game screen puts it at the bubble's
// rim, where the creature leaves room.
constexpr double kShellMarkGrow = 0.44;

void RegisterMarks(Registry& reg, const Palette& palette, int size, const char* colourName, const char* maskName) {
    const int s = size;
    const Palette* p = &palette;
    reg.AddSprite(colourName, maskName, 6 * s, 12 * s, [s, p](const Fonts&) {
        Canvas sheet(6 * s, 12 * s);
        cairo_t* cr = sheet.Context();
        for (int kind = 0; kind < 12; ++kind) {
            DrawMark(cr, *p, kind, 0, kind * s, s, 1.0, 1.0);
            for (int f = 0; f < 4; ++f) DrawMark(cr, *p, kind, (f + 1) * s, kind * s, s, kMarkGrow[f], kMarkFade[f]);
            DrawMark(cr, *p, kind, 5 * s, kind * s, s, kShellMarkGrow, 1.0);
        }
        // The bubble's gloss window stays over the mark, as on printed glass.
        Image pixels = sheet.Pixels();
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < s; ++x) {
                Rgba& px = pixels.At(x, y);
                if (px.a == 0) continue;
                const double radius = s / 2.0 - 0.3;
                const double u = (x + 0.5 - s / 2.0) / radius, v = (y % s + 0.5 - s / 2.0) / radius;
                const double ca = std::cos(-0.62), sa = std::sin(-0.62);
                const double wx = u + 0.34, wy = v + 0.42;
                const double ex = (wx * ca - wy * sa) / 0.36, ey = (wx * sa + wy * ca) / 0.2;
                const double window = SmoothStep(1.0, 0.35, std::sqrt(ex * ex + ey * ey)) * 0.55;
                px = Mix(px, Rgba{255, 255, 255, px.a}, window);
            }
        }
        return Canvas::FromImage(pixels);
    });
}

}  // namespace

void RegisterBubbleArt(Registry& reg) {
    RegisterColours(reg, kDesigned, 32, 274, 198);
    RegisterColours(reg, kDesigned, 40, 273, 199);
    RegisterMaskRow(reg, 32, 196);
    RegisterMaskRow(reg, 40, 197);
    RegisterMarks(reg, kDesigned, 32, "BUBBLEMARKS32", "BUBBLEMARKS32_MASK");
    RegisterMarks(reg, kDesigned, 40, "BUBBLEMARKS40", "BUBBLEMARKS40_MASK");
    // The far-apart colours.
    RegisterColours(reg, kApart, 32, "BUBBLES_APART32", "BUBBLEPOP_APART32");
    RegisterColours(reg, kApart, 40, "BUBBLES_APART40", "BUBBLEPOP_APART40");
    RegisterMarks(reg, kApart, 32, "BUBBLEMARKS_APART32", "BUBBLEMARKS_APART32_MASK");
    RegisterMarks(reg, kApart, 40, "BUBBLEMARKS_APART40", "BUBBLEMARKS_APART40_MASK");
}

}  // namespace fizzant::art
