// Friends 143 / 141 (32-pixel cells) and 142 / 144 (40-pixel cells), 4 by 6
// (rows 4 and 5 empty): crown, green fly, blue fly, ladybird. Letters 152 / 150
// and 151 / 149, 4 by 5: E, X, T, R, A as little walking creatures.
#include <cmath>
#include <tuple>

#include "assets/art/CreatureKit.h"
#include "assets/art/GamePictures.h"

namespace fizzant::art {
namespace {

// The crown bobs while a glint runs across it.
void Crown(cairo_t* cr, int frame) {
    // One offset per frame, so frame must be 0 to 3. Negative values move the crown up, and frame
    // 3 repeats frame 1 so that the loop returns to rest without a jump.
    static constexpr double kBob[4] = {0, -0.8, -1.2, -0.8};
    const double dy = kBob[frame];
    const Rgba gold{250, 196, 36};
    cairo_new_path(cr);
    cairo_move_to(cr, 7, 30 + dy);
    cairo_line_to(cr, 5, 14 + dy);
    cairo_line_to(cr, 12.5, 21 + dy);
    cairo_line_to(cr, 20, 9 + dy);
    cairo_line_to(cr, 27.5, 21 + dy);
    cairo_line_to(cr, 35, 14 + dy);
    cairo_line_to(cr, 33, 30 + dy);
    cairo_close_path(cr);
    // The band spans y 27 to 33 and is painted after the body, whose lower edge at y 30 it hides.
    FillShaded(cr, gold, 1.4);
    // The band.
    RoundedRect(cr, 6.5, 27 + dy, 27, 6, 1.5);
    FillShaded(cr, Shade(gold, 0.88), 1.3);
    // Balls on the tips and jewels on the band.
    for (const auto& [x, y] : {std::pair{5.0, 13.5}, std::pair{20.0, 8.5}, std::pair{35.0, 13.5}}) {
        EllipsePath(cr, x, y + dy, 2.2, 2.2);
        FillShaded(cr, {255, 236, 120}, 1.0);
    }
    const Rgba jewels[3] = {{220, 30, 50}, {40, 110, 240}, {30, 190, 80}};
    for (int i = 0; i < 3; ++i) {
        // Jewel centres fall at x 12, 20 and 28, symmetrical about the crown's middle at 20; each
        // glint sits 0.6 up and to the left of its jewel.
        EllipsePath(cr, 12 + i * 8, 30 + dy, 2.1, 1.8);
        FillShaded(cr, jewels[i], 0.8);
        Glint(cr, 11.4 + i * 8, 29.4 + dy, 0.9, 0.7, 0.9);
    }
    EllipsePath(cr, 20, 20.5 + dy, 2.4, 3);
    FillShaded(cr, {220, 30, 50}, 0.9);
    Glint(cr, 19.3, 19.5 + dy, 1, 1.2, 0.9);
    // The glint: a bright diagonal streak moving left to right.
    cairo_save(cr);
    // The crown's outline again, but reaching down to y 33 instead of 30 so that the streak also
    // crosses the band. The clip lasts until the matching cairo_restore, which has to come before
    // the twinkle, since the twinkle's rays stick out past the outline.
    cairo_new_path(cr);
    cairo_move_to(cr, 7, 30 + dy);
    cairo_line_to(cr, 5, 14 + dy);
    cairo_line_to(cr, 12.5, 21 + dy);
    cairo_line_to(cr, 20, 9 + dy);
    cairo_line_to(cr, 27.5, 21 + dy);
    cairo_line_to(cr, 35, 14 + dy);
    cairo_line_to(cr, 33, 33 + dy);
    cairo_line_to(cr, 7, 33 + dy);
    cairo_close_path(cr);
    cairo_clip(cr);
    // The streak's centre is at x 4, 14, 24 and 34 in frames 0 to 3. The gradient varies only with
    // x and fades to nothing 4 units either side of gx; the slant comes from the parallelogram
    // filled with it, whose top lies 8 units to the right of its foot.
    const double gx = 4 + frame * 10;
    cairo_pattern_t* g = cairo_pattern_create_linear(gx - 4, 0, gx + 4, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 0.9, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_move_to(cr, gx - 6, 36);
    cairo_line_to(cr, gx + 2, 4);
    cairo_line_to(cr, gx + 8, 4);
    cairo_line_to(cr, gx, 36);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // A twinkle at the tips in turn.
    static constexpr double kStarX[4] = {20, 35, 5, 20};
    static constexpr double kStarY[4] = {8.5, 13.5, 13.5, 8.5};
    // The star sits on the centre of a tip's ball: middle, right, left, then middle again with
    // shorter rays (2.5 instead of 4). Adding dy keeps it on the ball as the crown bobs.
    const double sx = kStarX[frame], sy = kStarY[frame] + dy, r = frame == 3 ? 2.5 : 4;
    cairo_new_path(cr);
    cairo_move_to(cr, sx - r, sy);
    cairo_line_to(cr, sx + r, sy);
    cairo_move_to(cr, sx, sy - r);
    cairo_line_to(cr, sx, sy + r);
    SetColour(cr, {255, 255, 255}, 0.9);
    cairo_set_line_width(cr, 0.9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A fly hovering: the wings beat while the body bobs.
void Fly(cairo_t* cr, Rgba body, int frame) {
    // Wing angles in radians, added to each wing's own offset; frames 1 and 3 match, so the wings
    // swing out and back through the same position.
    static constexpr double kWing[4] = {-0.9, -0.35, 0.15, -0.35};
    static constexpr double kBob[4] = {0, -0.8, -1.2, -0.4};
    const double dy = kBob[frame];
    // Moves the origin to the wing's root before turning, so that the wing swings about its joint.
    // The ellipse runs from y -14.5 to 1.5 there, which leaves the root just inside it.
    auto wing = [&](double x, double y, double angle, double alpha) {
        cairo_save(cr);
        cairo_translate(cr, x, y + dy);
        cairo_rotate(cr, angle);
        EllipsePath(cr, 0, -6.5, 4.2, 8);
        cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, alpha);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.25, 0.35, 0.5, 0.9);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, -1);
        cairo_line_to(cr, 0, -12);
        cairo_set_source_rgba(cr, 0.4, 0.5, 0.65, 0.6);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    // The far wing goes down first so that the body covers its root; the near wing is drawn last,
    // over everything. Their offsets of 0.5 and -0.2 keep them 0.7 radians apart in each frame.
    wing(23, 19, kWing[frame] + 0.5, 0.6);
    // Dangling legs.
    for (int i = 0; i < 3; ++i) {
        const double sway = (frame % 2) * 0.8;
        Limb(cr, {16 + i * 4.0, 27 + dy, 14.5 + i * 4.5 - sway, 31 + dy, 13.5 + i * 4.8 - sway, 33.5 + dy}, 0.9,
             {40, 40, 50});
    }
    // Abdomen and thorax.
    EllipsePath(cr, 25, 25 + dy, 8.5, 6, 0.25);
    FillShaded(cr, body);
    // Each stripe further back starts lower and ends higher than the one before, following the
    // abdomen as it narrows to the rear.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 24 + i * 3.2, 19.8 + dy + i * 0.8);
        cairo_curve_to(cr, 25.5 + i * 3.2, 24 + dy, 25.5 + i * 3.2, 27 + dy, 24 + i * 3.2, 30.6 + dy - i * 0.4);
        SetColour(cr, Shade(body, 0.55));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    Glint(cr, 22, 21.5 + dy, 4, 2, 0.6);
    // Head with big eyes, to the left.
    EllipsePath(cr, 13.5, 23 + dy, 6.5, 6);
    FillShaded(cr, Shade(body, 0.75));
    Eye(cr, 10.5, 21.5 + dy, 3.3, -0.5, 0.1);
    Eye(cr, 15.5, 20.5 + dy, 3.1, -0.5, 0.1);
    // A little smile.
    cairo_new_path(cr);
    // With y pointing down, the arc from 0.3 to 2.4 radians passes through the bottom of the
    // circle, so it curves as a smile.
    cairo_arc(cr, 11, 25.5 + dy, 2, 0.3, 2.4);
    SetColour(cr, {30, 20, 30});
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    wing(20, 19, kWing[frame] - 0.2, 0.7);
}

// A ladybird walking: the legs step while the shell rocks a little.
void Ladybird(cairo_t* cr, int frame) {
    // A quarter turn per frame, so four frames make one full cycle and frame 3 leads back into
    // frame 0.
    const double phase = frame * M_PI / 2;
    const double rock = std::sin(phase) * 0.04;
    // Legs below the shell.
    for (int i = 0; i < 3; ++i) {
        // The middle leg runs half a cycle behind the outer two: in frame 1 they step by +2 and it
        // by -2. Clamping the cosine at zero means a foot rises but never sinks below y 35.5; the
        // outer feet lift in frame 0, the middle one in frame 2.
        const double step = std::sin(phase + (i % 2 ? M_PI : 0)) * 2;
        const double lift = std::max(0.0, std::cos(phase + (i % 2 ? M_PI : 0))) * 1.2;
        Limb(cr, {15 + i * 6.0, 28, 13 + i * 6.5 + step, 32 - lift, 12 + i * 7.0 + step, 35.5 - lift}, 1.2,
             {30, 28, 34});
    }
    cairo_save(cr);
    cairo_translate(cr, 22, 28);
    cairo_rotate(cr, rock);
    // The shell: a red dome with black spots and a seam.
    cairo_new_path(cr);
    // From pi to 2 pi is the upper half of the circle when y points down; the curve then closes
    // the dome with a slightly bulging underside.
    cairo_arc(cr, 0, 0, 13, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 13, 2.5, -13, 2.5, -13, 0);
    cairo_close_path(cr);
    FillShaded(cr, {230, 30, 30}, 1.4);
    // A nested save, so that the clip can be dropped after the spots while the shell's shift and
    // rocking stay in force for the seam and the glint. The clip radius of 12.4 is inside the
    // shell's 13 and keeps spots off its rim.
    cairo_save(cr);
    cairo_arc(cr, 0, 0, 12.4, M_PI, 2 * M_PI);
    cairo_clip(cr);
    for (const auto& [x, y, r] : {std::tuple{-6.5, -4.5, 2.8}, std::tuple{2.5, -8.5, 2.6}, std::tuple{8.0, -3.5, 2.4},
                                  std::tuple{-1.5, -2.0, 2.0}, std::tuple{-10.5, -1.5, 1.5}}) {
        EllipsePath(cr, x, y, r, r * 0.9);
        FillFlat(cr, {24, 20, 26}, 0);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -1, -12.8);
    cairo_curve_to(cr, 0, -8, 0.5, -4, 0, 1.5);
    SetColour(cr, {60, 10, 10});
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    Glint(cr, -4, -9, 4.5, 2.3, 0.75);
    cairo_restore(cr);
    // Head to the left with antennae.
    Limb(cr, {8, 20, 5, 14, 3, 13}, 0.7, {30, 28, 34});
    Limb(cr, {10, 20, 9, 13.5, 7.5, 12}, 0.7, {30, 28, 34});
    EllipsePath(cr, 8.5, 24.5, 5.5, 5);
    FillShaded(cr, {40, 36, 44});
    Eye(cr, 6.3, 23.5, 2.3, -0.5, 0.1);
    Eye(cr, 10, 23, 2.1, -0.5, 0.1);
}

}  // namespace

// Both flies share one drawing and differ only in colour. The frame is used unchecked as an array
// index by the creatures, so callers must keep it within 0 to 3.
void DrawFriend(cairo_t* cr, int row, int frame) {
    switch (row) {
    case 0: Crown(cr, frame); break;
    case 1: Fly(cr, {70, 196, 60}, frame); break;
    case 2: Fly(cr, {56, 120, 236}, frame); break;
    case 3: Ladybird(cr, frame); break;
    default: break;  // rows 4 and 5 stay empty
    }
}

// The index must be 0 to 4, in the same order as kLetters in DrawLetterCreature; it is not
// checked.
Rgba LetterColour(int letter) {
    static constexpr Rgba kColours[5] = {
        {236, 44, 52},   // E red
        {255, 146, 24},  // X orange
        {60, 196, 64},   // T green
        {44, 132, 246},  // R blue
        {176, 72, 226},  // A purple
    };
    return kColours[letter];
}

// A letter with eyes and little feet, walking: the feet step, the letter bobs
// and leans into its stride.
void DrawLetterCreature(cairo_t* cr, const Fonts& fonts, int letter, int frame) {
    static constexpr char kLetters[] = "EXTRA";
    // The bob rises twice per cycle, as each foot passes the other, while the lean swings across
    // once.
    static constexpr double kBob[4] = {0, -1.2, 0, -1.2};
    static constexpr double kLean[4] = {-0.06, 0.0, 0.06, 0.0};
    const Rgba colour = LetterColour(letter);
    const double dy = kBob[frame];
    // Feet: the near foot forward in frame 0, the far one in frame 2.
    static constexpr double kFoot[4] = {-3.5, 0, 3.5, 0};
    static constexpr double kLift[4] = {0, 1.5, 0, 1.5};
    const Rgba shoe{240, 240, 244};
    // The feet move in opposition, and left is forward. The far foot's x goes 24, 20.5, 17, 20.5
    // while the near foot's goes 13, 16.5, 20, 16.5. Each lifts only while swinging forward, the
    // far one in frame 1 and the near one in frame 3. This foot is painted before the letter and
    // the near one after it, which gives the depth.
    Limb(cr, {22, 30 + dy, 22 - kFoot[frame], 35 - kLift[frame] * (frame == 1 ? 1 : 0)}, 1.4, Shade(colour, 0.7));
    EllipsePath(cr, 20.5 - kFoot[frame], 35.8 - kLift[frame] * (frame == 1 ? 1 : 0), 3, 1.7);
    FillShaded(cr, Shade(shoe, 0.85), 1.0);
    cairo_save(cr);
    cairo_translate(cr, 20, 19 + dy);
    cairo_rotate(cr, kLean[frame]);
    fonts.Use(cr, FontId::DejaVuSansBold, 30);
    const char text[2] = {kLetters[letter], 0};
    CentredTextPath(cr, text, 0, 0);
    // Measured while the glyph's path is still current, before the fill. Only y1, the letter's
    // top, is used: it places the eyes on the edge whichever letter is drawn.
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, OutlineOf(colour));
    // The stroke straddles the edge, and the fill painted over it hides the inner half, leaving a
    // 1.3 unit border outside the letter.
    cairo_set_line_width(cr, 2.6);
    cairo_stroke_preserve(cr);
    FillShaded(cr, colour, 0);
    // Eyes perched on the top edge, so that the letter's own shape stays whole.
    const double eyeY = y1 + 0.6;
    Eye(cr, -2.9, eyeY, 2.5, -0.5, 0.2);
    Eye(cr, 2.3, eyeY - 0.3, 2.35, -0.5, 0.2);
    cairo_restore(cr);
    Limb(cr, {18, 30 + dy, 18 + kFoot[frame], 35 - kLift[frame] * (frame == 3 ? 1 : 0)}, 1.4, colour);
    EllipsePath(cr, 16.5 + kFoot[frame], 35.8 - kLift[frame] * (frame == 3 ? 1 : 0), 3, 1.7);
    FillShaded(cr, shoe, 1.0);
}

void RegisterFriendArt(Registry& reg) {
    for (const auto& [colour, mask, size] : {std::tuple{143, 141, 32}, std::tuple{142, 144, 40}}) {
        // A structured binding cannot be captured by a lambda before C++20, so the size is copied
        // to a plain variable and captured by value.
        const int s = size;
        reg.AddSprite(colour, mask, 4 * s, 6 * s, [s](const Fonts&) {
            // Columns are frames and rows are creatures, so the callback swaps its arguments for
            // DrawFriend. Both sizes use the same drawing in kDesign units.
            return FittedCellSheet(s, s, 4, 6, kDesign, kDesign,
                                   [](cairo_t* cr, int col, int row) { DrawFriend(cr, row, col); });
        });
    }
    for (const auto& [colour, mask, size] : {std::tuple{152, 150, 32}, std::tuple{151, 149, 40}}) {
        const int s = size;
        reg.AddSprite(colour, mask, 4 * s, 5 * s, [s](const Fonts& fonts) {
            // The inner lambda holds a reference to the outer one's fonts parameter, so it must
            // not outlive that call. The five rows match the five letters.
            return FittedCellSheet(s, s, 4, 5, kDesign, kDesign, [&fonts](cairo_t* cr, int col, int row) {
                DrawLetterCreature(cr, fonts, row, col);
            });
        });
    }
}

}  // namespace fizzant::art
