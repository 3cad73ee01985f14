#pragma once
// The game's one layer over SDL2 that the main window (app/) and the dialogs
// (dialogs/) share: owning handles of SDL's objects, textures made from and
// updated with our surfaces, the built-in bitmaps as SDL surfaces (the
// program icon among them), and the desktop's opener for files and web
// addresses. Whatever else either needs of SDL stays in its own folder.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/Surface.h"

namespace fizzant {

//-----------------------------------------------------------------------------
// Owning handles
//-----------------------------------------------------------------------------

// Destroys a window. On Wayland SDL 2.26 leaves behind the toplevel of a
// window that libdecor framed (the title bar where the compositor leaves it to
// the program), and the compositor's next word to it (the window lost the
// focus, once the next window takes it) would reach the freed window: the
// toplevel and its surface role are destroyed here first (WindowRelease.cpp).
void ReleaseWindow(SDL_Window* window);

struct SdlWindowFree {
    void operator()(SDL_Window* w) const { ReleaseWindow(w); }
};
struct SdlRendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SdlTextureFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SdlSurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using WindowHandle = std::unique_ptr<SDL_Window, SdlWindowFree>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlRendererFree>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlTextureFree>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;

//-----------------------------------------------------------------------------
// Textures
//-----------------------------------------------------------------------------

// A texture of the picture's size holding the whole picture, opaque;
// `streaming` for one that UploadRect updates often. Null on failure or for
// a picture without pixels.
TextureHandle MakeTexture(SDL_Renderer* renderer, const Surface& picture, bool streaming);
// A texture of an ARGB surface (SDL_PIXELFORMAT_ARGB8888), blended by its alpha.
TextureHandle MakeBlendedTexture(SDL_Renderer* renderer, const SDL_Surface& argb);
// Copies a rectangle of a picture into a texture of the same size (clipped to
// the picture's clip rectangle), or the whole picture.
void UploadRect(SDL_Texture* texture, const Surface& picture, const Rect& rect);
void UploadAll(SDL_Texture* texture, const Surface& picture);

//-----------------------------------------------------------------------------
// Built-in bitmaps
//-----------------------------------------------------------------------------

// Bitmap `number` as ARGB with its alpha taken from the blue channel of the
// grey bitmap `maskName`, which must have the same size; null (and a line on
// standard error) when either is missing.
SurfaceHandle MaskedBitmap(int number, std::string_view maskName);
// The program icon 128 with its mask as alpha; null when it cannot be made.
SurfaceHandle MakeProgramIcon();
// Gives a window the program icon, when there is one.
void SetProgramIcon(SDL_Window* window);

//-----------------------------------------------------------------------------
// The desktop
//-----------------------------------------------------------------------------

// The desktop's opener for a file or web address (no shell is involved);
// a failure is only told on standard error.
void OpenWithDesktop(const char* target);

}  // namespace fizzant
