// Creatures 243 / 239 (32-pixel cells) and 240 / 241 (40-pixel cells), 4 by 10:
// orange cat, white cat, egg, brown ape, red ape, green crocodile, brown
// crocodile, green cobra, yellow cobra, butterfly; four frames each, facing left.
#include <cmath>
#include <tuple>

#include "assets/art/CreatureKit.h"
#include "assets/art/GamePictures.h"

namespace fizzant::art {
namespace {

// Horizontal swing of a limb over the four-frame cycle. With offset 0, frames 0 to 3 give 0, 1, 0,
// -1; with offset M_PI the signs flip, which puts a limb half a cycle behind. Callers subtract the
// result from x, so +1 moves a foot to the left, the way the animals face.
double Step(int frame, double offset) { return std::sin(frame * M_PI / 2 + offset); }
// How far a foot is raised, cut off at 0 so that it never sinks below its ground position. With
// offset 0 only frame 0 gives 1, and with M_PI only frame 2; the other frames are 0 apart from
// rounding. Paired with Step at the same offset, the foot is in the air at mid-swing, lands in
// front and then slides back along the ground.
double Lift(int frame, double offset) { return std::max(0.0, std::cos(frame * M_PI / 2 + offset)); }

// Strokes the current path with round caps and joins. cairo_stroke also clears the path, so a
// caller that wants a second pass over the same line has to build it again. Colour, width, cap and
// join stay set on the context afterwards.
void Stroke(cairo_t* cr, Rgba colour, double width) {
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The stripes colour is read only when striped is set, so an unstriped cat may hold any value
// there.
struct CatLook {
    Rgba fur, stripes, ear;
    bool striped;
};

// A trot: diagonal legs move together, the tail sways.
void Cat(cairo_t* cr, const CatLook& look, int frame) {
    // Y grows downwards, so the negative factor raises the body: by 0.8 in frame 0 and by
    // practically nothing in the others. Feet are placed without bob, so they keep to the ground
    // while the body moves.
    const double bob = Lift(frame, 0) * -0.8;
    const Rgba far = Shade(look.fur, 0.75);
    // Tail, curling up behind.
    const double sway = Step(frame, 0) * 1.8;
    cairo_new_path(cr);
    // The tail is stroked twice along one curve, 5.0 wide in the outline colour and then 2.6 wide
    // in fur, which leaves a rim of 1.2 on each side. Both copies of the curve must stay identical
    // or the rim becomes uneven. Sway moves only the upper part, while the root follows the body.
    cairo_move_to(cr, 29, 22 + bob);
    cairo_curve_to(cr, 35, 21, 36 + sway, 14, 34 + sway, 8.5);
    Stroke(cr, OutlineOf(look.fur), 5.0);
    cairo_move_to(cr, 29, 22 + bob);
    cairo_curve_to(cr, 35, 21, 36 + sway, 14, 34 + sway, 8.5);
    Stroke(cr, look.fur, 2.6);
    // Far legs.
    Limb(cr, {13, 25 + bob, 12 - Step(frame, M_PI) * 3, 35 - Lift(frame, M_PI) * 1.5}, 2.4, far);
    // The far hind leg shares offset 0 with the near front leg, and the other two legs share M_PI;
    // this is what makes the diagonal pairs. In frame 1 the near front foot is at 14 - 3 = 11
    // while the far front foot is at 12 + 3 = 15. Far legs come before the body so that it covers
    // their tops.
    Limb(cr, {27, 25 + bob, 28 - Step(frame, 0) * 3, 35 - Lift(frame, 0) * 1.5}, 2.4, far);
    // Body.
    EllipsePath(cr, 21, 24 + bob, 10.5, 6.2);
    FillShaded(cr, look.fur);
    if (look.striped) {
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, 19 + i * 3.5, 18.3 + bob);
            cairo_curve_to(cr, 20 + i * 3.5, 20.5 + bob, 20 + i * 3.5, 22 + bob, 19.2 + i * 3.5, 23.5 + bob);
            Stroke(cr, look.stripes, 1.4);
        }
    }
    // Near legs.
    Limb(cr, {15, 26 + bob, 14 - Step(frame, 0) * 3, 35.5 - Lift(frame, 0) * 1.5}, 2.6, look.fur);
    Limb(cr, {28, 26 + bob, 29 - Step(frame, M_PI) * 3, 35.5 - Lift(frame, M_PI) * 1.5}, 2.6, look.fur);
    // Head with ears, eyes, nose and whiskers.
    const double hy = 16.5 + bob;
    // The ears go down before the head ellipse, which then hides their bases. The test on ex tells
    // left from right and sets the lean: the left tip is at 5.5 - 0.5 - 1 = 4, the right one at 12
    // - 0.5 + 0.5 = 12. The inner ear uses smaller shifts to stay inside the outer triangle.
    for (const double ex : {5.5, 12.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, ex - 3, hy - 3);
        cairo_line_to(cr, ex - 0.5 - (ex < 8 ? 1 : -0.5), hy - 10);
        cairo_line_to(cr, ex + 3, hy - 4);
        cairo_close_path(cr);
        FillShaded(cr, look.fur, 1.2);
        cairo_new_path(cr);
        cairo_move_to(cr, ex - 1.5, hy - 4);
        cairo_line_to(cr, ex - 0.5 - (ex < 8 ? 0.8 : -0.4), hy - 8);
        cairo_line_to(cr, ex + 1.5, hy - 4.5);
        cairo_close_path(cr);
        FillFlat(cr, look.ear, 0);
    }
    EllipsePath(cr, 9, hy, 7, 6.2);
    FillShaded(cr, look.fur);
    if (look.striped) {
        cairo_new_path(cr);
        cairo_move_to(cr, 8.5, hy - 6);
        cairo_line_to(cr, 8.8, hy - 3.5);
        cairo_move_to(cr, 11, hy - 5.6);
        cairo_line_to(cr, 10.8, hy - 3.5);
        Stroke(cr, look.stripes, 1.1);
    }
    EllipsePath(cr, 6, hy + 2.6, 3.3, 2.4);
    FillFlat(cr, Shade(look.fur, 1.45), 0);
    Eye(cr, 6, hy - 1, 2.4, -0.5, 0.1);
    Eye(cr, 10.8, hy - 1.3, 2.3, -0.5, 0.1);
    EllipsePath(cr, 3.5, hy + 1.6, 1.1, 0.8);
    FillFlat(cr, {240, 110, 140}, 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, hy + 3);
    cairo_line_to(cr, -1, hy + 2);
    cairo_move_to(cr, 4, hy + 3.5);
    cairo_line_to(cr, -0.5, hy + 4.8);
    Stroke(cr, {60, 50, 50}, 0.5);
}

// The egg rocks on its bottom and shows a crack now and then.
void Egg(cairo_t* cr, int frame) {
    // Tilt in radians, indexed directly by frame, so frame must be 0 to 3.
    static constexpr double kRock[4] = {-0.16, 0, 0.16, 0};
    cairo_save(cr);
    // The origin moves to the bottom of the egg before the rotation, which makes the bottom the
    // pivot. The egg is then drawn upwards into negative y, and its top at -24 shifts about 3.8
    // units left in frame 0 and right in frame 2.
    cairo_translate(cr, 20, 35);
    cairo_rotate(cr, kRock[frame]);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -24);
    cairo_curve_to(cr, 7, -24, 10.5, -12, 10.5, -7.5);
    cairo_curve_to(cr, 10.5, -2, 6, 0, 0, 0);
    cairo_curve_to(cr, -6, 0, -10.5, -2, -10.5, -7.5);
    cairo_curve_to(cr, -10.5, -12, -7, -24, 0, -24);
    cairo_close_path(cr);
    FillShaded(cr, {246, 238, 214}, 1.4);
    // Each speckle is x, y and radius in the egg's own rotated coordinates, so the speckles rock
    // with the shell. All values need a decimal point: an int would give that tuple another type,
    // and the braced list could no longer be deduced.
    for (const auto& [x, y, r] :
         {std::tuple{-4.0, -15.0, 1.2}, std::tuple{3.5, -18.0, 0.9}, std::tuple{5.5, -9.0, 1.3},
          std::tuple{-6.0, -6.0, 1.0}, std::tuple{1.0, -5.0, 0.8}, std::tuple{-1.5, -11.0, 0.7}}) {
        EllipsePath(cr, x, y, r, r * 0.8);
        FillFlat(cr, {196, 150, 96}, 0);
    }
    Glint(cr, -4, -17, 3, 4.5, 0.8);
    // The crack appears in the two upright frames, where kRock is 0. Its last segment ends at x
    // 3.5 in frame 1 and at 5 in frame 3, so it looks longer the second time.
    if (frame == 1 || frame == 3) {
        cairo_new_path(cr);
        cairo_move_to(cr, -6.5, -13.5);
        cairo_line_to(cr, -3.5, -11.5);
        cairo_line_to(cr, -1.5, -14);
        cairo_line_to(cr, 1.5, -11);
        cairo_line_to(cr, frame == 3 ? 5 : 3.5, -13);
        Stroke(cr, {110, 80, 60}, 0.9);
    }
    cairo_restore(cr);
}

