// The toon drawing helpers shared by the creature sheets.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/art/CreatureKit.h"

namespace fizzant::art {

// Builds and paints the basic shapes of the cartoon drawings and lays out sheets of animation
// cells. A shape is first a path, made here or by the caller, and FillShaded or FillFlat then
// paints and clears it. The ellipse is a scaled unit circle whose scale is undone before painting,
// so its outline keeps an even width; neither radius may be zero. Sheets call a draw function once
// per cell in design units. The fitted kind first measures all the frames of a row through
// FitInCell and Measure, then draws them with one common fit.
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

// The outline comes from the fill colour, darkened and then mixed with a near black, so callers
// pass one colour and outlines keep a trace of its hue.
Rgba OutlineOf(Rgba colour) {
    const Rgba dark = Shade(colour, 0.28);
    return Mix(dark, Rgba{16, 12, 24, 255}, 0.55);
}

// Needs a current path and leaves none behind, whichever branch is taken. The gradient spans the
// path's own height: for a shape from y 10 to 50 the plain colour falls at 28, with the lighter
// shade above and the darker below.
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
    // The path is preserved because the outline is stroked along it afterwards.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(grad);
    if (outline > 0) {
        SetColour(cr, OutlineOf(colour));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        // With no stroke to consume the path it must be dropped here, or it would be painted again
        // with the next shape.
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

// Draws the line twice, a wide dark stroke and then a narrower one in colour on top. With width 6
// and border 2 the dark stroke is 8 wide and shows 1 on each side. xy holds x, y pairs and needs
// at least one; an odd last value is ignored.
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
    // cairo_stroke has consumed the path, so it is built again.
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
    // The look is a direction no longer than 1. For a radius of 10, enlarged to 12, the pupil is
    // 5.5 wide from its centre and moves by up to 5.5, so its edge reaches about 11 and stays
    // within the white.
    const double px = x + lookX * (radius - pr) * 0.85, py = y + lookY * (radius - pr) * 0.85;
    EllipsePath(cr, px, py, pr, pr * 1.15);
    FillFlat(cr, {16, 12, 24}, 0);
    EllipsePath(cr, px - pr * 0.3, py - pr * 0.4, pr * 0.38, pr * 0.38);
    FillFlat(cr, {255, 255, 255}, 0);
}

// A round fade on a unit circle, stretched to rx by ry. It expects no pending path, because the
// arc would join on to it.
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
            // The clip stops a drawing from spilling into its neighbours. The restore at the end
            // of the cell lifts it, since clips can only shrink.
            cairo_clip(cr);
            cairo_translate(cr, col * cellWidth, row * cellHeight);
            cairo_scale(cr, cellWidth / designWidth, cellHeight / designHeight);
            draw(cr, col, row);
            cairo_restore(cr);
        }
    }
    return sheet;
}

// The call made last acts on the points first: design units become cell pixels, these are scaled
// about the cell's centre, and the shift comes last. In a 32-pixel cell with scale 0.5 and dx 1,
// the right edge goes from 32 to 24 and then to 25.
void ApplyFit(cairo_t* cr, int cellWidth, int cellHeight, double designWidth, double designHeight, const CellFit& fit) {
    const double cx = cellWidth / 2.0, cy = cellHeight / 2.0;
    cairo_translate(cr, cx + fit.dx, cy + fit.dy);
    cairo_scale(cr, fit.scale, fit.scale);
    cairo_translate(cr, -cx, -cy);
    cairo_scale(cr, cellWidth / designWidth, cellHeight / designHeight);
}

namespace {

// The pixels of a frame drawn with a fit that carry any coverage, relative to
// the cell's top-left corner: [x0, x1] by [y0, y1]; empty when x1 < x0.
struct Extent {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};

// Draws all frames over one another without clearing, so the result is the box that holds every
// one of them.
Extent Measure(int cellWidth, int cellHeight, double designWidth, double designHeight, int frames, const FrameFn& draw,
               const CellFit& fit) {
    // Room all round: a frame may reach well past its cell before it is fitted.
    const int padX = cellWidth, padY = cellHeight;
    Canvas scratch(cellWidth + 2 * padX, cellHeight + 2 * padY);
    cairo_t* cr = scratch.Context();
    for (int frame = 0; frame < frames; ++frame) {
        cairo_save(cr);
        cairo_translate(cr, padX, padY);
        ApplyFit(cr, cellWidth, cellHeight, designWidth, designHeight, fit);
        draw(cr, frame);
        cairo_restore(cr);
    }
    // Pending drawing has to reach the memory before the pixels are read directly.
    cairo_surface_flush(scratch.CairoSurface());
    const unsigned char* data = cairo_image_surface_get_data(scratch.CairoSurface());
    const int stride = cairo_image_surface_get_stride(scratch.CairoSurface());
    // Starts inside out, so that the first covered pixel sets all four sides. If none is found x1
    // stays -1 and the empty extent is returned.
    Extent e{scratch.Width(), scratch.Height(), -1, -1};
    for (int y = 0; y < scratch.Height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < scratch.Width(); ++x) {
            if ((row[x] >> 24) == 0) continue;
            e.x0 = std::min(e.x0, x);
            e.x1 = std::max(e.x1, x);
            e.y0 = std::min(e.y0, y);
            e.y1 = std::max(e.y1, y);
        }
    }
    if (e.x1 < e.x0) return {};
    return {e.x0 - padX, e.y0 - padY, e.x1 - padX, e.y1 - padY};
}

