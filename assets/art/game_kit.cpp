// The toon drawing helpers shared by the creature sheets.
#include <cmath>

#include "assets/art/CreatureKit.h"

namespace fizzant::art {

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

Rgba OutlineOf(Rgba colour) {
    const Rgba dark = Shade(colour, 0.28);
    return Mix(dark, Rgba{16, 12, 24, 255}, 0.55);
}

void FillShaded(cairo_t* cr, Rgba colour, double outline) {
    double x1, y1, x2, y2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, y1, 0, y2);
    const Rgba top = Shade(colour, 1.32);
    const Rgba bottom = Shade(colour, 0.72);
    cairo_pattern_add_color_stop_rgb(grad, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
    cairo_pattern_add_color_stop_rgb(grad, 0.45, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
    cairo_pattern_add_color_stop_rgb(grad, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0);
    cairo_set_source(cr, grad);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(grad);
    if (outline > 0) {
        SetColour(cr, OutlineOf(colour));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void FillFlat(cairo_t* cr, Rgba colour, double outline) {
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    if (outline > 0) {
        SetColour(cr, OutlineOf(colour));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void Limb(cairo_t* cr, std::initializer_list<double> xy, double width, Rgba colour, double border) {
    auto path = [&] {
        cairo_new_path(cr);
        const double* p = xy.begin();
        cairo_move_to(cr, p[0], p[1]);
        for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    SetColour(cr, OutlineOf(colour));
    cairo_set_line_width(cr, width + border);
    cairo_stroke(cr);
    path();
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Eye(cairo_t* cr, double x, double y, double radius, double lookX, double lookY) {
    // Drawn a little larger than asked: at 32 pixels the whites must still show.
    radius *= 1.2;
    EllipsePath(cr, x, y, radius, radius * 1.1);
    FillFlat(cr, {255, 255, 255}, 0.6);
    const double pr = radius * 0.46;
    const double px = x + lookX * (radius - pr) * 0.85, py = y + lookY * (radius - pr) * 0.85;
    EllipsePath(cr, px, py, pr, pr * 1.15);
    FillFlat(cr, {16, 12, 24}, 0);
    EllipsePath(cr, px - pr * 0.3, py - pr * 0.4, pr * 0.38, pr * 0.38);
    FillFlat(cr, {255, 255, 255}, 0);
}

void Glint(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

Canvas CellSheet(int cellWidth, int cellHeight, int columns, int rows, double designWidth, double designHeight,
                 const CellFn& draw) {
    Canvas sheet(cellWidth * columns, cellHeight * rows);
    cairo_t* cr = sheet.Context();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            cairo_save(cr);
            cairo_rectangle(cr, col * cellWidth, row * cellHeight, cellWidth, cellHeight);
            cairo_clip(cr);
            cairo_translate(cr, col * cellWidth, row * cellHeight);
            cairo_scale(cr, cellWidth / designWidth, cellHeight / designHeight);
            draw(cr, col, row);
            cairo_restore(cr);
        }
    }
    return sheet;
}

}  // namespace fizzant::art
