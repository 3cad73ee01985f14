// Loading the bitmaps built into the program by number.
#include "assets/Pictures.h"

#include <cstdio>

#include "assets/Resources.h"

namespace fizzant {

bool LoadBitmap(Surface& surface, int number) {
    const EmbeddedResource* resource = FindBitmap(number);
    if (resource == nullptr) {
        std::fprintf(stderr, "fizzant: bitmap %d is not built in\n", number);
        return false;
    }
    const BitmapError error = surface.LoadBitmap(resource->Bytes());
    if (error != BitmapError::None) {
        std::fprintf(stderr, "fizzant: bitmap %d: %s\n", number, Describe(error));
        return false;
    }
    return true;
}

bool LoadSprites(SpriteSet& sprites, int colourId, int maskId, Size cell) {
    sprites.cellWidth = cell.width;
    sprites.cellHeight = cell.height;
    sprites.hasMask = true;
    if (!LoadBitmap(sprites.colour, colourId) || !LoadBitmap(sprites.mask, maskId)) return false;
    sprites.mask.MaskFromBlue();
    return true;
}

}  // namespace fizzant
