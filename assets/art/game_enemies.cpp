// Enemies 134 / 135 (32-pixel cells) and 136 / 139 (40-pixel cells), 4 by 6:
// green frog, yellow frog, purple bat, red bat, brown spider, green spider;
// four frames each (a hop, a wing beat, a walk), facing left.
#include <cmath>
#include <tuple>

#include "assets/art/CreatureKit.h"
#include "assets/art/GamePictures.h"

namespace fizzant::art {
namespace {

struct FrogLook {
    Rgba skin, belly, spots;
    bool spotted;
};

// A hop: crouch, push off, in the air, landing.
void Frog(cairo_t* cr, const FrogLook& look, int frame) {
    static constexpr double kLift[4] = {0, -2.5, -5.5, -2};
    static constexpr double kTilt[4] = {-0.12, -0.32, -0.2, 0.02};
    const double dy = kLift[frame];
    const double tilt = kTilt[frame];
    // Hind leg behind the body.
    if (frame == 0 || frame == 3) {
        EllipsePath(cr, 28, 29 + dy * 0.5, 6.5, 5, -0.5);
        FillShaded(cr, look.skin);
        Limb(cr, {28, 33 + dy * 0.3, 33, 35.5, 37, 35.5}, 2.6, look.skin);
    } else {
        const double reach = frame == 2 ? 1.0 : 0.6;
        Limb(cr, {27, 28 + dy, 31 + 3 * reach, 30 + dy * 0.4, 34 + 3 * reach, 34 + dy * 0.1, 37.5, 36}, 3.2, look.skin);
    }
    // Far front leg.
    Limb(cr, {15, 28 + dy, 13 - (frame == 2 ? 3.0 : 0.0), 33 + dy * 0.4, 10 - (frame == 2 ? 3.0 : 0.0), 35 + dy * 0.2},
         2.4, Shade(look.skin, 0.8));
    // Body with the head to the left.
    cairo_save(cr);
    cairo_translate(cr, 21, 25 + dy);
    cairo_rotate(cr, tilt);
    EllipsePath(cr, 0, 0, 13, 8.5);
    FillShaded(cr, look.skin);
    EllipsePath(cr, -1, 4, 9, 4);
    FillFlat(cr, look.belly, 0);
    if (look.spotted) {
        EllipsePath(cr, 5, -4, 2.2, 1.6);
        FillFlat(cr, look.spots, 0);
        EllipsePath(cr, 9, -0.5, 1.6, 1.3);
        FillFlat(cr, look.spots, 0);
        EllipsePath(cr, 1, -5.5, 1.4, 1.1);
        FillFlat(cr, look.spots, 0);
    }
    // Eye bulbs on top of the head.
    EllipsePath(cr, -8, -7.5, 4.4, 4.2);
    FillShaded(cr, look.skin);
    EllipsePath(cr, -2.5, -8.5, 3.8, 3.6);
    FillShaded(cr, look.skin);
    Eye(cr, -8.2, -7.8, 3.1, -0.5, 0.0);
    Eye(cr, -2.8, -8.8, 2.6, -0.5, 0.0);
    // A wide grin.
    cairo_new_path(cr);
    cairo_move_to(cr, -12.5, 0.5);
    cairo_curve_to(cr, -10, 3, -6, 3, -3.5, 1.5);
    SetColour(cr, OutlineOf(look.skin));
    cairo_set_line_width(cr, 1.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    EllipsePath(cr, -12.2, -2.8, 0.7, 0.5);
    FillFlat(cr, OutlineOf(look.skin), 0);
    cairo_restore(cr);
    // Near front leg.
    Limb(cr,
         {18, 29 + dy, 16 - (frame == 2 ? 3.0 : 0.0), 34 + dy * 0.4, 12.5 - (frame == 2 ? 3.0 : 0.0), 36 + dy * 0.2},
         2.6, look.skin);
}

struct BatLook {
    Rgba fur, wing, eye;
};

// A wing beat: up, half down, down, half up.
void Bat(cairo_t* cr, const BatLook& look, int frame) {
    static constexpr double kTip[4] = {5, 15, 30, 19};
    static constexpr double kBob[4] = {1.5, 0, -1.5, -0.5};
    const double tip = kTip[frame];
    const double bob = kBob[frame];
    auto wing = [&](double side) {
        // side -1 left wing, +1 right wing; the body is at x 20.
        const double sx = 20 + side * 4.5, sy = 20 + bob;
        const double tx = 20 + side * 18.5, ty = tip + bob * 0.5;
        const double span = ty - sy;
        cairo_new_path(cr);
        cairo_move_to(cr, sx, sy - 1.5);
        cairo_curve_to(cr, sx + side * 5, sy - 3 + span * 0.3, tx - side * 6, ty - 3, tx, ty);
        // Scalloped trailing edge between the finger tips.
        const double f1x = 20 + side * 13, f1y = sy + 7 + span * 0.45;
        const double f2x = 20 + side * 8, f2y = sy + 8 + span * 0.15;
        cairo_curve_to(cr, tx - side * 1.5, ty + 4, f1x + side * 2, f1y - 1, f1x, f1y);
        cairo_curve_to(cr, f1x - side * 1.5, f1y - 3.5, f2x + side * 1.5, f2y - 2, f2x, f2y);
        cairo_curve_to(cr, f2x - side * 1, f2y - 3, sx + side * 0.5, sy + 6, sx - side * 0.5, sy + 5);
        cairo_close_path(cr);
        FillShaded(cr, look.wing, 1.2);
        // Finger bones.
        cairo_new_path(cr);
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, f1x, f1y - 2.5);
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, f2x, f2y - 2.5);
        SetColour(cr, Shade(look.wing, 0.6));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    };
    wing(1);
    wing(-1);
    // Body and head, turned a little to the left.
    EllipsePath(cr, 20, 25 + bob, 5.2, 7);
    FillShaded(cr, look.fur);
    // Ears.
    cairo_new_path(cr);
    cairo_move_to(cr, 13.5, 17 + bob);
    cairo_line_to(cr, 13, 8.5 + bob);
    cairo_line_to(cr, 17.5, 13.5 + bob);
    cairo_close_path(cr);
    FillShaded(cr, look.fur, 1.1);
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 13.5 + bob);
    cairo_line_to(cr, 23.5, 8 + bob);
    cairo_line_to(cr, 24.5, 16 + bob);
    cairo_close_path(cr);
    FillShaded(cr, look.fur, 1.1);
    EllipsePath(cr, 18.5, 17.5 + bob, 6.2, 5.6);
    FillShaded(cr, look.fur);
    Eye(cr, 16, 17 + bob, 2.2, -0.5, 0.2);
    Eye(cr, 20.5, 17 + bob, 2.2, -0.5, 0.2);
    // Fangs.
    cairo_new_path(cr);
    cairo_move_to(cr, 16.2, 20.8 + bob);
    cairo_line_to(cr, 16.9, 23 + bob);
    cairo_line_to(cr, 17.6, 20.8 + bob);
    cairo_move_to(cr, 18.8, 20.8 + bob);
    cairo_line_to(cr, 19.5, 23 + bob);
    cairo_line_to(cr, 20.2, 20.8 + bob);
    SetColour(cr, {255, 255, 255});
    cairo_fill(cr);
    // Little feet.
    Limb(cr, {18, 31 + bob, 17.5, 33.5 + bob}, 1.2, look.fur);
    Limb(cr, {22, 31 + bob, 22.5, 33.5 + bob}, 1.2, look.fur);
}

