// The control panel's background: bubbles rising through blue water, three
// group plates (Difficulty, Sound, Resolution) framing the controls where the
// dialog puts them, plates for the lower buttons and the game's title.
#include "assets/art/UiStyle.h"

#include <cmath>

namespace fizzant::art {
namespace {

using ui::kLabelInk;
using ui::kPlateFill;
using ui::kPlateRim;

// A control's label, left-aligned, vertically centred on cy.
void Label(cairo_t* cr, const Fonts& fonts, std::string_view text, double x, double cy) {
    fonts.Use(cr, FontId::ComfortaaBold, 13);
    // Centre on the height of a capital so every label sits on one line.
    const TextBox cap = MeasureText(cr, "H");
    TextPath(cr, text, x, std::round(cy - cap.height / 2 - cap.bearingY));
    SetColour(cr, kLabelInk);
    cairo_fill(cr);
}

// A thin engraved line across a plate.
void Groove(cairo_t* cr, double x0, double x1, double y) {
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x0, y + 0.5);
    cairo_line_to(cr, x1, y + 0.5);
    SetColour(cr, Shade(kPlateRim, 1.45));
    cairo_stroke(cr);
    cairo_move_to(cr, x0, y + 1.5);
    cairo_line_to(cr, x1, y + 1.5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
}

// A pair of notes in the space between the two sound buttons.
void MusicNotes(cairo_t* cr, const Fonts& fonts, double cx, double cy) {
    fonts.Use(cr, FontId::DejaVuSansBold, 26);
    CentredTextPath(cr, "\u266A \u266B \u266A", cx, cy);
    SetColour(cr, Shade(kPlateRim, 1.55));
    cairo_fill(cr);
}

// Small pictograms at the right of the option labels, in the plates' soft blue.
void IconInk(cairo_t* cr) { SetColour(cr, Shade(kPlateRim, 1.25)); }

void SpeakerIcon(cairo_t* cr, double cx, double cy) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 8, cy - 3);
    cairo_line_to(cr, cx - 4, cy - 3);
    cairo_line_to(cr, cx + 1, cy - 8);
    cairo_line_to(cr, cx + 1, cy + 8);
    cairo_line_to(cr, cx - 4, cy + 3);
    cairo_line_to(cr, cx - 8, cy + 3);
    cairo_close_path(cr);
    IconInk(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const double r : {4.5, 8.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + 1, cy, r, -0.8, 0.8);
        cairo_stroke(cr);
    }
}

void NoteIcon(cairo_t* cr, const Fonts& fonts, double cx, double cy) {
    fonts.Use(cr, FontId::DejaVuSansBold, 19);
    CentredTextPath(cr, "\u266B", cx, cy);
    IconInk(cr);
    cairo_fill(cr);
}

// A monitor w pixels wide on a little stand; with corners, the full-screen sign.
void MonitorIcon(cairo_t* cr, double cx, double cy, double w, bool corners) {
    const double h = std::round(w * 0.68);
    const double x = std::round(cx - w / 2), y = std::round(cy - h / 2 - 2);
    RoundedRect(cr, x, y, w, h, 2);
    IconInk(cr);
    cairo_fill(cr);
    RoundedRect(cr, x + 2, y + 2, w - 4, h - 4, 1);
    SetColour(cr, Rgba{255, 255, 255, 255});
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 1.5, y + h, 3, 2);
    cairo_rectangle(cr, cx - w * 0.22, y + h + 2, w * 0.44, 1.6);
    IconInk(cr);
    cairo_fill(cr);
    if (!corners) return;
    // Four arrowheads pointing out to the corners.
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double ix = x + 4, iy = y + 4, iw = w - 8, ih = h - 8, k = 3.5;
    const double px[] = {ix, ix + iw, ix + iw, ix}, py[] = {iy, iy, iy + ih, iy + ih};
    const double sx[] = {1, -1, -1, 1}, sy[] = {1, 1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, px[i] + sx[i] * k, py[i]);
        cairo_line_to(cr, px[i], py[i]);
        cairo_line_to(cr, px[i], py[i] + sy[i] * k);
        cairo_stroke(cr);
    }
}