struct ApeLook {
    Rgba fur, face;
};

// A knuckle walk: arm and opposite leg swing together.
void Ape(cairo_t* cr, const ApeLook& look, int frame) {
    const double bob = Lift(frame, 0) * -1.0;
    const Rgba far = Shade(look.fur, 0.72);
    Limb(cr, {14, 19 + bob, 10 - Step(frame, M_PI) * 3.5, 27, 10.5 - Step(frame, M_PI) * 4, 35 - Lift(frame, M_PI)},
         3.4, far);
    // The far leg uses offset 0 and the far arm M_PI; the near limbs have these swapped. In frame
    // 1 the near hand is therefore forward at 13 - 4 = 9 and the near foot back at 31 + 3 = 34.
    // The middle point of each limb swings too, so that the joint follows the hand or foot.
    Limb(cr, {28, 25 + bob, 31 - Step(frame, 0) * 3, 30, 30 - Step(frame, 0) * 3, 35.5 - Lift(frame, 0)}, 3.4, far);
    // Torso leaning forward.
    EllipsePath(cr, 22, 22 + bob, 10.5, 8.5, -0.25);
    FillShaded(cr, look.fur);
    EllipsePath(cr, 20, 25 + bob, 5.5, 4.5, -0.25);
    FillFlat(cr, Shade(look.fur, 1.25), 0);
    // Head: a big fur dome with a small ear at the back and a pale face mask
    // (two lobes round the eyes over a broad muzzle); bead eyes, dark on the
    // pale face, read at 32 pixels where whites would turn grey.
    const double hy = 13.5 + bob;
    // The ear has to come before the head dome, which reaches to about x 19 and covers its front.
    // Only the rear rim, out to 18 + 2.4 = 20.4, stays visible.
    EllipsePath(cr, 18, hy + 0.8, 2.4, 2.7);
    FillShaded(cr, look.fur, 1.1);
    EllipsePath(cr, 18.1, hy + 0.9, 1.2, 1.5);
    FillFlat(cr, Shade(look.face, 0.8), 0);
    cairo_new_path(cr);
    cairo_move_to(cr, 3.2, hy + 1);
    cairo_curve_to(cr, 2.6, hy - 7, 7.5, hy - 9.8, 12, hy - 9.4);
    cairo_curve_to(cr, 17, hy - 9, 19.5, hy - 4.5, 19, hy + 1.5);
    cairo_curve_to(cr, 18.5, hy + 6.5, 14.5, hy + 8.5, 10, hy + 8.5);
    cairo_curve_to(cr, 5.5, hy + 8.5, 3.6, hy + 5.5, 3.2, hy + 1);
    cairo_close_path(cr);
    FillShaded(cr, look.fur);
    EllipsePath(cr, 6.9, hy - 0.6, 3.5, 3.3);
    EllipsePath(cr, 11.8, hy - 0.8, 3.4, 3.2);
    EllipsePath(cr, 8.4, hy + 4.3, 6.0, 3.8);
    // The outline is stroked before the fill, and cairo_stroke_preserve keeps the path so that
    // FillShaded can use it. The fill then hides the inner half of the 1.4 line, leaving about 0.7
    // outside the face.
    SetColour(cr, OutlineOf(look.face));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke_preserve(cr);
    FillShaded(cr, look.face, 0);
    for (const auto& [ex, ey] : {std::pair{6.4, hy - 0.4}, std::pair{11.2, hy - 0.6}}) {
        EllipsePath(cr, ex, ey, 1.35, 1.7);
        FillFlat(cr, {24, 14, 10}, 0);
        EllipsePath(cr, ex - 0.45, ey - 0.6, 0.55, 0.55);
        FillFlat(cr, {255, 255, 255}, 0);
    }
    // The brow ridge: a dark crease over each eye.
    cairo_new_path(cr);
    // Both brows are one continuous path that meets at x 9, between the eyes. It is drawn after
    // the eyes so that the crease lies over them.
    cairo_move_to(cr, 3.9, hy - 2.6);
    cairo_curve_to(cr, 5.5, hy - 4.2, 7.5, hy - 4.2, 9, hy - 3);
    cairo_curve_to(cr, 10.5, hy - 4.4, 13, hy - 4.4, 14.6, hy - 2.8);
    Stroke(cr, OutlineOf(look.fur), 1.3);
    // Nostrils and mouth on the muzzle.
    EllipsePath(cr, 4.6, hy + 3.4, 0.9, 0.65, 0.3);
    FillFlat(cr, OutlineOf(look.face), 0);
    EllipsePath(cr, 7.3, hy + 3.5, 0.9, 0.65, -0.3);
    FillFlat(cr, OutlineOf(look.face), 0);
    cairo_new_path(cr);
    cairo_move_to(cr, 3.4, hy + 5.7);
    cairo_curve_to(cr, 5.5, hy + 6.9, 9, hy + 7.0, 11.8, hy + 5.9);
    Stroke(cr, OutlineOf(look.face), 0.9);
    // Near arm and leg.
    Limb(cr, {16, 20 + bob, 12.5 - Step(frame, 0) * 3.5, 27, 13 - Step(frame, 0) * 4, 35.5 - Lift(frame, 0)}, 3.6,
         look.fur);
    Limb(cr, {29, 26 + bob, 32 - Step(frame, M_PI) * 3, 30.5, 31 - Step(frame, M_PI) * 3, 36 - Lift(frame, M_PI)}, 3.6,
         look.fur);
}

