// Picture buttons of the dialogs: glossy candy faces with their captions, in
// the states the dialogs use (U up, D pressed, X disabled), and the number
// box's arrow buttons.
#include "assets/art/UiStyle.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fizzant::art {
namespace {

using ui::Candy;
using ui::CaptionPath;
using ui::Face;

struct ButtonSpec {
    const char* base;  // resource base name, the state letter follows
    int width;
    const char* caption;
    const Candy* candy;
    bool disabledState;  // has an X picture
    Rgba corner;         // what the dialog shows around the button's rounded corners
};

// Caption: white letters with a dark drop line, one pixel lower when pressed.
void Caption(cairo_t* cr, const Fonts& fonts, std::string_view text, double cx, double cy, const Candy& c, Face face) {
    fonts.Use(cr, FontId::ComfortaaBold, 14.0);
    const double shift = face == Face::Down ? 2.0 : 0.0;
    if (face == Face::Disabled) {
        CaptionPath(cr, text, cx, cy + 1);
        SetColour(cr, Rgba{255, 255, 255, 255}, 0.55);
        cairo_fill(cr);
        CaptionPath(cr, text, cx, cy);
        SetColour(cr, c.rim);
        cairo_fill(cr);
        return;
    }
    // A dark rim all round, heavier below; the white fattened a little, so that
    // the thin face stays bold at 14 pixels.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    CaptionPath(cr, text, cx, cy + shift + 1);
    SetColour(cr, c.rim, 0.9);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    CaptionPath(cr, text, cx, cy + shift);
    SetColour(cr, c.rim, 0.6);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    CaptionPath(cr, text, cx, cy + shift);
    SetColour(cr, Rgba{255, 255, 255, 255});
    cairo_set_line_width(cr, 0.5);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

Image DrawButton(const Fonts& fonts, const ButtonSpec& b, Face face) {
    Canvas c(b.width, 24);
    const Candy& candy = face == Face::Disabled ? ui::kGrey : *b.candy;
    ui::GlossyFace(c.Context(), 0, 0, b.width, 24, 8, candy, face);
    Caption(c.Context(), fonts, b.caption, b.width / 2.0, 11.0, candy, face);
    return c.Opaque(b.corner);
}

// What each dialog shows around a button's rounded corners.
constexpr Rgba kPanelCorner = ui::kPlateFill;     // the control panel's plates
constexpr Rgba kLevelCorner{186, 230, 170, 255};  // the level creation texture's middle tone
constexpr Rgba kAboutCorner{128, 240, 240, 255};  // the dialogs' background colour

// Green starts or confirms, blue opens or changes, orange leaves or removes.
constexpr ButtonSpec kButtons[] = {
    {"BUT80_PLAY", 80, "Play", &ui::kGreen, false, kPanelCorner},
    {"BUT80_QUIT", 80, "Quit", &ui::kOrange, false, kPanelCorner},
    {"BUT80_OKAY", 80, "OK", &ui::kGreen, false, kAboutCorner},
    {"BUT130_NEWGAME", 130, "New Game", &ui::kGreen, false, kPanelCorner},
    {"BUT130_CONTINUE", 130, "Continue", &ui::kGreen, true, kPanelCorner},
    {"BUT130_WEBSITE", 130, "Website", &ui::kBlue, false, kPanelCorner},
    {"BUT130_MANUAL", 130, "Manual", &ui::kBlue, false, kPanelCorner},
    {"BUT130_SETMUSICDIR", 130, "Music Folder", &ui::kBlue, false, kPanelCorner},
    {"BUT130_PREFS", 130, "Options", &ui::kBlue, false, kPanelCorner},
    {"BUT130_ADDRULES", 130, "Add Level", &ui::kBlue, false, kPanelCorner},
    {"BUT130_VIEWRULES", 130, "View Level", &ui::kBlue, false, kPanelCorner},
    {"BUT130_DELETERULES", 130, "Delete Level", &ui::kOrange, false, kPanelCorner},
    {"BUT130_ADD", 130, "Add", &ui::kGreen, true, kLevelCorner},
    {"BUT130_CANCEL", 130, "Cancel", &ui::kOrange, false, kLevelCorner},
    {"BUT130_OKAY", 130, "OK", &ui::kGreen, false, kLevelCorner},
    {"BUT130_OPEN", 130, "Open", &ui::kGreen, true, kLevelCorner},  // the folder picker, on the level texture
    {"BUT130_DEFAULTS", 130, "Defaults", &ui::kBlue, false, kLevelCorner},
};

void AddButtons(Registry& reg) {
    for (const ButtonSpec& b : kButtons) {
        const std::string base = b.base;
        reg.Add(base + "U", Depth::Paletted8, b.width, 24, [&b](const Fonts& f) { return DrawButton(f, b, Face::Up); });
        reg.Add(base + "D", Depth::Paletted8, b.width, 24,
                [&b](const Fonts& f) { return DrawButton(f, b, Face::Down); });
        if (b.disabledState) {
            reg.Add(base + "X", Depth::Paletted8, b.width, 24,
                    [&b](const Fonts& f) { return DrawButton(f, b, Face::Disabled); });
        }
    }
}

// The number box's arrows: small glossy faces with a white triangle, on the
// box's black frame.
Image DrawArrow(bool pointsRight, Face face) {
    Canvas c(32, 24);
    cairo_t* cr = c.Context();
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
