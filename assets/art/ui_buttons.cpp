// Picture buttons of the dialogs: glossy candy faces with their captions, in
// the states the dialogs use (U up, D pressed, X disabled), and the number
// box's arrow buttons.
#include "assets/art/UiStyle.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fizzant::art {
namespace ui {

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
    const Rgba hi = down ? Shade(c.body, 0.78) : c.light;
    const Rgba mid = down ? Shade(c.body, 0.88) : c.body;
    const Rgba low = down ? c.body : Shade(c.body, 0.92);
    cairo_pattern_add_color_stop_rgb(body, 0.0, hi.r / 255.0, hi.g / 255.0, hi.b / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 0.5, mid.r / 255.0, mid.g / 255.0, mid.b / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 1.0, low.r / 255.0, low.g / 255.0, low.b / 255.0);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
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

}  // namespace ui

namespace {

using ui::Candy;
using ui::Face;

struct ButtonSpec {
    const char* base;      // resource base name, the state letter follows
    int width;
    const char* caption;
    const Candy* candy;
    bool disabledState;    // has an X picture
    Rgba corner;           // what the dialog shows around the button's rounded corners
};

// Caption: white letters with a dark drop line, one pixel lower when pressed.
void Caption(cairo_t* cr, const Fonts& fonts, std::string_view text, double cx, double cy, const Candy& c, Face face) {
    fonts.Use(cr, FontId::ComfortaaBold, 14.0);
    const double shift = face == Face::Down ? 2.0 : 0.0;
    if (face == Face::Disabled) {
        CentredTextPath(cr, text, cx, cy + 1);
        SetColour(cr, Rgba{255, 255, 255, 255}, 0.55);
        cairo_fill(cr);
        CentredTextPath(cr, text, cx, cy);
        SetColour(cr, c.rim);
        cairo_fill(cr);
        return;
    }
    CentredTextPath(cr, text, cx, cy + shift + 1);
    SetColour(cr, c.rim, 0.85);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    CentredTextPath(cr, text, cx, cy + shift);
    SetColour(cr, Rgba{255, 255, 255, 255});
    cairo_fill(cr);
}

Image DrawButton(const Fonts& fonts, const ButtonSpec& b, Face face) {
    Canvas c(b.width, 24);
    const Candy& candy = face == Face::Disabled ? ui::kGrey : *b.candy;
    ui::GlossyFace(c.cr(), 0, 0, b.width, 24, 8, candy, face);
    Caption(c.cr(), fonts, b.caption, b.width / 2.0, 11.0, candy, face);
    return c.Opaque(b.corner);
}

void AddButtons(Registry& reg) {
    const Rgba panel{228, 246, 255, 255};  // control panel's group plates
    const Rgba levelDialog{186, 230, 170, 255};
    const Rgba about{128, 240, 240, 255};
    static const ButtonSpec kButtons[] = {
        {"BUT80_PLAY", 80, "Play", &ui::kGreen, false, panel},
        {"BUT80_QUIT", 80, "Quit", &ui::kOrange, false, panel},
        {"BUT80_OKAY", 80, "OK", &ui::kGreen, false, about},
        {"BUT130_NEWGAME", 130, "New Game", &ui::kGreen, false, panel},
        {"BUT130_CONTINUE", 130, "Continue", &ui::kGreen, true, panel},
        {"BUT130_WEBSITE", 130, "Website", &ui::kBlue, false, panel},
        {"BUT130_MANUAL", 130, "Manual", &ui::kBlue, false, panel},
        {"BUT130_SETMUSICDIR", 130, "Music Folder", &ui::kBlue, false, panel},
        {"BUT130_PREFS", 130, "Options", &ui::kBlue, false, panel},
        {"BUT130_ADDRULES", 130, "Add Level", &ui::kBlue, false, panel},
        {"BUT130_VIEWRULES", 130, "View Level", &ui::kBlue, false, panel},
        {"BUT130_DELETERULES", 130, "Delete Level", &ui::kOrange, false, panel},
        {"BUT130_ADD", 130, "Add", &ui::kGreen, false, levelDialog},
        {"BUT130_CANCEL", 130, "Cancel", &ui::kOrange, false, levelDialog},
        {"BUT130_OKAY", 130, "OK", &ui::kGreen, false, levelDialog},
    };
    for (const ButtonSpec& b : kButtons) {
        const std::string base = b.base;
        reg.Add(base + "U", Depth::Paletted8, b.width, 24, [&b](const Fonts& f) { return DrawButton(f, b, Face::Up); });
        reg.Add(base + "D", Depth::Paletted8, b.width, 24, [&b](const Fonts& f) { return DrawButton(f, b, Face::Down); });
        if (b.disabledState)
            reg.Add(base + "X", Depth::Paletted8, b.width, 24, [&b](const Fonts& f) { return DrawButton(f, b, Face::Disabled); });
    }
}

// The number box's arrows: small glossy faces with a white triangle, on the
// box's black frame.
Image DrawArrow(bool pointsRight, Face face) {
    Canvas c(32, 24);
    cairo_t* cr = c.cr();
    ui::GlossyFace(cr, 0, 0, 32, 24, 7, ui::kBlue, face);
    const double sink = face == Face::Down ? 2.0 : 0.0;
    const double cx = 16, cy = 11 + sink;
    const double dir = pointsRight ? 1.0 : -1.0;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + dir * 6, cy);
    cairo_line_to(cr, cx - dir * 4.5, cy - 6.5);
    cairo_line_to(cr, cx - dir * 4.5, cy + 6.5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_save(cr);
    cairo_translate(cr, 0, 1);
    SetColour(cr, ui::kBlue.rim, 0.85);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, cx + dir * 6, cy);
    cairo_line_to(cr, cx - dir * 4.5, cy - 6.5);
    cairo_line_to(cr, cx - dir * 4.5, cy + 6.5);
    cairo_close_path(cr);
    SetColour(cr, Rgba{255, 255, 255, 255});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    return c.Opaque(Rgba{0, 0, 0, 255});
}

void AddArrows(Registry& reg) {
    reg.Add(169, Depth::Paletted8, 32, 24, [](const Fonts&) { return DrawArrow(false, Face::Up); });
    reg.Add(168, Depth::Paletted8, 32, 24, [](const Fonts&) { return DrawArrow(false, Face::Down); });
    reg.Add(171, Depth::Paletted8, 32, 24, [](const Fonts&) { return DrawArrow(true, Face::Up); });
    reg.Add(170, Depth::Paletted8, 32, 24, [](const Fonts&) { return DrawArrow(true, Face::Down); });
}

}  // namespace

void RegisterUiButtons(Registry& reg) {
    AddButtons(reg);
    AddArrows(reg);
}

}  // namespace fizzant::art
