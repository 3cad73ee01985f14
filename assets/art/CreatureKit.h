#pragma once
// Drawing the creatures: a toon style with dark outlines, fills shaded from
// light at the top to darker below, and big eyes, so that every creature reads
// at 32 pixels. Every creature is drawn in a 40 by 40 design square (the
// bubble's square) and scaled to the sheet's cell size; all face left.
#include <functional>

#include "assets/art/ArtKit.h"

namespace fizzant::art {

constexpr double kDesign = 40.0;  // side of the design square

// [SECTION] Paths and fills

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);
// Fills the current path with a vertical gradient of the colour (lighter above,
// darker below) and strokes it with a dark outline; the path is consumed.
void FillShaded(cairo_t* cr, Rgba colour, double outline = 1.3);
// As FillShaded with a flat colour.
void FillFlat(cairo_t* cr, Rgba colour, double outline = 1.3);
// The outline colour used with a fill colour.
Rgba OutlineOf(Rgba colour);
// A stroked limb through the points with a dark border: width is the inner width.
void Limb(cairo_t* cr, std::initializer_list<double> xy, double width, Rgba colour,
          double border = 2.4);  // border: how much wider the dark outline is
// An eye looking towards (lookX, lookY) (-1..1).
void Eye(cairo_t* cr, double x, double y, double radius, double lookX = -0.4, double lookY = 0.1);
// A soft white glint.
void Glint(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.7);

// [SECTION] The creatures (row order of their sheets), frame 0 to 3

void DrawEnemy(cairo_t* cr, int row, int frame);                                  // frogs, bats, spiders
void DrawFriend(cairo_t* cr, int row, int frame);                                 // crown, flies, ladybird
void DrawLetterCreature(cairo_t* cr, const Fonts& fonts, int letter, int frame);  // E X T R A
void DrawOtherCreature(cairo_t* cr, int row, int frame);                          // cats ... butterfly
// The bird with spread wings, in an 80 by 40 design box.
void DrawBird(cairo_t* cr);
// The four-bladed fan turned clockwise by angle (radians) in a square of the given size.
void DrawFan(cairo_t* cr, double size, double angle);
// The letter's colour (also used by the panel's collected letters).
Rgba LetterColour(int letter);

// A sheet of cells, each drawn in the design square scaled to the cell size.
using CellFn = std::function<void(cairo_t* cr, int column, int row)>;
Canvas CellSheet(int cellWidth, int cellHeight, int columns, int rows, double designWidth, double designHeight,
                 const CellFn& draw);

// How a picture is shrunk about its cell's centre (scale) and then shifted
// (dx, dy, pixels) so that it stays clear of the cell's edges.
struct CellFit {
    double scale = 1.0;
    double dx = 0.0, dy = 0.0;
};
using FrameFn = std::function<void(cairo_t* cr, int frame)>;
// The fit that keeps every frame (drawn in the design box) at least one
// pixel inside a cell: the identity when they all fit as drawn.
CellFit FitInCell(int cellWidth, int cellHeight, double designWidth, double designHeight, int frames,
                  const FrameFn& draw);
// Sets up cr (at the cell's top-left corner) to draw in the design box with the fit.
void ApplyFit(cairo_t* cr, int cellWidth, int cellHeight, double designWidth, double designHeight, const CellFit& fit);
// As CellSheet, each row's frames fitted together inside their cells.
Canvas FittedCellSheet(int cellWidth, int cellHeight, int columns, int rows, double designWidth, double designHeight,
                       const CellFn& draw);

}  // namespace fizzant::art
