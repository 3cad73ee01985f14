// Shared pieces of the dialog pictures' look.
#include "assets/art/UiStyle.h"

#include <algorithm>
#include <cmath>

namespace fizzant::art::ui {

// Leaves the caption as the current path for the caller to fill or stroke, so the font must be
// selected first. Subtracting bearingX centres the ink itself on cx. The baseline comes from a
// capital H, not from the text, so captions with and without descenders line up: an H 10 high with
// cy 24 puts it at 29.
void CaptionPath(cairo_t* cr, std::string_view text, double cx, double cy) {
    const TextBox cap = MeasureText(cr, "H");
    const TextBox box = MeasureText(cr, text);
    TextPath(cr, text, cx - box.width / 2 - box.bearingX, cy + cap.height / 2);
}

// h includes the lip, and the bottom edge stays at y + h in both states. With h = 24 the coloured
// face is 20 high: raised it covers y + 1 to y + 21 with a darker strip to y + 23, pressed it
// covers y + 3 to y + 23.
void GlossyFace(cairo_t* cr, double x, double y, double w, double h, double radius, const Candy& c, Face face) {
    const bool down = face == Face::Down;
    // The face stands on a 2-pixel lip; pressed, it sinks onto it.
    const double lip = 2;
    const double top = down ? y + lip : y;
    cairo_save(cr);
    RoundedRect(cr, x, top, w, y + h - top, radius);
    SetColour(cr, c.rim);
    cairo_fill(cr);
    if (!down) {
        RoundedRect(cr, x + 1, y + 1 + lip, w - 2, h - 2 - lip, radius - 1);
        SetColour(cr, Shade(c.body, 0.6));
        cairo_fill(cr);
    }
    const double ix = x + 1, iy = top + 1, iw = w - 2, ih = h - 2 - lip;
    RoundedRect(cr, ix, iy, iw, ih, radius - 1);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, iy, 0, iy + ih);
    // Raised, the gradient runs from light to slightly dark; pressed, it is turned round, darkest
    // at the top.
    const Rgba hi = down ? Shade(c.body, 0.78) : c.light;
    const Rgba mid = down ? Shade(c.body, 0.88) : c.body;
    const Rgba low = down ? c.body : Shade(c.body, 0.92);
    cairo_pattern_add_color_stop_rgb(body, 0.0, hi.r / 255.0, hi.g / 255.0, hi.b / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 0.5, mid.r / 255.0, mid.g / 255.0, mid.b / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 1.0, low.r / 255.0, low.g / 255.0, low.b / 255.0);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    // Uses up the path kept by the fill above. The clip holds the shadow's cairo_paint and the
    // gloss inside the face until the final restore.
    cairo_clip(cr);
    if (down) {
        // Pressed: a shadow falls in from the top edge.
        cairo_pattern_t* shadow = cairo_pattern_create_linear(0, iy, 0, iy + 5);
        cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.4);
        cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
        cairo_set_source(cr, shadow);
        cairo_paint(cr);
        cairo_pattern_destroy(shadow);
    }
    // Gloss: a bright band with a crisp lower edge over the upper half.
    const double gh = std::round(ih * 0.46);
    // Half the band's height caps the radius so the corners can't overlap: for h = 24, gh is 9 and
    // gr 4.5 at most.
    const double gr = std::min(radius - 2, gh / 2);
    RoundedRect(cr, ix + 3, iy + 1, iw - 6, gh, gr);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, iy + 1, 0, iy + 1 + gh);
    const double strength = face == Face::Up ? 0.8 : face == Face::Down ? 0.32 : 0.5;
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, strength);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, strength * 0.2);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
}