struct CrocLook {
    Rgba skin, belly;
};

// A waddle with the jaws snapping open and shut.
void Crocodile(cairo_t* cr, const CrocLook& look, int frame) {
    // A long, low animal: drawn taller than it is, so that the head and the
    // teeth read at 32 pixels.
    cairo_save(cr);
    // These three calls stretch y by 1.22 about the line y = 36, which stays where it is, so the
    // feet remain near the ground while the back rises. A point at y 20 lands at 36 - 16 * 1.22 =
    // 16.5. All coordinates up to the final restore are given before this stretch.
    cairo_translate(cr, 0, 36);
    cairo_scale(cr, 1.0, 1.22);
    cairo_translate(cr, 0, -36);
    static constexpr double kJaw[4] = {0.0, 0.18, 0.36, 0.18};
    const double jaw = kJaw[frame];
    const Rgba far = Shade(look.skin, 0.72);
    // Far legs.
    Limb(cr, {13, 29, 11 - Step(frame, M_PI) * 3, 35 - Lift(frame, M_PI) * 1.6}, 2.6, far);
    Limb(cr, {27, 29, 29 - Step(frame, 0) * 3, 35 - Lift(frame, 0) * 1.6}, 2.6, far);
    // Tail sweeping to the right.
    const double sway = Step(frame, 0) * 2.0;
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 23.5);
    // Here sway is added to y, so the tail tip moves up and down by 2 units, while both ends at x
    // 28 stay fixed where the body will cover them.
    cairo_curve_to(cr, 33, 24, 36, 27 + sway, 39.5, 30 + sway);
    cairo_curve_to(cr, 36, 31.5 + sway, 32, 31.5, 28, 31);
    cairo_close_path(cr);
    FillShaded(cr, look.skin, 1.2);
    // Lower jaw, hinged at the back of the head.
    cairo_save(cr);
    cairo_translate(cr, 12, 27);
    cairo_rotate(cr, -jaw * -1);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -1);
    cairo_line_to(cr, -11, 0);
    cairo_curve_to(cr, -12, 0.5, -12, 2.5, -10.5, 2.5);
    cairo_line_to(cr, 1, 2.5);
    cairo_close_path(cr);
    FillShaded(cr, look.belly, 1.2);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, -9.5 + i * 2.4, -0.4);
        cairo_line_to(cr, -8.8 + i * 2.4, -2.0);
        cairo_line_to(cr, -8.1 + i * 2.4, -0.4);
        cairo_close_path(cr);
        FillFlat(cr, {255, 255, 255}, 0);
    }
    cairo_restore(cr);
    // Body.
    EllipsePath(cr, 20.5, 26.5, 10.5, 5.6);
    FillShaded(cr, look.skin);
    EllipsePath(cr, 20, 29.5, 8, 2.2);
    FillFlat(cr, look.belly, 0);
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 14 + i * 3.4, 21.6);
        cairo_line_to(cr, 15.6 + i * 3.4, 19.6);
        cairo_line_to(cr, 17.2 + i * 3.4, 21.6);
        cairo_close_path(cr);
        FillFlat(cr, Shade(look.skin, 0.8), 0.8);
    }
    // Upper jaw and head, tilting up as the mouth opens.
    cairo_save(cr);
    cairo_translate(cr, 12, 26);
    // The snout points to negative x from the pivot, so a positive angle raises it: 0.36 lifts the
    // tip at -11.5 by about 4 units before the vertical stretch. Teeth and nostril are drawn
    // before the restore, so they turn with it.
    cairo_rotate(cr, jaw);
    cairo_new_path(cr);
    cairo_move_to(cr, 3, -5.5);
    cairo_curve_to(cr, -2, -5, -7, -3.5, -11.5, -2.2);
    cairo_curve_to(cr, -12.5, -1.8, -12.5, 0.6, -11, 0.8);
    cairo_line_to(cr, 3, 1.2);
    cairo_close_path(cr);
    FillShaded(cr, look.skin, 1.2);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, -10 + i * 2.4, 0.7);
        cairo_line_to(cr, -9.3 + i * 2.4, 2.3);
        cairo_line_to(cr, -8.6 + i * 2.4, 0.7);
        cairo_close_path(cr);
        FillFlat(cr, {255, 255, 255}, 0);
    }
    EllipsePath(cr, -10.5, -2.4, 0.6, 0.5);
    FillFlat(cr, {30, 30, 30}, 0);
    cairo_restore(cr);
    // The eye bump on top of the head.
    EllipsePath(cr, 12.5, 20.5, 3.8, 3.4);
    FillShaded(cr, look.skin, 1.1);
    Eye(cr, 12, 20.6, 2.4, -0.5, 0.1);
    // Near legs.
    Limb(cr, {15, 30, 13 - Step(frame, 0) * 3, 35.5 - Lift(frame, 0) * 1.6}, 2.8, look.skin);
    Limb(cr, {26, 30, 28 - Step(frame, M_PI) * 3, 35.5 - Lift(frame, M_PI) * 1.6}, 2.8, look.skin);
    cairo_restore(cr);
}

