// The bitmap font 162 / 161: a 10 by 10 grid of 36 by 36 glyphs, rounded
// yellow letters with a dark outline, each centred on its cell so that the
// pen point is the cell's centre. Rows 0 to 2 'A' to 'Z', rows 3 to 5 'a' to
// 'z', row 6 the digits, rows 7 to 9 thirty punctuation marks; (9, 2) stays
// empty for the space. The level names 268 use the same lettering.
#include <algorithm>
#include <cmath>
#include <string>

#include "assets/art/CreatureKit.h"
#include "assets/art/GamePictures.h"

namespace fizzant::art {
namespace {

constexpr int kCell = 36;
constexpr double kCapHeight = 19.0;  // ink height of the capitals, pixels
constexpr double kMaxInk = 21.0;     // widest ink before a glyph is narrowed
// The fattening and the outline put both edges of the outline on whole pixels
// (the baseline and the capitals' top lie on pixel edges too), so that the
// lettering's straight edges stay crisp.
constexpr double kBold = 1.0;        // fattening of the ink on each side, pixels
constexpr double kOutline = 4.0;     // stroke width; half of it lies outside the fattened ink
constexpr double kFineBold = 0.5;    // the same for the punctuation, whose holes must stay open
constexpr double kFineOutline = 3.0;

// The punctuation of rows 7 to 9, as UTF-8 strings (the pound sign is byte 0xA3 in the game).
constexpr const char* kPunctuation[30] = {
    ".", ",", "-", "+", "=", "*", "@", "~", "'", "\"",
    "(", ")", "[", "]", "{", "}", "\\", ":", ";", "_",
    "$", "\u00a3", "#", "/", "<", ">", "?", "%", "&", "^",
};

std::string GlyphText(int col, int row) {
    if (row <= 2) {
        const int i = row * 10 + col;
        return i < 26 ? std::string(1, static_cast<char>('A' + i)) : std::string();
    }
    if (row <= 5) {
        const int i = (row - 3) * 10 + col;
        return i < 26 ? std::string(1, static_cast<char>('a' + i)) : std::string();
    }
    if (row == 6) return std::string(1, static_cast<char>('0' + col));
    return kPunctuation[(row - 7) * 10 + col];
}

}  // namespace

// Yellow lettering with a dark outline; the gradient spans the capitals'
// band [baseline - capHeight, baseline] so all glyphs shade alike.
void FillLettering(cairo_t* cr, double baseline, double capHeight, double outline, double boldness) {
    // Comfortaa's strokes are thin for this size: a stroke in the fill colour fattens them.
    const double bold = capHeight * 0.05 * boldness;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, 0.2, 0.09, 0.0);
    cairo_set_line_width(cr, outline + 2 * bold);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - capHeight, 0, baseline);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 1.0, 0.72);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 1.0, 0.9, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.98, 0.68, 0.04);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 2 * bold);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Font size at which the capitals' ink is capHeight tall.
double LetteringSize(cairo_t* cr, const Fonts& fonts, double capHeight) {
    fonts.Use(cr, FontId::ComfortaaBold, 100);
    const TextBox h = MeasureText(cr, "H");
    return 100 * capHeight / h.height;
}

void RegisterFontArt(Registry& reg) {
    reg.AddSprite(162, 161, 10 * kCell, 10 * kCell, [](const Fonts& fonts) {
        Canvas c(10 * kCell, 10 * kCell);
        cairo_t* cr = c.Context();
        const double size = LetteringSize(cr, fonts, kCapHeight);
        // Raised to a whole pixel, so that descenders stay inside their cells.
        const double baseline = std::floor(kCell / 2.0 + kCapHeight / 2);
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 10; ++col) {
                const std::string text = GlyphText(col, row);
                if (text.empty()) continue;
                cairo_save(cr);
                fonts.Use(cr, FontId::ComfortaaBold, size);
                const TextBox box = MeasureText(cr, text);
                const double squeeze = box.width > kMaxInk ? kMaxInk / box.width : 1.0;
                // Centred on the cell, the ink's left edge on a whole pixel.
                const double left = std::round(col * kCell + (kCell - box.width * squeeze) / 2);
                const double cy = row * kCell;
                cairo_translate(cr, left, cy);
                cairo_scale(cr, squeeze, 1);
                TextPath(cr, text, -box.bearingX, baseline);
                cairo_identity_matrix(cr);
                const bool fine = row >= 7;
                const double bold = fine ? kFineBold : kBold;
                FillLettering(cr, cy + baseline, kCapHeight, fine ? kFineOutline : kOutline, bold / (kCapHeight * 0.05));
                cairo_restore(cr);
            }
        }
        return c;
    });

    // Level names: one per 60-pixel band, yellow on black.
    reg.Add(268, Depth::Paletted8, 120, 360, [](const Fonts& fonts) {
        static constexpr const char* kNames[6] = {"Easy", "Medium", "Normal", "Hard", "Insane", "Custom"};
        Canvas c(120, 360);
        cairo_t* cr = c.Context();
        const double cap = 22;
        const double size = LetteringSize(cr, fonts, cap);
        for (int i = 0; i < 6; ++i) {
            cairo_save(cr);
            fonts.Use(cr, FontId::ComfortaaBold, size);
            const TextBox box = MeasureText(cr, kNames[i]);
            const double squeeze = box.width > 108 ? 108 / box.width : 1.0;
            const double baseline = i * 60 + 30 + cap / 2;
            // Edges on whole pixels, as in the font.
            cairo_translate(cr, std::round(60 - box.width * squeeze / 2), 0);
            cairo_scale(cr, squeeze, 1);
            TextPath(cr, kNames[i], -box.bearingX, baseline);
            cairo_identity_matrix(cr);
            FillLettering(cr, baseline, cap, 4.0, kBold / (cap * 0.05));
            cairo_restore(cr);
        }
        return c.Opaque();
    });
}

}  // namespace fizzant::art
