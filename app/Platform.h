#pragma once
// The few platform services the main window needs besides the shared SDL
// layer (sdl/Sdl.h, which it passes on): the video subsystem, the signals
// that close the game, the display connection, the desktop and its display
// modes, message boxes and the cursor's show counter.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindowRules.h"
#include "graphics/Surface.h"
#include "sdl/Sdl.h"

namespace fizzant {

// SDL's video and timers, and the gamepads once started, for the life of this object.
class VideoSystem {
public:
    VideoSystem();
    ~VideoSystem();
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    // The gamepads, once the first picture is up (their set-up holds the
    // start back): the pads plugged in by then arrive as if plugged in now,
    // through the usual events. Later calls do nothing.
    void StartPads();

private:
    bool ok_ = false;
    bool padsStarted_ = false;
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
    Rect bounds;  // the desktop rectangle
    int bitsPerPixel = 32;
    std::vector<Size> modes;  // every display mode offered, any depth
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

}  // namespace fizzant
