// The number box's digit strip: green seven-segment digits on black, unlit
// segments faintly visible, and below them a blank, a minus and HISCORES.
#include "assets/art/UiArt.h"

#include <array>
#include <cmath>

namespace fizzant::art {
namespace {

constexpr int kCellW = 16;
constexpr int kCellH = 24;

// Segments a (top), b (top right), c (bottom right), d (bottom), e (bottom
// left), f (top left), g (middle) as bits 0 to 6.
enum : uint8_t { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };

constexpr std::array<uint8_t, 10> kDigits = {
    A | B | C | D | E | F, B | C,     A | B | D | E | G,         A | B | C | D | G,    B | C | F | G, A | C | D | F | G,
    A | C | D | E | F | G, A | B | C, A | B | C | D | E | F | G, A | B | C | D | F | G};

// The bottom row: blank, minus, then H I S C O r E S.
constexpr std::array<uint8_t, 10> kBottom = {0,
                                             G,
                                             B | C | E | F | G,
                                             B | C,
                                             A | C | D | F | G,
                                             A | D | E | F,
                                             A | B | C | D | E | F,
                                             E | G,
                                             A | D | E | F | G,
                                             A | C | D | F | G};

// One segment as a hexagon between two points, slanted like a display's italics.
void SegmentPath(cairo_t* cr, double x0, double y0, double x1, double y1, double t) {
    const double skew = 0.12;
    auto px = [&](double x, double y) { return x - (y - 12.0) * skew; };
    const double h = t / 2;
    cairo_new_path(cr);
    if (y0 == y1) {  // horizontal
        cairo_move_to(cr, px(x0, y0), y0);
        cairo_line_to(cr, px(x0 + h, y0 - h), y0 - h);
        cairo_line_to(cr, px(x1 - h, y1 - h), y1 - h);
        cairo_line_to(cr, px(x1, y1), y1);
        cairo_line_to(cr, px(x1 - h, y1 + h), y1 + h);
        cairo_line_to(cr, px(x0 + h, y0 + h), y0 + h);
    } else {  // vertical
        cairo_move_to(cr, px(x0, y0), y0);
        cairo_line_to(cr, px(x0 + h, y0 + h), y0 + h);
        cairo_line_to(cr, px(x1 + h, y1 - h), y1 - h);
        cairo_line_to(cr, px(x1, y1), y1);
        cairo_line_to(cr, px(x1 - h, y1 - h), y1 - h);
        cairo_line_to(cr, px(x0 - h, y0 + h), y0 + h);
    }
    cairo_close_path(cr);
}

void DrawGlyph(cairo_t* cr, double ox, double oy, uint8_t lit) {
    // Segment ends, inside the 16 x 24 cell.
    const double l = 3.5, r = 12.5, t = 3.0, m = 12.0, b = 21.0, gap = 0.7, thick = 2.6;
    struct Seg {
        uint8_t bit;
        double x0, y0, x1, y1;
    };
    const Seg segs[] = {{A, l + gap, t, r - gap, t}, {B, r, t + gap, r, m - gap}, {C, r, m + gap, r, b - gap},
                        {D, l + gap, b, r - gap, b}, {E, l, m + gap, l, b - gap}, {F, l, t + gap, l, m - gap},
                        {G, l + gap, m, r - gap, m}};
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    for (const Seg& s : segs) {
        SegmentPath(cr, s.x0, s.y0, s.x1, s.y1, thick);
        if (!(lit & s.bit)) {
            cairo_set_source_rgb(cr, 0.0, 0.16, 0.04);
            cairo_fill(cr);
            continue;
        }
        // Glow around the lit segment, then its body and a bright core.
        cairo_set_source_rgba(cr, 0.2, 1.0, 0.3, 0.28);
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 0.22, 0.95, 0.3);
        cairo_fill(cr);
        SegmentPath(cr, s.x0, s.y0, s.x1, s.y1, thick * 0.35);
        cairo_set_source_rgba(cr, 0.8, 1.0, 0.8, 0.8);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

Image DrawDigitStrip() {
    Canvas c(160, 48);
    cairo_t* cr = c.Context();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    for (int i = 0; i < 10; ++i) {
        DrawGlyph(cr, i * kCellW, 0, kDigits[i]);
        DrawGlyph(cr, i * kCellW, kCellH, kBottom[i]);
    }
    return c.Opaque();
}

}  // namespace

void RegisterUiDigits(Registry& reg) {
    reg.Add(174, Depth::Paletted8, 160, 48, [](const Fonts&) { return DrawDigitStrip(); });
}

}  // namespace fizzant::art
