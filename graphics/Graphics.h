#pragma once
// fizzant_graphics: everything the game draws is composed here, in memory, on
// 32-bit surfaces of 0x00RRGGBB pixels; only finished pictures leave for a window.
//
// What it promises:
// - Surface (Surface.h): a pixel buffer whose pitch is its storage width; Resize keeps a
//   storage that is large enough, so a window that changes size does not reallocate.
//   Copy, TileFill, Darken, FillRect, DrawOutline and MaskFromBlue clip first: any
//   rectangle, also one wholly outside, is safe.
// - SpriteSet and the sprite blitter (SpriteSet.h): cells of a sheet drawn with eight
//   orientations, an extra clip and three blend rules (plain, opacity, threshold/colour),
//   bit for bit the same on every processor. The plain rule, the one drawn hundreds of
//   times per tick, takes a vector path chosen at run time from what the processor offers.
// - Bitmaps (Bitmap.h): our own BMP reader (8-bit paletted and 24-bit) that refuses
//   malformed files with an error and never reads past the bytes given, and writers.
//
// Costs: a DrawCell touches only its clipped rectangle; nothing allocates while drawing.
// Undefined: a DrawCell whose cell lies outside the sheet, drawing on a surface without storage.
// No SDL or platform header is used here.
#include "graphics/Bitmap.h"
#include "graphics/SpriteSet.h"
#include "graphics/Surface.h"
