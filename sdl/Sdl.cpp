// The shared layer over SDL2.
#include "sdl/Sdl.h"

#include "assets/Pictures.h"
#include "base/Diagnostics.h"

namespace fizzant {

//-----------------------------------------------------------------------------
// Textures
//-----------------------------------------------------------------------------

TextureHandle MakeTexture(SDL_Renderer* renderer, const Surface& picture, bool streaming) {
    // The size is tested as well as the storage, since SDL refuses to create a texture with no
    // width or height.
    if (renderer == nullptr || !picture.HasStorage() || picture.Width() <= 0 || picture.Height() <= 0) return nullptr;
    TextureHandle texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                            streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                            picture.Width(), picture.Height()));
    if (!texture) return nullptr;
    UploadAll(texture.get(), picture);
    // Drawn without blending, so whatever the pixels hold in their unused top byte has no effect.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    return texture;
}

TextureHandle MakeBlendedTexture(SDL_Renderer* renderer, const SDL_Surface& argb) {
    if (renderer == nullptr || argb.w <= 0 || argb.h <= 0) return nullptr;
    TextureHandle texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, argb.w, argb.h));
    if (!texture) return nullptr;
    // SDL copies the pixels here, so the caller may free the surface afterwards. The surface's own
    // pitch is passed because its rows may be padded.
    SDL_UpdateTexture(texture.get(), nullptr, argb.pixels, argb.pitch);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void UploadRect(SDL_Texture* texture, const Surface& picture, const Rect& rect) {
    // Clipping first keeps the start address below inside the picture; a rectangle wholly outside
    // it uploads nothing.
    const Rect r = rect.Intersect(picture.Clip());
    if (r.IsEmpty() || !picture.HasStorage()) return;
    const SDL_Rect area{r.left, r.top, r.Width(), r.Height()};
    const Pixel* first = picture.Row(r.top) + r.left;
    // Pitch() counts pixels while SDL wants bytes. It is the full picture's pitch even for a
    // narrow rectangle, as SDL uses it to step from one row to the next.
    SDL_UpdateTexture(texture, &area, first, picture.Pitch() * static_cast<int>(sizeof(Pixel)));
}

void UploadAll(SDL_Texture* texture, const Surface& picture) {
    if (!picture.HasStorage()) return;
    // A null area means the whole texture, so SDL reads as many rows and columns as the texture
    // has; the picture must be at least that large.
    SDL_UpdateTexture(texture, nullptr, picture.Row(0), picture.Pitch() * static_cast<int>(sizeof(Pixel)));
}

//-----------------------------------------------------------------------------
// Built-in bitmaps
//-----------------------------------------------------------------------------

SurfaceHandle MaskedBitmap(int number, std::string_view maskName) {
    Surface colour, mask;
    if (!LoadBitmap(colour, number) || !LoadBitmap(mask, maskName)) return nullptr;
    // The loop below reads both bitmaps at the same x and y, so a smaller mask would be read
    // outside its pixels.
    if (mask.Width() != colour.Width() || mask.Height() != colour.Height()) {
        // A string_view need not end in a zero byte, hence the explicit length for %.*s.
        Diagnosticf("bitmap %.*s is not the size of bitmap %d", static_cast<int>(maskName.size()), maskName.data(),
                    number);
        return nullptr;
    }
    SurfaceHandle argb(
        SDL_CreateRGBSurfaceWithFormat(0, colour.Width(), colour.Height(), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!argb) return nullptr;
    for (int32_t y = 0; y < colour.Height(); ++y) {
        // Rows are found through the pitch in bytes, because SDL may pad them beyond four bytes
        // per pixel.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int32_t x = 0; x < colour.Width(); ++x) {
            // The grey mask is the alpha: its blue channel.
            const uint32_t alpha = mask.At(x, y) & 0xFFu;
            // Mask value 0x80 over colour 0x123456 gives 0x80123456; the colour's own top byte is
            // cleared first so that it cannot mix into the alpha.
            row[x] = (alpha << 24) | (colour.At(x, y) & 0x00FFFFFFu);
        }
    }
    return argb;
}

SurfaceHandle MakeProgramIcon() {
    SurfaceHandle icon = MaskedBitmap(128, "ICON128_MASK");
    if (!icon) Diagnostic("no program icon");
    return icon;
}

void SetProgramIcon(SDL_Window* window) {
    // SDL keeps its own copy of the icon, so the handle may free the surface when this statement
    // ends.
    if (const SurfaceHandle icon = MakeProgramIcon()) SDL_SetWindowIcon(window, icon.get());
}

//-----------------------------------------------------------------------------
// The desktop
//-----------------------------------------------------------------------------

void OpenWithDesktop(const char* target) {
    // Zero only means that SDL could launch the opener, not that the target was really shown.
    if (SDL_OpenURL(target) != 0) Diagnosticf("cannot open %s: %s", target, SDL_GetError());
}

}  // namespace fizzant