struct CobraLook {
    Rgba skin, belly, bands;
};

// A cobra swaying over its coils, flicking its tongue.
void Cobra(cairo_t* cr, const CobraLook& look, int frame) {
    const double sway = Step(frame, 0) * 2.4;
    // Coils.
    EllipsePath(cr, 24, 33, 12, 3.6);
    FillShaded(cr, Shade(look.skin, 0.85), 1.3);
    EllipsePath(cr, 23, 29.5, 9.5, 3.2);
    FillShaded(cr, look.skin, 1.3);
    // Tail tip.
    Limb(cr, {35, 33, 38.5, 31.5}, 1.6, look.skin);
    // The raised neck.
    cairo_new_path(cr);
    cairo_move_to(cr, 27, 29);
    // The neck's base is fixed at (27, 29) and its top shifts by sway, so it bends instead of
    // sliding. As with the cat's tail, the same curve is stroked wide and then narrow, for a rim
    // of 1.2, and both copies must match.
    cairo_curve_to(cr, 30, 23, 21 + sway, 22, 18 + sway, 14);
    Stroke(cr, OutlineOf(look.skin), 7.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 27, 29);
    cairo_curve_to(cr, 30, 23, 21 + sway, 22, 18 + sway, 14);
    Stroke(cr, look.skin, 5.0);
    // The hood spread wide like a shield, its pale front with the spectacle marking.
    const double hx = 17 + sway, hy = 15;
    cairo_new_path(cr);
    cairo_move_to(cr, hx, hy - 7);
    cairo_curve_to(cr, hx + 6, hy - 7, hx + 9.5, hy - 3, hx + 9, hy + 1);
    cairo_curve_to(cr, hx + 8.5, hy + 4.5, hx + 4, hy + 6, hx + 2.6, hy + 9);
    cairo_line_to(cr, hx - 2.6, hy + 9);
    cairo_curve_to(cr, hx - 4, hy + 6, hx - 8.5, hy + 4.5, hx - 9, hy + 1);
    cairo_curve_to(cr, hx - 9.5, hy - 3, hx - 6, hy - 7, hx, hy - 7);
    cairo_close_path(cr);
    FillShaded(cr, look.skin, 1.3);
    EllipsePath(cr, hx, hy + 1.5, 4.6, 6.2);
    FillShaded(cr, look.belly, 0);
    // Dark bands across the hood's pale front.
    cairo_save(cr);
    // The belly ellipse is repeated as a clip because the bands run 5 units to each side of hx
    // while the ellipse reaches only 4.6. If its size changes, both copies must change. The
    // restore below lifts the clip; without it the tongue and head would be cut off.
    EllipsePath(cr, hx, hy + 1.5, 4.6, 6.2);
    cairo_clip(cr);
    cairo_new_path(cr);
    for (const double by : {-1.5, 2.5, 6.0}) {
        cairo_move_to(cr, hx - 5, hy + by + 0.8);
        cairo_curve_to(cr, hx - 2, hy + by - 0.6, hx + 2, hy + by - 0.6, hx + 5, hy + by + 0.8);
    }
    Stroke(cr, Mix(look.belly, look.bands, 0.45), 1.0);
    cairo_restore(cr);
    // Tongue flicking out in the middle frames.
    if (frame == 1 || frame == 2) {
        // The tongue reaches further in frame 2 than in frame 1. In frame 2, hx is 17, so the fork
        // begins at 6.7 - 5.5 = 1.2 and its tips end at -0.3.
        const double reach = frame == 1 ? 3.5 : 5.5;
        // The root is fitted to the head after its 1.25 enlargement, whose left edge lies near hx
        // - 10.5. The head is drawn next and covers the root; changing the head's scale or pivot
        // means moving this point as well.
        const double tx = hx - 10.3, ty = hy - 5.2;
        cairo_new_path(cr);
        cairo_move_to(cr, tx, ty);
        cairo_line_to(cr, tx - reach, ty + 0.3);
        cairo_line_to(cr, tx - reach - 1.5, ty - 1);
        cairo_move_to(cr, tx - reach, ty + 0.3);
        cairo_line_to(cr, tx - reach - 1.5, ty + 1.6);
        Stroke(cr, {255, 50, 80}, 1.2);
    }
    // Head in profile on top of the hood: a rounded wedge with one big eye,
    // a nostril and a mouth line.
    cairo_save(cr);
    // Enlarges the head by 1.25 about (hx - 2, hy - 7.5), the one point that stays in place. The
    // mouth corner given as hx - 8.3 ends up at hx - 2 - 6.3 * 1.25, about hx - 9.9.
    cairo_translate(cr, hx - 2, hy - 7.5);
    cairo_scale(cr, 1.25, 1.25);
    cairo_translate(cr, -(hx - 2), -(hy - 7.5));
    cairo_new_path(cr);
    cairo_move_to(cr, hx + 3, hy - 9.5);
    cairo_curve_to(cr, hx + 0.5, hy - 12, hx - 5, hy - 11.5, hx - 8, hy - 8.5);
    cairo_curve_to(cr, hx - 9.5, hy - 7, hx - 9, hy - 4.5, hx - 7, hy - 4);
    cairo_curve_to(cr, hx - 4, hy - 3.2, hx + 0.5, hy - 3.5, hx + 3.5, hy - 5);
    cairo_curve_to(cr, hx + 4.5, hy - 6.5, hx + 4.3, hy - 8.5, hx + 3, hy - 9.5);
    cairo_close_path(cr);
    FillShaded(cr, look.skin, 1.2);
    cairo_new_path(cr);
    cairo_move_to(cr, hx - 8.3, hy - 5.9);
    cairo_curve_to(cr, hx - 5.5, hy - 5.2, hx - 3, hy - 5.3, hx - 1.2, hy - 6);
    Stroke(cr, OutlineOf(look.skin), 0.7);
    Eye(cr, hx - 2.8, hy - 8.3, 1.75, -0.6, 0.05);
    EllipsePath(cr, hx - 7.6, hy - 8.2, 0.5, 0.4);
    FillFlat(cr, OutlineOf(look.skin), 0);
    cairo_restore(cr);
}

