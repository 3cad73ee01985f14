// The bitmap font 162 / 161: a 10 by 10 grid of 36 by 36 glyphs, rounded
// yellow letters with a dark outline, each centred on its cell so that the
// pen point is the cell's centre. Set at a fixed advance of 20 pixels, the
// letters are drawn as a fixed-width face: stretched or narrowed towards one
// width, with slabs on the narrowest. Rows 0 to 2 'A' to 'Z', rows 3 to 5 'a' to
// 'z', row 6 the digits, rows 7 to 9 thirty punctuation marks; (9, 2) stays
// empty for the space. The level names 268 use the same lettering.
#include <algorithm>
#include <cmath>
#include <string>
#include <functional>
#include <vector>

#include "assets/art/CreatureKit.h"
#include "assets/art/GamePictures.h"

namespace fizzant::art {
namespace {

constexpr int kCell = 36;
constexpr double kCapHeight = 19.0;   // ink height of the capitals, pixels
constexpr double kMaxInk = 16.5;      // widest ink before a letter is narrowed
constexpr double kTargetInk = 14.0;   // the width narrower letters are stretched towards
constexpr double kMostStretch = 1.4;  // how far a letter may be stretched
// The fattening and the outline put both edges of the outline on whole pixels
// (the baseline and the capitals' top lie on pixel edges too), so that the
// lettering's straight edges stay crisp.
constexpr double kBold = 1.0;      // fattening of the ink on each side, pixels
constexpr double kOutline = 4.0;   // stroke width; half of it lies outside the fattened ink
constexpr double kFineBold = 0.5;  // the same for the punctuation, whose holes must stay open
constexpr double kFineOutline = 3.0;

// The punctuation of rows 7 to 9, as UTF-8 strings (the pound sign is byte 0xA3 in the game).
constexpr const char* kPunctuation[30] = {
    ".", ",",  "-", "+", "=", "*", "@",      "~", "'", "\"", "(", ")", "[", "]", "{",
    "}", "\\", ":", ";", "_", "$", "\u00a3", "#", "/", "<",  ">", "?", "%", "&", "^",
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

// The heights the glyphs are built on, in pixels from the cell's top.
struct FaceMetrics {
    double baseline;  // the capitals' top lies kCapHeight above it
    double xTop;      // the top of the small letters
    double ascTop;    // the top of the tall small letters (l, b, d ...)
    double stem;      // the width of a straight stroke
};

FaceMetrics MeasureFace(cairo_t* cr) {
    FaceMetrics m{};
    // Raised to a whole pixel, so that descenders stay inside their cells.
    m.baseline = std::floor(kCell / 2.0 + kCapHeight / 2);
    const TextBox x = MeasureText(cr, "x");
    const TextBox l = MeasureText(cr, "l");
    m.xTop = m.baseline + x.bearingY;
    m.ascTop = m.baseline + l.bearingY;
    m.stem = MeasureText(cr, "I").width;
    return m;
}

// A straight stroke added to a glyph, in the cell's pixels.
struct Bar {
    double x0, y0, x1, y1;
    double width = 0;  // 0: the stem's width
};

// Yellow lettering for a glyph path and its added bars, as FillLettering draws
// a path: the whole dark outline first, then the whole fill, so that a bar
// joins its glyph without a seam.
void FillGlyph(cairo_t* cr, const std::function<void()>& glyph, const std::vector<Bar>& bars, double stem,
               double baseline, double outline, double bold) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const auto strokeBars = [&](double extra) {
        for (const Bar& b : bars) {
            cairo_new_path(cr);
            cairo_move_to(cr, b.x0, b.y0);
            cairo_line_to(cr, b.x1, b.y1);
            cairo_set_line_width(cr, (b.width > 0 ? b.width : stem) + extra);
            cairo_stroke(cr);
        }
    };
    cairo_set_source_rgb(cr, 0.2, 0.09, 0.0);
    cairo_new_path(cr);
    glyph();
    cairo_set_line_width(cr, outline + 2 * bold);
    cairo_stroke(cr);
    strokeBars(outline + 2 * bold);

    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - kCapHeight, 0, baseline);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 1.0, 0.72);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 1.0, 0.9, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.98, 0.68, 0.04);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    glyph();
    cairo_set_line_width(cr, 2 * bold);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    strokeBars(2 * bold);
    cairo_pattern_destroy(g);
}

