#pragma once
// The bitmaps built into the program, decoded onto surfaces and sprite sets.
// Each failure prints a one-line diagnostic on stderr and returns false.
#include <string_view>

#include "graphics/SpriteSet.h"
#include "graphics/Surface.h"

namespace fizzant {

// Decodes the built-in bitmap `number` onto the surface (unchanged on an error).
bool LoadBitmap(Surface& surface, int number);
// The same for a named bitmap such as a button face.
bool LoadBitmap(Surface& surface, std::string_view name);

// Cell size `cell`; colour and mask loaded from the built-in bitmaps, then
// MaskFromBlue on the mask.
bool LoadSprites(SpriteSet& sprites, int colourId, int maskId, Size cell);
// The same for the named bitmaps colourName and maskName.
bool LoadSprites(SpriteSet& sprites, std::string_view colourName, std::string_view maskName, Size cell);

}  // namespace fizzant
