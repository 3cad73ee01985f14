// The level creation dialog's pictures: the green bubble texture 245 tiled
// behind its controls, and the difficulty gauge's pieces 250 / 249 (one cell
// of 120 x 45 per row: the dial face, the rim laid over the needle, a plain
// blue-grey background).
#include "assets/art/UiStyle.h"

#include <cmath>

namespace fizzant::art {
namespace {

constexpr int kTexture = 192;

Image DrawLevelTexture() {
    Canvas c(kTexture, kTexture);
    cairo_t* cr = c.Context();
    // Pale mint with a soft mottling that repeats with the tile.
    const Noise noise(245);
    cairo_surface_flush(c.CairoSurface());
    unsigned char* data = cairo_image_surface_get_data(c.CairoSurface());
    const int stride = cairo_image_surface_get_stride(c.CairoSurface());
    for (int y = 0; y < kTexture; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < kTexture; ++x) {
            const double n = noise.Fractal(x / 48.0, y / 48.0, 4, 4, 3);
            const Rgba p = Mix(Rgba{176, 226, 158, 255}, Rgba{206, 242, 186, 255}, n);
            row[x] = 0xff000000u | (uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b;
        }
    }
    cairo_surface_mark_dirty(c.CairoSurface());
    ui::BubbleField(cr, kTexture, kTexture, 2450, 26, 4, 26, Rgba{90, 170, 70, 255}, 0.8, true);
    return c.Opaque();
}

// The gauge's geometry: the needle turns about (60, 120) between radii 92 and
// 112; its sweep, from the direction of (8, 20) to its mirror image.
constexpr double kPivotX = 60, kPivotY = 120;
constexpr double kInner = 88, kOuter = 116;
const double kStart = std::atan2(20.0 - 120.0, 8.0 - 60.0);
const double kEnd = -M_PI - kStart;
constexpr double kMargin = 0.07;  // the face reaches this far beyond the needle's sweep, in radians

void SectorPath(cairo_t* cr, double oy, double inner, double outer, double a0, double a1) {
    cairo_new_path(cr);
    cairo_arc(cr, kPivotX, kPivotY + oy, outer, a0, a1);
    cairo_arc_negative(cr, kPivotX, kPivotY + oy, inner, a1, a0);
    cairo_close_path(cr);
}

Rgba ScaleColour(double t) {
    const Rgba green{40, 200, 60, 255}, yellow{250, 220, 40, 255}, red{230, 40, 30, 255};
    return t < 0.5 ? Mix(green, yellow, t * 2) : Mix(yellow, red, t * 2 - 1);
}

void DialFace(cairo_t* cr) {
    const double a0 = kStart - kMargin, a1 = kEnd + kMargin;
    // Drop shadow under the face.
    cairo_save(cr);
    cairo_translate(cr, 1, 2);
    SectorPath(cr, 0, kInner - 1, kOuter + 1, a0, a1);
    cairo_set_source_rgba(cr, 0, 0.1, 0, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    // The scale shades from green through yellow to red from left to right.
    cairo_pattern_t* scale =
        cairo_pattern_create_linear(kPivotX + kOuter * std::cos(a0), 0, kPivotX + kOuter * std::cos(a1), 0);
    for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const Rgba c = ScaleColour(t);
        cairo_pattern_add_color_stop_rgb(scale, t, c.r / 255.0, c.g / 255.0, c.b / 255.0);
    }
    SectorPath(cr, 0, kInner, kOuter, a0, a1);
    cairo_set_source(cr, scale);
    cairo_fill(cr);
    cairo_pattern_destroy(scale);
    // Rounded shading across the band: light along the middle, darker at the edges.
    cairo_pattern_t* shade = cairo_pattern_create_radial(kPivotX, kPivotY, kInner, kPivotX, kPivotY, kOuter);
    cairo_pattern_add_color_stop_rgba(shade, 0.0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(shade, 0.45, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(shade, 0.7, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, 0, 0, 0, 0.25);
    SectorPath(cr, 0, kInner, kOuter, a0, a1);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // Tick marks every tenth of the sweep, longer at the ends and the middle.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i <= 10; ++i) {
        const double a = kStart + (kEnd - kStart) * i / 10.0;
        const bool major = i % 5 == 0;
        const double r0 = major ? kOuter - 12 : kOuter - 8, r1 = kOuter - 3;
        cairo_move_to(cr, kPivotX + r0 * std::cos(a), kPivotY + r0 * std::sin(a));
        cairo_line_to(cr, kPivotX + r1 * std::cos(a), kPivotY + r1 * std::sin(a));
        cairo_set_source_rgba(cr, 0, 0, 0.25, major ? 0.85 : 0.6);
        cairo_set_line_width(cr, major ? 2.0 : 1.3);
        cairo_stroke(cr);
    }
}

// The rim: a dark outline round the band and a glass shine across its top,
// both drawn over the needle.
void DialRim(cairo_t* cr, double oy) {
    const double a0 = kStart - kMargin, a1 = kEnd + kMargin;
    cairo_save(cr);
    cairo_rectangle(cr, 0, oy, 120, 45);
    cairo_clip(cr);
    SectorPath(cr, oy, kInner, kOuter, a0, a1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0.05, 0.12, 0.3);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    SectorPath(cr, oy, kInner + 1.5, kOuter - 1.5, a0 + 0.015, a1 - 0.015);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Glass shine over the outer half of the band.
    SectorPath(cr, oy, kOuter - 12, kOuter - 2.5, a0 + 0.03, a1 - 0.03);
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, oy + 2, 0, oy + 24);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    cairo_restore(cr);
}

Canvas DrawGaugePieces() {
    Canvas c(120, 135);
    cairo_t* cr = c.Context();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 120, 45);
    cairo_clip(cr);
    DialFace(cr);
    cairo_restore(cr);
    DialRim(cr, 45);
    // Row 2: the plain blue-grey background shown when there is no texture.
    cairo_pattern_t* plain = cairo_pattern_create_linear(0, 90, 0, 135);
    cairo_pattern_add_color_stop_rgb(plain, 0, 0.62, 0.68, 0.76);
    cairo_pattern_add_color_stop_rgb(plain, 1, 0.52, 0.58, 0.67);
    cairo_rectangle(cr, 0, 90, 120, 45);
    cairo_set_source(cr, plain);
    cairo_fill(cr);
    cairo_pattern_destroy(plain);
    return c;
}

}  // namespace

void RegisterUiLevelDialog(Registry& reg) {
    reg.Add(245, Depth::Paletted8, kTexture, kTexture, [](const Fonts&) { return DrawLevelTexture(); });
    reg.AddSprite(250, 249, 120, 135, [](const Fonts&) { return DrawGaugePieces(); });
}

}  // namespace fizzant::art