// The shift along one axis that brings [lo, hi) inside [margin, size - margin].
double Shift(double lo, double hi, double size, double margin) {
    // For size 32 and margin 1.3, [0, 20) moves by 1.3 and [12, 32) by -1.3. A span too long for
    // both margins would satisfy only the low one, so FitInCell shrinks first.
    if (lo < margin) return margin - lo;
    if (hi > size - margin) return size - margin - hi;
    return 0;
}

}  // namespace

CellFit FitInCell(int cellWidth, int cellHeight, double designWidth, double designHeight, int frames,
                  const FrameFn& draw) {
    CellFit fit;
    const double cx = cellWidth / 2.0, cy = cellHeight / 2.0;
    constexpr double kMargin = 1.3;  // the outermost pixel clear, with room for the soft edge
    for (int attempt = 0; attempt < 8; ++attempt) {
        const Extent e = Measure(cellWidth, cellHeight, designWidth, designHeight, frames, draw, fit);
        if (e.x1 < e.x0) return fit;
        // One clear pixel on each side is enough, which is 1 to 30 in a 32-pixel cell. The aim of
        // 1.3 is a little stricter, so rounding seldom costs another round.
        if (e.x0 >= 1 && e.y0 >= 1 && e.x1 <= cellWidth - 2 && e.y1 <= cellHeight - 2) return fit;
        // Shrink about the centre only as much as the widest side needs, then shift.
        double g = std::min(
            {1.0, (cellWidth - 2 * kMargin) / (e.x1 + 1 - e.x0), (cellHeight - 2 * kMargin) / (e.y1 + 1 - e.y0)});
        // If pixels -4 to 31 of a 32-pixel cell are covered, g is 29.4 / 36 less one percent,
        // about 0.81. The span becomes -0.17 to 28.94, and a shift of 1.47 brings it to 1.3 to
        // 30.41.
        if (g < 1.0) g *= 0.99;
        const double x0 = cx + g * (e.x0 - cx), x1 = cx + g * (e.x1 + 1 - cx);
        const double y0 = cy + g * (e.y0 - cy), y1 = cy + g * (e.y1 + 1 - cy);
        fit.scale *= g;
        // The earlier shift is scaled too, because the new shrink is about the cell's centre and
        // acts on the picture as already shifted.
        fit.dx = g * fit.dx + Shift(x0, x1, cellWidth, kMargin);
        fit.dy = g * fit.dy + Shift(y0, y1, cellHeight, kMargin);
    }
    return fit;
}

// Every cell is drawn at least twice, once or more for measuring and once for the sheet, so draw
// must give the same picture each time for the same column and row.
Canvas FittedCellSheet(int cellWidth, int cellHeight, int columns, int rows, double designWidth, double designHeight,
                       const CellFn& draw) {
    Canvas sheet(cellWidth * columns, cellHeight * rows);
    cairo_t* cr = sheet.Context();
    for (int row = 0; row < rows; ++row) {
        // One fit for all the frames of a row, so that the animation does not jitter.
        const CellFit fit = FitInCell(cellWidth, cellHeight, designWidth, designHeight, columns,
                                      [&draw, row](cairo_t* c, int frame) { draw(c, frame, row); });
        for (int col = 0; col < columns; ++col) {
            cairo_save(cr);
            cairo_rectangle(cr, col * cellWidth, row * cellHeight, cellWidth, cellHeight);
            cairo_clip(cr);
            cairo_translate(cr, col * cellWidth, row * cellHeight);
            ApplyFit(cr, cellWidth, cellHeight, designWidth, designHeight, fit);
            draw(cr, col, row);
            cairo_restore(cr);
        }
    }
    return sheet;
}

}  // namespace fizzant::art
