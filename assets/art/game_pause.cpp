// 158 / 159: the words "Game Paused" in red letters, 300 by 60.
#include <algorithm>

#include "assets/art/GamePictures.h"

namespace fizzant::art {

void RegisterPauseArt(Registry& reg) {
    reg.AddSprite(158, 159, 300, 60, [](const Fonts& fonts) {
        Canvas c(300, 60);
        cairo_t* cr = c.cr();
        fonts.Use(cr, FontId::ComfortaaBold, 100);
        const TextBox probe = MeasureText(cr, "Game Paused");
        // As large as fits in the box with room for the outline.
        const double size = std::min(100 * 280 / probe.width, 100 * 44 / probe.height);
        fonts.Use(cr, FontId::ComfortaaBold, size);
        CentredTextPath(cr, "Game Paused", 150, 30);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColour(cr, {50, 0, 4});
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        cairo_pattern_t* grad = cairo_pattern_create_linear(0, 10, 0, 50);
        cairo_pattern_add_color_stop_rgb(grad, 0, 1.0, 0.62, 0.56);
        cairo_pattern_add_color_stop_rgb(grad, 0.45, 0.95, 0.12, 0.1);
        cairo_pattern_add_color_stop_rgb(grad, 1, 0.62, 0.0, 0.02);
        cairo_set_source(cr, grad);
        cairo_fill(cr);
        cairo_pattern_destroy(grad);
        return c;
    });
}

}  // namespace fizzant::art
