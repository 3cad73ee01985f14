#pragma once
// Presenter: puts the screen's picture into a window and sends the display
// only what changed. There are two ways, chosen once at start-up by what the
// machine offers:
//   - the surface path: no renderer, so no OpenGL, the cheap way without a
//     GPU. On X11 the changed rectangles go to the window as image puts,
//     straight from the picture at its own size and a band at a time when
//     scaled, so no window-sized copy of the picture is held, however large
//     the window (PresenterX11.cpp); elsewhere, and on an X screen whose
//     pixels are not ours as they stand, the window's own surface and
//     SDL_UpdateWindowSurfaceRects with the changed rectangles.
//   - the renderer path: an SDL renderer with a streaming texture; the changed
//     rectangles are uploaded and the texture is drawn whole, which costs a
//     GPU nothing.
// The picture goes to a target rectangle of the window's client area; what
// lies outside it is black. At the picture's own size both paths show the
// same pixels. A target of another size scales the picture: by a whole
// factor with every pixel sharp, otherwise with linear filtering; the
// surface path then scales only the changed rectangles (Presentation.h).
#include <SDL.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "graphics/Surface.h"

namespace fizzant {

enum class PresentPath { Surface, Renderer };

const char* PresentPathName(PresentPath path);  // "surface" or "renderer"
// The path a name forces ("surface", "renderer"); none for anything else.
std::optional<PresentPath> ParsePresentPath(const char* name);

// What the machine offers, as far as start-up can tell without loading OpenGL.
struct DisplayFacts {
    std::string videoDriver;       // SDL's: "x11", "wayland", "dummy", ...
    bool renderNode = false;       // a GPU's render node (/dev/dri/renderD*) can be opened
    bool directRendering = false;  // x11 only: the X server lets clients render on the GPU
};

struct PresentChoice {
    PresentPath path = PresentPath::Surface;
    std::string reason;  // for the diagnostic line
};

// The environment variable that forces a path.
inline constexpr const char* kPresentPathVariable = "FIZZANT_PRESENT";

// `forced` (the variable's value, may be null) wins when it names a path;
// otherwise the renderer where a GPU renders for us, the surface elsewhere.
// On Wayland always the renderer: there is no window surface without one.
PresentChoice DecidePresentPath(const char* forced, const DisplayFacts& facts);
// The facts of this machine; SDL's video must be up.
DisplayFacts QueryDisplayFacts();

// Makes every window from now on follow the path, dialogs included: on the
// surface path window surfaces are plain (SDL would otherwise draw them
// through a hidden OpenGL renderer) and renderers are SDL's software one.
// Call before the first window is made.
void ApplyPresentPath(PresentPath path);

// The window rectangles to send for `changed` rectangles of a picture of
// `picture` size shown at `target` (same size): each clipped to the picture
// and moved to the target; a list that is long, or whose pieces overlap so
// much that they add up to more than their bounds, becomes those bounds.
std::vector<SDL_Rect> WindowRects(std::span<const Rect> changed, Size picture, const Rect& target);

class Presenter {
public:
    virtual ~Presenter() = default;
    // Shows `picture` in `target` (client pixels; the picture is scaled when
    // the sizes differ), sending the `changed` rectangles (picture pixels)
    // or, after Forget or a new target, everything. False when the window
    // could not be drawn; the caller may try again with everything.
    virtual bool Present(const Surface& picture, std::span<const Rect> changed, const Rect& target) = 0;
    // The window's contents are lost (uncovered, resized): the next Present
    // sends the whole window.
    virtual void Forget() = 0;
};

// A presenter for `window` (not owned) on `path`; null, with a diagnostic,
// when the window cannot be drawn that way.
std::unique_ptr<Presenter> MakePresenter(SDL_Window* window, PresentPath path);
// The surface path's presenter for a window of an X display of 24-bit
// true colour; null for any other window.
std::unique_ptr<Presenter> MakeX11Presenter(SDL_Window* window);

}  // namespace fizzant