// The tint is strongest at 0.93 of the radius and fades to nothing at the edge, which gives a
// hollow look. Each alpha is scaled by opacity. r must be above zero, since a zero cairo_scale
// puts the context into an error state.
void Bubble(cairo_t* cr, double cx, double cy, double r, Rgba tint, double opacity) {
    cairo_save(cr);
    const double tr = tint.r / 255.0, tg = tint.g / 255.0, tb = tint.b / 255.0;
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.25, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(body, 0.0, 1, 1, 1, 0.12 * opacity);
    cairo_pattern_add_color_stop_rgba(body, 0.7, tr, tg, tb, 0.18 * opacity);
    cairo_pattern_add_color_stop_rgba(body, 0.93, tr, tg, tb, 0.55 * opacity);
    cairo_pattern_add_color_stop_rgba(body, 1.0, tr, tg, tb, 0.0);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Rim light and the highlight.
    cairo_arc(cr, cx, cy, r * 0.96, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35 * opacity);
    cairo_set_line_width(cr, std::max(0.8, r * 0.05));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.38, cy - r * 0.42);
    cairo_rotate(cr, -0.7);
    cairo_scale(cr, r * 0.32, r * 0.17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore, so the tilted ellipse stays while the gradient below is set
    // in unscaled coordinates.
    cairo_restore(cr);
    cairo_pattern_t* hi =
        cairo_pattern_create_radial(cx - r * 0.38, cy - r * 0.42, 0, cx - r * 0.38, cy - r * 0.42, r * 0.32);
    cairo_pattern_add_color_stop_rgba(hi, 0, 1, 1, 1, 0.95 * opacity);
    cairo_pattern_add_color_stop_rgba(hi, 1, 1, 1, 1, 0.1 * opacity);
    cairo_set_source(cr, hi);
    cairo_fill(cr);
    cairo_pattern_destroy(hi);
    // A small second glint at the lower right.
    cairo_arc(cr, cx + r * 0.45, cy + r * 0.5, r * 0.08, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5 * opacity);
    cairo_fill(cr);
    cairo_restore(cr);
}

void BubbleField(cairo_t* cr, int w, int h, uint32_t seed, int count, double minR, double maxR, Rgba tint,
                 double opacity, bool wrap) {
    // The seed fixes the whole picture. Each bubble takes four draws in the order x, y, size,
    // opacity, so adding or reordering a draw changes the bubbles that follow.
    Noise rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.NextUnit() * w;
        const double y = rng.NextUnit() * h;
        // More small bubbles than large ones.
        const double u = rng.NextUnit();
        // Squaring favours small radii: with 3 to 34, u = 0.5 gives 10.75 rather than 18.5.
        const double r = minR + (maxR - minR) * u * u;
        const double o = opacity * (0.6 + 0.4 * rng.NextUnit());
        if (!wrap) {
            Bubble(cr, x, y, r, tint, o);
            continue;
        }
        // Repeats the bubble one tile away in each direction so opposite edges match. With w =
        // 100, x = 2 and r = 5, the copies at 2 and 102 are drawn and the one at -98 is skipped.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const double bx = x + dx * w, by = y + dy * h;
                if (bx + r < 0 || by + r < 0 || bx - r > w || by - r > h) continue;
                Bubble(cr, bx, by, r, tint, o);
            }
    }
}

void Plate(cairo_t* cr, double x, double y, double w, double h, Rgba fill, Rgba rim) {
    cairo_save(cr);
    // Soft shadow: a few widening translucent rings below and to the right.
    for (int i = 4; i >= 1; --i) {
        // The largest ring reaches 4 pixels past the right edge and 5 below the bottom. Where all
        // four overlap, the alpha adds up to about 0.25.
        RoundedRect(cr, x + 2 - i * 0.5, y + 3 - i * 0.5, w + i, h + i, 14 + i * 0.5);
        cairo_set_source_rgba(cr, 0, 0.1, 0.3, 0.07);
        cairo_fill(cr);
    }
    RoundedRect(cr, x, y, w, h, 14);
    SetColour(cr, rim);
    cairo_fill(cr);
    RoundedRect(cr, x + 2, y + 2, w - 4, h - 4, 12);
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    // A light edge just inside the rim.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The font is set before measuring because the pill's width follows the text, plus 15 pixels at
// each side. cy is the middle of the 22-pixel face without its lip.
void TitlePill(cairo_t* cr, const Fonts& fonts, std::string_view text, double cx, double cy, const Candy& c) {
    fonts.Use(cr, FontId::ComfortaaBold, 15);
    const TextBox box = MeasureText(cr, text);
    const double w = std::round(box.width + 30), h = 22;
    const double x = std::round(cx - w / 2), y = std::round(cy - h / 2);
    // The extra 2 pixels are the lip that GlossyFace takes out of its height.
    GlossyFace(cr, x, y, w, h + 2, 11, c, Face::Up);
    // A rim-coloured, outlined copy one pixel lower goes first, so the white caption lands on top
    // of it.
    CaptionPath(cr, text, cx, y + 10.5 + 1);
    SetColour(cr, c.rim, 0.85);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    CaptionPath(cr, text, cx, y + 10.5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

}  // namespace fizzant::art::ui