struct SpiderLook {
    Rgba body, mark;
};

// A thin jointed leg with a dark border (thinner than Limb's).
void Leg(cairo_t* cr, std::initializer_list<double> xy, double width, Rgba colour) { Limb(cr, xy, width, colour, 1.5); }

// A walk: the legs step in two alternating groups. Eight thin legs arch high
// round a round body, so that the outline says "spider" at 32 pixels.
void Spider(cairo_t* cr, const SpiderLook& look, int frame) {
    const double phase = frame * M_PI / 2;
    const double bob = std::sin(phase * 2) * 0.6;
    // Hips on the front body; knees high above it; feet spread from front to back.
    static constexpr double kHipX[4] = {12.5, 14.5, 17, 19};
    static constexpr double kKneeX[4] = {5, 10, 25.5, 33};
    static constexpr double kKneeY[4] = {15.5, 11.5, 10.5, 12.5};
    static constexpr double kFootX[4] = {3, 7.5, 31, 36};
    auto legs = [&](bool near, int from, int to) {
        for (int i = from; i < to; ++i) {
            const double legPhase = phase + (i % 2 ? M_PI : 0) + (near ? 0 : M_PI);
            const double step = std::sin(legPhase) * 1.6;
            const double lift = std::max(0.0, std::cos(legPhase)) * 2.2;
            const double shift = near ? 0 : 1.2;
            Leg(cr,
                {kHipX[i] + shift, 25 + bob, kKneeX[i] + step * 0.5 + shift, kKneeY[i] + bob - lift - (near ? 0 : 1.5),
                 kFootX[i] + step + shift, 36 - lift * 0.9},
                1.5, near ? Shade(look.body, 0.85) : Shade(look.body, 0.6));
        }
    };
    // The far legs, then the near back legs, which pass behind the abdomen.
    legs(false, 0, 4);
    legs(true, 2, 4);
    // Abdomen behind, with its markings.
    EllipsePath(cr, 27, 22 + bob, 9, 8);
    FillShaded(cr, look.body);
    cairo_new_path(cr);
    cairo_move_to(cr, 23.5, 16.5 + bob);
    cairo_curve_to(cr, 26.5, 19 + bob, 29.5, 19 + bob, 32.5, 16.8 + bob);
    cairo_move_to(cr, 22, 21.5 + bob);
    cairo_curve_to(cr, 26, 24.5 + bob, 30.5, 24.5 + bob, 34.5, 21.5 + bob);
    SetColour(cr, look.mark);
    cairo_set_line_width(cr, 1.7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    Glint(cr, 24.5, 17 + bob, 3.5, 2, 0.5);
    legs(true, 0, 2);
    // The head in front: two big eyes apart, two small ones above, fangs below.
    EllipsePath(cr, 13.5, 25 + bob, 7.2, 6.4);
    FillShaded(cr, look.body);
    Eye(cr, 10, 25 + bob, 2.1, -0.5, 0.15);
    Eye(cr, 16, 24.6 + bob, 2.0, -0.5, 0.15);
    EllipsePath(cr, 11.3, 20.6 + bob, 0.9, 0.9);
    FillFlat(cr, {20, 10, 10}, 0);
    EllipsePath(cr, 14.4, 20.3 + bob, 0.9, 0.9);
    FillFlat(cr, {20, 10, 10}, 0);
    for (const double fx : {10.0, 14.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, fx - 1.2, 29.6 + bob);
        cairo_curve_to(cr, fx - 1.2, 31.5 + bob, fx - 0.2, 32.5 + bob, fx + 0.6, 32.8 + bob);
        cairo_line_to(cr, fx + 1.0, 29.8 + bob);
        cairo_close_path(cr);
        FillFlat(cr, {240, 238, 230}, 0.8);
    }
}

}  // namespace

