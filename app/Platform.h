#pragma once
// The few platform services the main window needs, over SDL2: the video
// subsystem, the desktop and its display modes, message boxes, the cursor's
// show counter, the program icon, and owning handles of windows, renderers
// and textures.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindowRules.h"
#include "dialogs/Dialogs.h"
#include "graphics/Surface.h"

namespace fizzant {

// Owning handles.
struct SdlWindowFree {
    void operator()(SDL_Window* w) const { ReleaseWindow(w); }  // see dialogs/Dialogs.h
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

// SDL's video and timers, for the life of this object.
class VideoSystem {
public:
    VideoSystem();
    ~VideoSystem();
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

private:
    bool ok_ = false;
    std::string error_;
};

// SIGHUP (the terminal closed), SIGINT and SIGTERM, for the life of this
// object, ask the program to end the normal way: a thread that sleeps until
// the handler wakes it posts SDL_QUIT,
// which the game's loop and every dialog's loop take as the close box, so
// the save files are written as after Quit. SDL's own handlers are left out
// (VideoSystem), so all three go the same way.
class CloseSignals {
public:
    CloseSignals();
    ~CloseSignals();  // the handlers that were there before come back
    CloseSignals(const CloseSignals&) = delete;
    CloseSignals& operator=(const CloseSignals&) = delete;
    static int LastSignal();  // the last one caught, or 0

private:
    static void OnSignal(int signal);
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

// When the X display connection breaks, Xlib ends the process from inside
// whatever call noticed it; when the Wayland compositor goes away, SDL posts
// a quit that would close the game as if nothing had happened. Either way
// this calls `onLost` first (it must not touch the display) and then ends the
// process with status 1. Only on the X11 and Wayland drivers; elsewhere it
// does nothing. The function is kept until the process ends.
void WatchDisplayConnection(std::function<void()> onLost);

// The desktop of the first display.
struct DesktopInfo {
    Rect bounds;                     // the desktop rectangle
    int bitsPerPixel = 32;
    std::vector<Size> modes;         // every display mode offered, any depth
};
DesktopInfo QueryDesktop();

// A message box with an exclamation icon and an OK button; a one-line
// diagnostic on stderr too, since the box cannot show on every display.
void ShowWarningBox(const char* caption, const std::string& text, SDL_Window* parent = nullptr);

// The show counter over SDL's shown-or-hidden cursor.
class SdlCursorCounter final : public CursorCounter {
public:
    int Move(bool show) override;

private:
    DisplayCount count_;
};

// The program icon 128 with its mask as alpha; null when it cannot be made.
SurfaceHandle MakeProgramIcon();

// Copies rectangles of a picture into a streaming texture of the same size.
void UploadRect(SDL_Texture* texture, const Surface& picture, const Rect& rect);

}  // namespace fizzant
