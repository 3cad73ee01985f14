// Loading the bitmaps built into the program by number. Kept apart so that only
// executables that use it need the resources linked in.
#include <cstdio>

#include "assets/Resources.h"
#include "graphics/SpriteSet.h"
#include "graphics/Surface.h"

namespace fizzant {

bool Surface::LoadBitmap(int resourceId) {
    const EmbeddedResource* resource = FindBitmap(resourceId);
    if (resource == nullptr) {
        std::fprintf(stderr, "fizzant: bitmap %d is not built in\n", resourceId);
        return false;
    }
    const BitmapError error = LoadBitmap(resource->Bytes());
    if (error != BitmapError::None) {
        std::fprintf(stderr, "fizzant: bitmap %d: %s\n", resourceId, Describe(error));
        return false;
    }
    return true;
}

bool SpriteSet::Load(int colourId, int maskId, Size cell) {
    cellWidth = cell.width;
    cellHeight = cell.height;
    hasMask = true;
    if (!colour.LoadBitmap(colourId) || !mask.LoadBitmap(maskId)) return false;
    mask.MaskFromBlue();
    return true;
}

}  // namespace fizzant