void DrawEnemy(cairo_t* cr, int row, int frame) {
    switch (row) {
    case 0: Frog(cr, {{84, 190, 58}, {206, 238, 140}, {40, 120, 30}, false}, frame); break;
    case 1: Frog(cr, {{246, 206, 34}, {255, 246, 176}, {214, 104, 20}, true}, frame); break;
    case 2: Bat(cr, {{136, 78, 188}, {110, 56, 160}, {255, 255, 255}}, frame); break;
    case 3: Bat(cr, {{214, 46, 40}, {168, 28, 30}, {255, 255, 255}}, frame); break;
    case 4: Spider(cr, {{136, 84, 44}, {214, 170, 96}}, frame); break;
    default: Spider(cr, {{72, 168, 52}, {196, 240, 96}}, frame); break;
    }
}

void RegisterEnemyArt(Registry& reg) {
    for (const auto& [colour, mask, size] : {std::tuple{134, 135, 32}, std::tuple{136, 139, 40}}) {
        const int s = size;
        reg.AddSprite(colour, mask, 4 * s, 6 * s, [s](const Fonts&) {
            return FittedCellSheet(s, s, 4, 6, kDesign, kDesign,
                                   [](cairo_t* cr, int col, int row) { DrawEnemy(cr, row, col); });
        });
    }
}

}  // namespace fizzant::art
