// 158 / 159: the words "Game Paused" in red letters, 300 by 60.
#include "assets/art/GameArt.h"

namespace fizzant::art {

void RegisterPauseArt(Registry& reg) {
    reg.AddSprite(158, 159, 300, 60, [](const Fonts& fonts) {
        Canvas c(300, 60);
        cairo_t* cr = c.cr();
        fonts.Use(cr, FontId::ComfortaaBold, 44);
        CentredTextPath(cr, "Game Paused", 150, 30);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColour(cr, {60, 0, 0});
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        cairo_pattern_t* grad = cairo_pattern_create_linear(0, 8, 0, 52);
        cairo_pattern_add_color_stop_rgb(grad, 0, 1.0, 0.55, 0.5);
        cairo_pattern_add_color_stop_rgb(grad, 0.5, 0.9, 0.1, 0.08);
        cairo_pattern_add_color_stop_rgb(grad, 1, 0.6, 0.0, 0.0);
        cairo_set_source(cr, grad);
        cairo_fill(cr);
        cairo_pattern_destroy(grad);
        return c;
    });
}

}  // namespace fizzant::art