// The bars that widen the narrowest letters to the others' width, as a
// fixed-width face does: slabs on I, i, l, j and the foot of 1. stemX is the
// middle of the letter's stem, top the top of its stem.
std::vector<Bar> Slabs(const std::string& text, double stemX, double top, double baseline, double stem) {
    const double half = stem / 2;
    const double base = baseline - half;  // a bar's middle, its lower edge on the baseline
    const double capTop = baseline - kCapHeight + half;
    const double w = 4.6;  // how far a slab reaches from the stem's middle
    if (text == "I") return {{stemX - w, capTop, stemX + w, capTop}, {stemX - w, base, stemX + w, base}};
    if (text == "l") return {{stemX - w + 0.6, top + half, stemX, top + half}, {stemX - w, base, stemX + w, base}};
    // The dot of i and j drawn apart from the stem, which the face draws too close to keep open.
    const Bar dot{stemX, top - 5.2, stemX, top - 5.19, stem * 1.2};
    if (text == "i") return {{stemX - w + 0.6, top + half, stemX, top + half}, {stemX - w, base, stemX + w, base}, dot};
    if (text == "j") return {{stemX - w - 3.0, top + half, stemX, top + half}, dot};
    if (text == "1") return {{stemX - w, base, stemX + w, base}};
    return {};
}

// One glyph in the cell at (x, y): the letters and digits stretched or
// narrowed towards one width, so that words set at the font's fixed advance
// read as words; the punctuation as drawn, finer, with the double quote built
// as two marks.
void DrawGlyph(cairo_t* cr, const std::string& text, double x, double y, bool fine, const FaceMetrics& m) {
    const double bold = fine ? kFineBold : kBold;
    const double outline = fine ? kFineOutline : kOutline;
    const double cx = x + kCell / 2.0;
    if (text == "\"") {
        // Two short marks leaning in; the face's own quote fills up into one blob here.
        const double top = y + m.baseline - kCapHeight;
        const std::vector<Bar> marks = {{cx - 4.2, top + 1.2, cx - 3.8, top + 6.0},
                                        {cx + 4.2, top + 1.2, cx + 3.8, top + 6.0}};
        FillGlyph(
            cr, [] {}, marks, 2.4, y + m.baseline, outline, bold);
        return;
    }
    // i and j are set dotless; their dots come with the slabs.
    const std::string ink = text == "i" ? "\u0131" : text == "j" ? "\u0237" : text;
    const TextBox box = MeasureText(cr, ink);
    const bool slabbed = !Slabs(text, 0, 0, 0, m.stem).empty();
    double scale = 1.0;
    if (!fine && !slabbed) {
        if (box.width > kMaxInk) {
            scale = kMaxInk / box.width;
        } else if (box.width < kTargetInk) {
            scale = std::min(kTargetInk / box.width, kMostStretch);
        }
    }
    double left = 0;
    std::vector<Bar> bars;
    if (!slabbed) {
        // Centred on the cell, the ink's left edge on a whole pixel.
        left = std::round(x + (kCell - box.width * scale) / 2);
    } else {
        // The stem on the cell's middle (the right-hand stem of j and 1), then the slabs.
        const bool stemRight = text == "j" || text == "1";
        const double stemOffset = stemRight ? box.width - m.stem / 2 : box.width / 2;
        const double shift = text == "j" ? 3.0 : text == "1" ? 1.0 : 0.0;  // their hooks lean left
        left = std::round(cx + shift - stemOffset);
        const double stemX = left + stemOffset;
        bars = Slabs(text, stemX, y + (text == "l" ? m.ascTop : m.xTop), y + m.baseline, m.stem);
    }
    const auto glyph = [&] {
        cairo_translate(cr, left, y);
        cairo_scale(cr, scale, 1);
        TextPath(cr, ink, -box.bearingX, m.baseline);
        cairo_identity_matrix(cr);
    };
    FillGlyph(cr, glyph, bars, m.stem, y + m.baseline, outline, bold);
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
        fonts.Use(cr, FontId::ComfortaaBold, size);
        const FaceMetrics face = MeasureFace(cr);
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 10; ++col) {
                const std::string text = GlyphText(col, row);
                if (text.empty()) continue;
                cairo_save(cr);
                fonts.Use(cr, FontId::ComfortaaBold, size);
                DrawGlyph(cr, text, col * kCell, row * kCell, row >= 7, face);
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
