// The help card 185, 640 by 550 on black: the title, then rows for the
// bubbles, the friends, the enemies and the special powers, each with its
// pictures and texts, green rules between them, and the key line at the bottom.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "assets/art/CreatureKit.h"
#include "assets/art/GamePictures.h"

namespace fizzant::art {
namespace {

// Draws the whole help card on one canvas and registers it as picture 185. HelpCard holds the
// layout: it paints the background, then sets y to the top of each row in turn and places
// everything by fixed offsets from it. The small helpers share the canvas's cairo context, and a
// picture made with Creature leaves the context's scale and origin as they were. Headings go
// through two steps, first a path and then a fill, while plain texts are shown directly.
constexpr int kWidth = 640;
constexpr int kHeight = 550;
constexpr double kTextX = 262;   // where the texts of a row begin
constexpr double kPicture = 32;  // pictures of creatures and bubbles, pixels

void Text(cairo_t* cr, const Fonts& fonts, const std::string& text, double x, double y, double size,
          Rgba colour = {235, 240, 255}) {
    // The font is chosen on every call because headings and texts share one context, and the last
    // font used would otherwise stay in force.
    fonts.Use(cr, FontId::DejaVuSansBold, size);
    SetColour(cr, colour);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// The heading's path; an exclamation mark is drawn as a bar over a dot with a
// wider gap than the face's own, which the lettering's fattening would close.
void HeadingPath(cairo_t* cr, const std::string& text, double x, double baseline, double cap) {
    // pen is the x where the next piece starts. For "Friends (pop them!)" the first pass takes the
    // 17 characters before the mark and draws the bar and dot; the second takes ")" and leaves by
    // the break. A text that ends in a mark gives an empty last piece, which is skipped.
    double pen = x;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t mark = std::min(text.find('!', start), text.size());
        const std::string piece = text.substr(start, mark - start);
        if (!piece.empty()) {
            TextPath(cr, piece, pen, baseline);
            pen += MeasureText(cr, piece).advance;
        }
        if (mark == text.size()) break;
        const TextBox bang = MeasureText(cr, "!");
        // Width and bearing come from the face's own mark, so the drawn one stands where the
        // glyph's ink would.
        const double w = bang.width, left = pen + bang.bearingX;
        cairo_new_sub_path(cr);
        // With cap 15 and a width of 4 the bar is 7 high, from 15 to 8 above the baseline. The dot
        // fills the lowest 4, which leaves a gap of 4.
        RoundedRect(cr, left, baseline - cap, w, cap * 0.6 - w * 0.5, w / 2);
        // Without a new sub-path cairo_arc would draw a line from the current point to the start
        // of the dot.
        cairo_new_sub_path(cr);
        cairo_arc(cr, left + w / 2, baseline - w / 2, w / 2, 0, 2 * M_PI);
        cairo_close_path(cr);
        pen += bang.advance;
        start = mark + 1;
    }
}

void Heading(cairo_t* cr, const Fonts& fonts, const std::string& text, double x, double baseline) {
    const double cap = 15;
    // The font must be set before HeadingPath, which measures and outlines with the current font.
    // FillLettering then paints the path left in the context, so nothing may clear it in between.
    fonts.Use(cr, FontId::ComfortaaBold, LetteringSize(cr, fonts, cap));
    HeadingPath(cr, text, x, baseline, cap);
    FillLettering(cr, baseline, cap, 3.0);
}

void Rule(cairo_t* cr, double y) {
    // The rule runs from x 16 to 624 and fades over 15 percent at either end, so it is solid from
    // about 107 to 533.
    cairo_pattern_t* g = cairo_pattern_create_linear(16, 0, kWidth - 16, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 1.0, 0.3, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.15, 0.3, 1.0, 0.3, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 0.85, 0.3, 1.0, 0.3, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 1.0, 0.3, 0.0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 16, y, kWidth - 32, 2);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(g);
}

// A creature drawing at kPicture pixels with its top-left at (x, y).
template <typename Draw>
void Creature(cairo_t* cr, double x, double y, Draw draw) {
    // Save and restore keep the shift and scale of one picture from adding to those of the next.
    // The draw function works in design units, kDesign of which become 32 pixels.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, kPicture / kDesign, kPicture / kDesign);
    draw(cr);
    cairo_restore(cr);
}

void Bubble(Canvas& card, int kind, double x, double y) { card.Draw(BubbleCanvas(kind, 28), x, y + 1); }

// A short piece of a power bar in its frame.
void PowerPiece(Canvas& card, int texture, double x, double y) {
    cairo_t* cr = card.Context();
    const Canvas tex = Canvas::FromImage(PowerBarTexture(texture));
    cairo_save(cr);
    // The clip is a window of 18 by 30. With the texture set 3 left and 40 up, it shows columns 3
    // to 20 and rows 40 to 69.
    cairo_rectangle(cr, x, y, 18, 30);
    cairo_clip(cr);
    cairo_set_source_surface(cr, tex.CairoSurface(), x - 3, y - 40);
    cairo_paint(cr);
    // The clip must be lifted before the frame is stroked, since the frame lies just outside the
    // window.
    cairo_restore(cr);
    // The half-pixel offset centres the line on a pixel row, so the frame is one sharp pixel wide
    // and covers none of the texture.
    cairo_rectangle(cr, x - 0.5, y - 0.5, 19, 31);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

Image HelpCard(const Fonts& fonts) {
    Canvas card(kWidth, kHeight);
    cairo_t* cr = card.Context();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);

    // Title.
    {
        const double cap = 26;
        fonts.Use(cr, FontId::ComfortaaBold, LetteringSize(cr, fonts, cap));
        const std::string title = "How to play Fizzant";
        const TextBox box = MeasureText(cr, title);
        // Centres the ink, not the advance: with a width of 300 and a bearing of 2 the pen starts
        // at 168 and the ink at 170, leaving 170 on both sides.
        TextPath(cr, title, (kWidth - box.width) / 2 - box.bearingX, 44);
        FillLettering(cr, 44, cap, 4.5);
    }
    Rule(cr, 60);

    // Bubbles.
    double y = 66;
    Heading(cr, fonts, "Bubbles", 20, y + 20);
    for (int i = 0; i < 4; ++i) Bubble(card, std::array{0, 3, 5, 2}[i], 32 + i * 32, y + 28);
    Text(cr, fonts, "Join three or more the same to pop", kTextX, y + 48, 15);
    Bubble(card, 12, 32, y + 62);
    Text(cr, fonts, "Wild Bubbles", 68, y + 82, 15);
    Bubble(card, 13, kTextX, y + 62);
    Text(cr, fonts, "Doom bubbles (never pop!)", kTextX + 36, y + 82, 15);
    // Rows are stacked by hand. This rule lies at 166 and the next row begins at 172, so a taller
    // row means moving every later y.
    Rule(cr, y + 100);

    // Friends.
    y = 172;
    Heading(cr, fonts, "Friends (pop them!)", 20, y + 20);
    Creature(cr, 24, y + 26, [](cairo_t* c) { DrawFriend(c, 1, 0); });
    Creature(cr, 60, y + 26, [](cairo_t* c) { DrawFriend(c, 2, 1); });
    Creature(cr, 96, y + 26, [](cairo_t* c) { DrawFriend(c, 3, 0); });
    Creature(cr, 132, y + 26, [](cairo_t* c) { DrawOtherCreature(c, 2, 0); });
    Creature(cr, 168, y + 26, [](cairo_t* c) { DrawOtherCreature(c, 9, 0); });
    Text(cr, fonts, "Provide various bonuses", kTextX, y + 46, 15);
    for (int i = 0; i < 5; ++i) {
        Creature(cr, 24 + i * 34, y + 58, [&fonts, i](cairo_t* c) { DrawLetterCreature(c, fonts, i, i % 4); });
    }
    Text(cr, fonts, "Spell E-X-T-R-A for extra life", kTextX, y + 78, 15);
    Creature(cr, 28, y + 90, [](cairo_t* c) { DrawFriend(c, 0, 0); });
    Text(cr, fonts, "Collect three crowns to complete level", kTextX, y + 110, 15);
    Rule(cr, y + 128);

    // Enemies.
    y = 306;
    Heading(cr, fonts, "Enemies (drop them!)", 20, y + 20);
    // Steps of 36 put the last picture at 200 to 232, clear of the texts at kTextX.
    for (int i = 0; i < 6; ++i) {
        Creature(cr, 20 + i * 36, y + 26, [i](cairo_t* c) { DrawEnemy(c, i, 0); });
    }
    Text(cr, fonts, "Do harm if released", kTextX, y + 46, 15);
    const int elite[6] = {0, 3, 5, 7, 1, 6};
    for (int i = 0; i < 6; ++i) {
        Creature(cr, 20 + i * 36, y + 58, [&elite, i](cairo_t* c) { DrawOtherCreature(c, elite[i], 0); });
    }
    Text(cr, fonts, "Elite enemies return", kTextX, y + 78, 15);
    Rule(cr, y + 96);

    // Special powers.
    y = 404;
    Heading(cr, fonts, "Special Powers", 20, y + 20);
    PowerPiece(card, 229, 34, y + 28);
    // The fan's size is given as kDesign because Creature has already scaled that length to the
    // picture size.
    Creature(cr, 60, y + 28, [](cairo_t* c) { DrawFan(c, kDesign, 0.3); });
    Text(cr, fonts, "Fan power (Left mouse button)", 110, y + 48, 15);
    PowerPiece(card, 230, 34, y + 62);
    Text(cr, fonts, "Freeze power (Right mouse button/SPACE)", 110, y + 82, 15);
    Rule(cr, y + 98);

    // Keys.
    y = 522;
    const Rgba keyColour{170, 230, 170};
    Text(cr, fonts, "P = Pause", 24, y, 14, keyColour);
    Text(cr, fonts, "ESC = Main Menu", 136, y, 14, keyColour);
    Text(cr, fonts, "F4 = Toggle Full Screen", 290, y, 14, keyColour);
    Text(cr, fonts, "F1 = Help", 486, y, 14, keyColour);
    // The baseline is 544 on a card 550 high, so only 6 pixels are left for descenders.
    Text(cr, fonts, "B/F = Toggle backgrounds", 224, y + 22, 14, keyColour);
    return card.Opaque();
}

}  // namespace

// The registered size and the canvas size come from the same constants and so stay equal. The
// creatures and bar textures are drawn by shared functions, so a change to those also changes this
// card.
void RegisterHelpArt(Registry& reg) {
    reg.Add(185, Depth::Paletted8, kWidth, kHeight, [](const Fonts& fonts) { return HelpCard(fonts); });
}

}  // namespace fizzant::art
