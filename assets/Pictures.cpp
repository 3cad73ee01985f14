// Loading the bitmaps built into the program by number or by name.
#include "assets/Pictures.h"

#include <utility>

#include "assets/Resources.h"
#include "base/Diagnostics.h"

namespace fizzant {

// Looks the number up in the built-in list, then hands the bytes to the surface to decode. An
// unlisted number and undecodable bytes print different messages, so the diagnostic tells which
// step failed.
bool LoadBitmap(Surface& surface, int number) {
    const EmbeddedResource* resource = FindBitmap(number);
    if (resource == nullptr) {
        Diagnosticf("bitmap %d is not built in", number);
        return false;
    }
    const BitmapError error = surface.LoadBitmap(resource->Bytes());
    if (error != BitmapError::None) {
        Diagnosticf("bitmap %d: %s", number, Describe(error));
        return false;
    }
    return true;
}

bool LoadBitmap(Surface& surface, std::string_view name) {
    const EmbeddedResource* resource = FindBitmap(name);
    if (resource == nullptr) {
        // A string_view need not end in a zero byte, so its length is passed as the precision of
        // %.*s, which must be an int.
        Diagnosticf("bitmap %.*s is not built in", static_cast<int>(name.size()), name.data());
        return false;
    }
    const BitmapError error = surface.LoadBitmap(resource->Bytes());
    if (error != BitmapError::None) {
        Diagnosticf("bitmap %.*s: %s", static_cast<int>(name.size()), name.data(), Describe(error));
        return false;
    }
    return true;
}

// The cell size and the mask flag are set before loading, so they stay set even when this returns
// false. The colour is loaded first, so it may already be in place when the mask fails.
bool LoadSprites(SpriteSet& sprites, int colourId, int maskId, Size cell) {
    sprites.cellWidth = cell.width;
    sprites.cellHeight = cell.height;
    sprites.hasMask = true;
    if (!LoadBitmap(sprites.colour, colourId) || !LoadBitmap(sprites.mask, maskId)) return false;
    sprites.mask.MaskFromBlue();
    return true;
}

bool LoadSprites(SpriteSet& sprites, std::string_view colourName, std::string_view maskName, Size cell) {
    const EmbeddedResource* colour = FindBitmap(colourName);
    const EmbeddedResource* mask = FindBitmap(maskName);
    // Both lookups are checked before either pointer is dereferenced, so an unknown name leaves
    // the sprite set untouched.
    for (const auto& [resource, name] : {std::pair{colour, colourName}, std::pair{mask, maskName}}) {
        if (resource == nullptr) {
            Diagnosticf("bitmap %.*s is not built in", static_cast<int>(name.size()), name.data());
            return false;
        }
    }
    const BitmapError error = sprites.Load(colour->Bytes(), mask->Bytes(), cell);
    if (error != BitmapError::None) {
        Diagnosticf("bitmap %.*s: %s", static_cast<int>(colourName.size()), colourName.data(), Describe(error));
        return false;
    }
    return true;
}

}  // namespace fizzant