// A butterfly beating its wings: open, half, closed, half.
void Butterfly(cairo_t* cr, int frame) {
    // Horizontal scale of the wings for each frame. No entry may be 0, since cairo rejects a scale
    // that cannot be inverted and puts the context into an error state.
    static constexpr double kOpen[4] = {1.0, 0.72, 0.46, 0.72};
    // Vertical shift in step with kOpen: the butterfly is lowest on screen with its wings open and
    // highest with them nearly closed.
    static constexpr double kBob[4] = {1.2, 0, -1.2, 0};
    const double open = kOpen[frame];
    const double dy = kBob[frame];
    const Rgba wingColour{255, 150, 20};
    const Rgba lower{250, 200, 40};
    auto wings = [&](double side) {
        cairo_save(cr);
        cairo_translate(cr, 20, 21 + dy);
        // A side of -1 mirrors the right wing into the left one, and open narrows it towards the
        // body. The wing's outermost anchor, 17.5, lands at x 37.5 when open and about 28 in frame
        // 2. Save and restore keep the second call from building on the first call's scale.
        cairo_scale(cr, side * open, 1);
        // Upper wing.
        cairo_new_path(cr);
        cairo_move_to(cr, 0.5, -2);
        cairo_curve_to(cr, 6, -14, 17, -16, 17.5, -9);
        cairo_curve_to(cr, 18, -4, 11, 0, 0.5, 0.5);
        cairo_close_path(cr);
        FillShaded(cr, wingColour, 1.3);
        // Lower wing.
        cairo_new_path(cr);
        cairo_move_to(cr, 0.5, 0);
        cairo_curve_to(cr, 10, 0, 15, 5, 12, 10.5);
        cairo_curve_to(cr, 9, 14, 3, 10, 0.5, 3);
        cairo_close_path(cr);
        FillShaded(cr, lower, 1.3);
        // Dark veins, a black edge and white dots.
        cairo_new_path(cr);
        cairo_move_to(cr, 1, -1);
        cairo_line_to(cr, 12, -9);
        cairo_move_to(cr, 1, -0.5);
        cairo_line_to(cr, 14, -4);
        cairo_move_to(cr, 1, 1);
        cairo_line_to(cr, 9, 7);
        Stroke(cr, {70, 30, 10}, 0.7);
        for (const auto& [x, y] : {std::pair{15.5, -9.5}, std::pair{13.0, -12.0}, std::pair{11.0, 9.0}}) {
            EllipsePath(cr, x, y, 1.2, 1.2);
            FillFlat(cr, {255, 255, 255}, 0);
        }
        cairo_restore(cr);
    };
    wings(1);
    wings(-1);
    // Body, head and antennae.
    EllipsePath(cr, 20, 23 + dy, 1.9, 7);
    FillShaded(cr, {60, 40, 50}, 1.0);
    EllipsePath(cr, 20, 14.5 + dy, 2.6, 2.5);
    FillShaded(cr, {60, 40, 50}, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 19, 12.8 + dy);
    cairo_curve_to(cr, 17, 9, 15, 7.5, 13.5, 7 + dy);
    cairo_move_to(cr, 21, 12.8 + dy);
    cairo_curve_to(cr, 22, 9, 23.5, 7.5, 25, 7 + dy);
    Stroke(cr, {50, 30, 40}, 0.8);
    EllipsePath(cr, 13.5, 7 + dy, 1, 1);
    FillFlat(cr, {50, 30, 40}, 0);
    EllipsePath(cr, 25, 7 + dy, 1, 1);
    FillFlat(cr, {50, 30, 40}, 0);
    Eye(cr, 19, 14.5 + dy, 1.2, -0.6, 0.1);
}

}  // namespace

