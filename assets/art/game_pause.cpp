// 158 / 159: the words "Game Paused" in red letters, 300 by 60.
#include <algorithm>

#include "assets/art/GamePictures.h"

namespace fizzant::art {

void RegisterPauseArt(Registry& reg) {
    reg.AddSprite(158, 159, 300, 60, [](const Fonts& fonts) {
        Canvas c(300, 60);
        cairo_t* cr = c.Context();
        fonts.Use(cr, FontId::ComfortaaBold, 100);
        const TextBox probe = MeasureText(cr, "Game Paused");
        // As large as fits in the box with room for the outline and the shadow.
        const double size = std::min(100 * 268 / probe.width, 100 * 40 / probe.height);
        fonts.Use(cr, FontId::ComfortaaBold, size);
        const TextBox box = MeasureText(cr, "Game Paused");
        const double top = 29 - box.height / 2, bottom = 29 + box.height / 2;
        // Comfortaa's strokes are thin at this size: a stroke in the fill fattens them.
        const double bold = 2.2;
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // A soft shadow below and to the right.
        for (const auto& [grow, alpha] : {std::pair{10.0, 0.18}, std::pair{7.0, 0.3}}) {
            CentredTextPath(cr, "Game Paused", 152, 31.5);
            cairo_set_source_rgba(cr, 0, 0, 0, alpha);
            cairo_set_line_width(cr, grow + 2 * bold);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
        }
        CentredTextPath(cr, "Game Paused", 150, 29);
        SetColour(cr, {60, 0, 6});
        cairo_set_line_width(cr, 5 + 2 * bold);
        cairo_stroke_preserve(cr);
        cairo_pattern_t* grad = cairo_pattern_create_linear(0, top, 0, bottom);
        cairo_pattern_add_color_stop_rgb(grad, 0, 1.0, 0.55, 0.5);
        cairo_pattern_add_color_stop_rgb(grad, 0.5, 0.96, 0.12, 0.1);
        cairo_pattern_add_color_stop_rgb(grad, 1, 0.66, 0.0, 0.03);
        cairo_set_source(cr, grad);
        cairo_set_line_width(cr, 2 * bold);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(grad);
        // A gloss over the upper half of every letter.
        cairo_save(cr);
        CentredTextPath(cr, "Game Paused", 150, 29);
        cairo_clip(cr);
        cairo_pattern_t* gloss = cairo_pattern_create_linear(0, top - bold, 0, 29);
        cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.6);
        cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.05);
        cairo_set_source(cr, gloss);
        cairo_rectangle(cr, 0, 0, 300, 28);
        cairo_fill(cr);
        cairo_pattern_destroy(gloss);
        cairo_restore(cr);
        return c;
    });
}

}  // namespace fizzant::art