void PointerIcon(cairo_t* cr, double cx, double cy) {
    const double x = cx - 4, y = cy - 8;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 14);
    cairo_line_to(cr, x + 3.5, y + 10.5);
    cairo_line_to(cr, x + 6, y + 16);
    cairo_line_to(cr, x + 8.5, y + 15);
    cairo_line_to(cr, x + 6, y + 9.5);
    cairo_line_to(cr, x + 10.5, y + 9.5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Rgba{255, 255, 255, 255});
    cairo_fill_preserve(cr);
    IconInk(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void Backdrop(cairo_t* cr) {
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, 0, 0, 400);
    cairo_pattern_add_color_stop_rgb(sea, 0.0, 0.45, 0.80, 0.97);
    cairo_pattern_add_color_stop_rgb(sea, 1.0, 0.16, 0.46, 0.82);
    cairo_set_source(cr, sea);
    cairo_paint(cr);
    cairo_pattern_destroy(sea);
    // Light falling in from above.
    cairo_pattern_t* glow = cairo_pattern_create_radial(300, -120, 40, 300, -120, 420);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    ui::BubbleField(cr, 600, 400, 263, 70, 3, 34, Rgba{200, 240, 255, 255}, 1.0, false);
}

void Logo(cairo_t* cr, const Fonts& fonts, double cx, double cy) {
    fonts.Use(cr, FontId::ComfortaaBold, 56);
    const std::string_view title = "Fizzant";
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shadow, dark outer line, white inner line, then the candy fill.
    CentredTextPath(cr, title, cx + 2, cy + 3);
    cairo_set_source_rgba(cr, 0, 0.05, 0.2, 0.35);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    CentredTextPath(cr, title, cx, cy);
    SetColour(cr, Rgba{20, 40, 110, 255});
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    const TextBox box = MeasureText(cr, title);
    const double top = cy - box.height / 2, bottom = cy + box.height / 2;
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(fill, 0.0, 1.0, 0.95, 0.45);
    cairo_pattern_add_color_stop_rgb(fill, 0.5, 1.0, 0.72, 0.10);
    cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.95, 0.38, 0.05);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    // Gloss over the upper half of the letters.
    cairo_clip(cr);
    cairo_rectangle(cr, cx - box.width, top - 4, box.width * 2, (bottom - top) * 0.45 + 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
}

Image DrawControlPanel(const Fonts& fonts) {
    Canvas c(600, 400);
    cairo_t* cr = c.Context();
    Backdrop(cr);

    // Upper row: the three groups, 16 pixels around their controls.
    ui::Plate(cr, 26, 30, 162, 186, kPlateFill, kPlateRim);   // Difficulty: list 42,54; buttons to 192
    ui::Plate(cr, 218, 30, 162, 186, kPlateFill, kPlateRim);  // Sound: checks 239; buttons 234..364
    ui::Plate(cr, 403, 30, 177, 186, kPlateFill, kPlateRim);  // Resolution: options and checks at 419
    ui::TitlePill(cr, fonts, "Difficulty", 107, 31, ui::kBlue);
    ui::TitlePill(cr, fonts, "Sound", 299, 31, ui::kBlue);
    ui::TitlePill(cr, fonts, "Resolution", 491, 31, ui::kBlue);

    Label(cr, fonts, "Sounds", 263, 59 + 8);
    Label(cr, fonts, "Music", 263, 90 + 8);
    Groove(cr, 230, 368, 110);
    MusicNotes(cr, fonts, 299, 162);
    Label(cr, fonts, "800 x 600", 443, 59 + 8);
    Label(cr, fonts, "1024 x 768", 443, 90 + 8);
    Groove(cr, 415, 568, 128);
    Label(cr, fonts, "Full Screen", 443, 152 + 8);
    Label(cr, fonts, "Show Cursor", 443, 183 + 8);
    SpeakerIcon(cr, 352, 59 + 8);
    NoteIcon(cr, fonts, 350, 90 + 8);
    MonitorIcon(cr, 553, 59 + 8, 16, false);
    MonitorIcon(cr, 553, 90 + 8, 22, false);
    MonitorIcon(cr, 553, 152 + 8, 22, true);
    PointerIcon(cr, 553, 183 + 8);

    // Lower row: New Game, Continue, Play on the left; Website in the middle;
    // the name box, Manual and Quit on the right (its label drawn by the dialog).
    ui::Plate(cr, 26, 244, 162, 144, kPlateFill, kPlateRim);
    ui::Plate(cr, 228, 244, 162, 56, kPlateFill, kPlateRim);
    ui::Plate(cr, 418, 232, 162, 156, kPlateFill, kPlateRim);
    Logo(cr, fonts, 308, 342);
    return c.Opaque();
}

}  // namespace

void RegisterUiPanel(Registry& reg) {
    reg.Add(263, Depth::Paletted8, 600, 400, [](const Fonts& f) { return DrawControlPanel(f); });
}

}  // namespace fizzant::art