// Row picks the creature and its colours in the order of the sheet, and any row outside 0 to 8
// gives the butterfly. Frame is not checked here and must be 0 to 3, as several of the drawings
// use it as an array index. The colour lists are positional, so they depend on the field order of
// the look structs.
void DrawOtherCreature(cairo_t* cr, int row, int frame) {
    switch (row) {
    case 0: Cat(cr, {{250, 146, 40}, {200, 92, 20}, {255, 180, 170}, true}, frame); break;
    case 1: Cat(cr, {{238, 236, 232}, {200, 200, 200}, {255, 170, 180}, false}, frame); break;
    case 2: Egg(cr, frame); break;
    case 3: Ape(cr, {{120, 76, 44}, {236, 196, 150}}, frame); break;
    case 4: Ape(cr, {{206, 72, 38}, {254, 214, 178}}, frame); break;
    case 5: Crocodile(cr, {{64, 156, 60}, {176, 214, 112}}, frame); break;
    case 6: Crocodile(cr, {{146, 104, 54}, {214, 186, 126}}, frame); break;
    case 7: Cobra(cr, {{68, 168, 60}, {196, 236, 130}, {24, 70, 20}}, frame); break;
    case 8: Cobra(cr, {{240, 200, 40}, {255, 242, 168}, {120, 70, 10}}, frame); break;
    default: Butterfly(cr, frame); break;
    }
}

void RegisterCreatureArt(Registry& reg) {
    for (const auto& [colour, mask, size] : {std::tuple{243, 239, 32}, std::tuple{240, 241, 40}}) {
        // A plain copy of the structured binding, because lambdas cannot capture such bindings
        // before C++20. It is captured by value, so the sheet callback does not refer to the
        // loop's variables.
        const int s = size;
        // Four columns by ten rows give a sheet of 128 by 320 for the 32-pixel cells and 160 by
        // 400 for the 40-pixel ones.
        reg.AddSprite(colour, mask, 4 * s, 10 * s, [s](const Fonts&) {
            // Both sizes use the same drawing code, which is never told the cell size. The
            // callback receives column before row, while DrawOtherCreature takes row first and
            // uses the column as the frame.
            return FittedCellSheet(s, s, 4, 10, kDesign, kDesign,
                                   [](cairo_t* cr, int col, int row) { DrawOtherCreature(cr, row, col); });
        });
    }
}

}  // namespace fizzant::art
