// The warning picture shown when a game continues after the level was changed,
// and the program icon.
#include "assets/art/UiStyle.h"

#include <cmath>

namespace fizzant::art {
namespace {

// A solid glossy ball like the game's bubbles.
void Ball(cairo_t* cr, double cx, double cy, double r, Rgba c) {
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.05, cx, cy, r);
    const Rgba light = Shade(c, 1.55), dark = Shade(c, 0.55);
    cairo_pattern_add_color_stop_rgb(body, 0.0, light.r / 255.0, light.g / 255.0, light.b / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 0.55, c.r / 255.0, c.g / 255.0, c.b / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 1.0, dark.r / 255.0, dark.g / 255.0, dark.b / 255.0);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    SetColour(cr, Shade(c, 0.4));
    cairo_set_line_width(cr, std::max(1.0, r * 0.09));
    cairo_stroke(cr);
    // Highlight.
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.3, cy - r * 0.45);
    cairo_scale(cr, r * 0.45, r * 0.27);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
}

// Three bubbles in a cluster, the top one blue, the lower ones red and yellow.
Canvas DrawIcon() {
    Canvas c(32, 32);
    cairo_t* cr = c.Context();
    Ball(cr, 10.2, 21.5, 8.8, Rgba{226, 40, 40, 255});
    Ball(cr, 21.8, 21.5, 8.8, Rgba{250, 190, 20, 255});
    Ball(cr, 16.0, 11.0, 9.6, Rgba{30, 110, 235, 255});
    return c;
}

Image DrawWarning(const Fonts& fonts) {
    Canvas c(268, 86);
    cairo_t* cr = c.Context();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // A faint rounded frame and a warm glow behind the sign.
    RoundedRect(cr, 3.5, 3.5, 261, 79, 10);
    cairo_set_source_rgb(cr, 0.16, 0.2, 0.36);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The sign: a yellow ball with an exclamation mark.
    Ball(cr, 29, 34, 15, Rgba{245, 190, 20, 255});
    fonts.Use(cr, FontId::ComfortaaBold, 24);
    CentredTextPath(cr, "!", 29, 35);
    SetColour(cr, Rgba{90, 40, 0, 255});
    cairo_fill(cr);

    const Rgba paleYellow{255, 246, 160, 255}, pink{255, 140, 200, 255};
    fonts.Use(cr, FontId::ComfortaaBold, 13.5);
    ui::CaptionPath(cr, "Difficulty will not change", 157, 24);
    SetColour(cr, paleYellow);
    cairo_fill(cr);
    ui::CaptionPath(cr, "until you start a new game", 157, 44);
    cairo_fill(cr);
    fonts.Use(cr, FontId::ComfortaaBold, 12.5);
    ui::CaptionPath(cr, "Click to continue...", 157, 69);
    SetColour(cr, pink);
    cairo_fill(cr);
    return c.Opaque();
}

}  // namespace

void RegisterUiNotices(Registry& reg) {
    reg.Add("IDB_WARNONCONTINUEU", Depth::Paletted8, 268, 86, [](const Fonts& f) { return DrawWarning(f); });
    reg.AddSprite(128, "ICON128_MASK", 32, 32, [](const Fonts&) { return DrawIcon(); });
}

}  // namespace fizzant::art
