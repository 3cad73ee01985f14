// Panel icons 189 / 187 (24-pixel cells) and 188 / 186 (32-pixel cells), 5 by 3:
// row 0 the fan (a life), the crown and three small squares; row 1 the
// collected letters E X T R A; row 2 five dots for the letters still missing.
#include <cmath>
#include <tuple>

#include "assets/art/CreatureKit.h"
#include "assets/art/GamePictures.h"

namespace fizzant::art {
namespace {

void PanelCell(cairo_t* cr, const Fonts& fonts, int col, int row, double s) {
    if (row == 0) {
        if (col == 0) {
            // A little smaller than the cell, so that the blade tips are not cut.
            cairo_save(cr);
            cairo_translate(cr, s * 0.05, s * 0.05);
            DrawFan(cr, s * 0.9, 0.2);
            cairo_restore(cr);
        } else if (col == 1) {
            cairo_save(cr);
            cairo_translate(cr, 0, s * 0.06);
            cairo_scale(cr, s / kDesign, s / kDesign);
            DrawFriend(cr, 0, 0);
            cairo_restore(cr);
        } else {
            static constexpr Rgba kSquares[3] = {{200, 200, 210}, {120, 200, 255}, {255, 140, 200}};
            RoundedRect(cr, s * 0.25, s * 0.25, s * 0.5, s * 0.5, s * 0.08);
            FillShaded(cr, kSquares[col - 2], s / 24.0);
        }
        return;
    }
    const Rgba colour = LetterColour(col);
    if (row == 1) {
        static constexpr char kLetters[] = "EXTRA";
        const char text[2] = {kLetters[col], 0};
        fonts.Use(cr, FontId::DejaVuSansBold, s * 0.82);
        CentredTextPath(cr, text, s / 2, s / 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColour(cr, OutlineOf(colour));
        cairo_set_line_width(cr, s / 9.0);
        cairo_stroke_preserve(cr);
        FillShaded(cr, colour, 0);
        return;
    }
    // A dimmed glass bead in the letter's colour, lit from the top left.
    const Rgba dim = Mix(colour, Rgba{70, 70, 80, 255}, 0.35);
    const double r = s * 0.25;
    cairo_pattern_t* g = cairo_pattern_create_radial(s / 2 - r * 0.35, s / 2 - r * 0.4, r * 0.1, s / 2, s / 2, r);
    const Rgba light = Shade(dim, 1.35), dark = Shade(dim, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r / 255.0, light.g / 255.0, light.b / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 0.6, dim.r / 255.0, dim.g / 255.0, dim.b / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r / 255.0, dark.g / 255.0, dark.b / 255.0);
    EllipsePath(cr, s / 2, s / 2, r, r);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, OutlineOf(dim));
    cairo_set_line_width(cr, s / 24.0);
    cairo_stroke(cr);
    Glint(cr, s / 2 - r * 0.38, s / 2 - r * 0.45, r * 0.42, r * 0.28, 0.75);
}

}  // namespace

void RegisterPanelArt(Registry& reg) {
    for (const auto& [colour, mask, size] : {std::tuple{189, 187, 24}, std::tuple{188, 186, 32}}) {
        const int s = size;
        reg.AddSprite(colour, mask, 5 * s, 3 * s, [s](const Fonts& fonts) {
            return CellSheet(s, s, 5, 3, s, s,
                             [s, &fonts](cairo_t* cr, int col, int row) { PanelCell(cr, fonts, col, row, s); });
        });
    }
}

}  // namespace fizzant::art
