// The fan cursor 148 / 146 (40-pixel cells) and 147 / 145 (50-pixel cells),
// 4 by 3: twelve frames, each turned 7.5 degrees further clockwise, read row by
// row; the blitter's quarter turns complete the circle. The bird 242 / 238.
#include <cmath>
#include <tuple>

#include "assets/art/CreatureKit.h"
#include "assets/art/GamePictures.h"

namespace fizzant::art {

// Every length here derives from size, so one drawing serves both cell sizes: at 40 the radius is
// 18.8 and line is 1, at 50 they are 23.5 and 1.25. The angle is in radians, and a positive one
// turns clockwise because cairo's y axis points down.
void DrawFan(cairo_t* cr, double size, double angle) {
    const Rgba blades[4] = {{236, 40, 44}, {56, 200, 60}, {48, 112, 240}, {255, 214, 30}};
    const double c = size / 2;
    const double r = size * 0.47;
    const double line = size / 40.0;
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, angle);
    for (int i = 0; i < 4; ++i) {
        // Each blade starts again from the fan's own angle. Without this save and its restore the
        // turns would add up to 0, 90, 270 and 540 degrees, and the last two colours would change
        // places.
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 2);
        // A curved blade sweeping back against the turn.
        cairo_new_path(cr);
        // The blade's root lies about 0.17 r and 0.2 r from the centre, inside the hub's 0.26 r,
        // so the hub has to be painted after the blades to cover their joints.
        cairo_move_to(cr, -r * 0.12, -r * 0.12);
        cairo_curve_to(cr, -r * 0.38, -r * 0.55, -r * 0.42, -r * 0.95, -r * 0.05, -r * 0.99);
        cairo_curve_to(cr, r * 0.28, -r * 1.0, r * 0.42, -r * 0.7, r * 0.16, -r * 0.12);
        cairo_close_path(cr);
        // The gradient runs across the blade in its turned coordinates, so the light edge travels
        // round with the blade instead of staying on one side of the cell.
        cairo_pattern_t* g = cairo_pattern_create_linear(-r * 0.4, -r * 0.5, r * 0.4, -r * 0.5);
        const Rgba light = Shade(blades[i], 1.45), dark = Shade(blades[i], 0.7);
        cairo_pattern_add_color_stop_rgb(g, 0, light.r / 255.0, light.g / 255.0, light.b / 255.0);
        cairo_pattern_add_color_stop_rgb(g, 0.55, blades[i].r / 255.0, blades[i].g / 255.0, blades[i].b / 255.0);
        cairo_pattern_add_color_stop_rgb(g, 1, dark.r / 255.0, dark.g / 255.0, dark.b / 255.0);
        cairo_set_source(cr, g);
        // The path is kept for the outline stroke below. The context holds its own reference to
        // the gradient, so ours can be dropped straight after the fill.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        SetColour(cr, OutlineOf(blades[i]));
        cairo_set_line_width(cr, 1.3 * line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // A shine along the blade.
        cairo_new_path(cr);
        cairo_move_to(cr, -r * 0.14, -r * 0.35);
        cairo_curve_to(cr, -r * 0.26, -r * 0.6, -r * 0.24, -r * 0.82, -r * 0.06, -r * 0.88);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_set_line_width(cr, 1.6 * line);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The hub.
    EllipsePath(cr, 0, 0, r * 0.26, r * 0.26);
    // The highlight starts up and left of the middle, about 0.13 r away and so still within the
    // hub's rim. It turns with the fan, as the rotation is still in force.
    cairo_pattern_t* hub = cairo_pattern_create_radial(-r * 0.08, -r * 0.1, 0, 0, 0, r * 0.26);
    cairo_pattern_add_color_stop_rgb(hub, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(hub, 1, 0.55, 0.58, 0.66);
    cairo_set_source(cr, hub);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(hub);
    SetColour(cr, {40, 40, 56});
    cairo_set_line_width(cr, 1.2 * line);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Drawn in fixed coordinates for an 80 by 40 cell, with the wing tips at x 2 and 78; a caller
// wanting another size or place must set the matrix first. Later shapes cover earlier ones, so
// wings and tail come before the body that hides their roots.
void DrawBird(cairo_t* cr) {
    const Rgba blue{56, 140, 236}, belly{240, 244, 250}, beak{255, 176, 30};
    // Wings spread wide, feathered tips.
    auto wing = [&](double side) {
        cairo_save(cr);
        cairo_translate(cr, 40, 21);
        // The wing is written once for the right side; a side of -1 mirrors it about x 40, taking
        // the tip from 78 to 2.
        cairo_scale(cr, side, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, 4, -2);
        cairo_curve_to(cr, 14, -14, 28, -17, 38, -15);
        cairo_line_to(cr, 33, -10.5);
        cairo_line_to(cr, 37, -8.5);
        cairo_line_to(cr, 31, -5);
        cairo_line_to(cr, 34, -2);
        cairo_line_to(cr, 27, 0);
        cairo_curve_to(cr, 20, 2, 10, 6, 4, 6);
        cairo_close_path(cr);
        FillShaded(cr, blue, 1.4);
        cairo_new_path(cr);
        cairo_move_to(cr, 9, 0);
        cairo_curve_to(cr, 16, -6, 24, -9, 31, -10);
        cairo_move_to(cr, 12, 3);
        cairo_curve_to(cr, 18, -1, 24, -3, 29, -4);
        SetColour(cr, Shade(blue, 0.6));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    wing(-1);
    wing(1);
    // Tail to the right.
    cairo_new_path(cr);
    cairo_move_to(cr, 46, 26);
    cairo_line_to(cr, 56, 31);
    cairo_line_to(cr, 54, 34);
    cairo_line_to(cr, 45, 31);
    cairo_close_path(cr);
    FillShaded(cr, Shade(blue, 0.85), 1.3);
    // Body and belly.
    EllipsePath(cr, 40, 26, 10, 9);
    FillShaded(cr, blue);
    EllipsePath(cr, 38.5, 29, 6.5, 5.5);
    FillFlat(cr, belly, 0);
    // Head to the left.
    EllipsePath(cr, 31, 17, 7, 6.5);
    FillShaded(cr, blue);
    cairo_new_path(cr);
    cairo_move_to(cr, 25.5, 15.5);
    cairo_line_to(cr, 19, 18);
    cairo_line_to(cr, 25.5, 20.5);
    cairo_close_path(cr);
    FillShaded(cr, beak, 1.1);
    Eye(cr, 29.5, 15.5, 2.6, -0.5, 0.1);
    EllipsePath(cr, 31, 20.5, 1.6, 1.0);
    cairo_set_source_rgba(cr, 1, 0.5, 0.6, 0.7);
    cairo_fill(cr);
    // Feet tucked under.
    Limb(cr, {37, 34.5, 36, 37.5}, 1.0, beak);
    Limb(cr, {42, 34.5, 42, 37.5}, 1.0, beak);
}

void RegisterFanArt(Registry& reg) {
    for (const auto& [colour, mask, size] : {std::tuple{148, 146, 40}, std::tuple{147, 145, 50}}) {
        // A plain copy, since lambdas could not capture structured bindings before C++20; held by
        // value, it does not depend on the loop's variables.
        const int s = size;
        reg.AddSprite(colour, mask, 4 * s, 3 * s, [s](const Fonts&) {
            return CellSheet(s, s, 4, 3, s, s, [s](cairo_t* cr, int col, int row) {
                // Row 1, column 2 is frame 6, at 45 degrees. The last frame, 11, stands at 82.5,
                // one step short of the quarter turn.
                DrawFan(cr, s, (row * 4 + col) * 7.5 * M_PI / 180);
            });
        });
    }
    // Column 0 the bird at the 32-pixel scale, column 1 at the 40-pixel scale;
    // both centred across their cell with their top on the cell's top.
    reg.AddSprite(242, 238, 160, 40, [](const Fonts&) {
        Canvas c(160, 40);
        cairo_t* cr = c.Context();
        for (int column = 0; column < 2; ++column) {
            // The same function is handed to the fitting and then used for the drawing, so both
            // work on the same picture, scale included.
            const FrameFn bird = [column](cairo_t* b, int) {
                if (column == 0) {
                    // Shrunk to 0.8, the 80-pixel design is 64 wide, and 8 pixels on each side
                    // keep its middle at x 40.
                    cairo_translate(b, 8, 0);
                    cairo_scale(b, 0.8, 0.8);
                }
                DrawBird(b);
            };
            const CellFit fit = FitInCell(80, 40, 80, 40, 1, bird);
            // The bird function leaves its scale in the matrix, so the restore is needed to keep
            // column 0's 0.8 out of column 1.
            cairo_save(cr);
            cairo_translate(cr, 80 * column, 0);
            ApplyFit(cr, 80, 40, 80, 40, fit);
            bird(cr, 0);
            cairo_restore(cr);
        }
        return c;
    });
}

}  // namespace fizzant::art
