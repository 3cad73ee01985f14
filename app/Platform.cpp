// The main window's platform services over SDL2.
#include "app/Platform.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include "app/MainWindowRules.h"
#include "assets/Resources.h"
#include "base/Diagnostics.h"
#include "dialogs/Dialogs.h"

namespace fizzant {

//-----------------------------------------------------------------------------
// Video
//-----------------------------------------------------------------------------

namespace {

// Xlib's error event, as its handlers are given it.
struct XErrorReport {
    int type;
    void* display;
    unsigned long resourceId;
    unsigned long serial;
    unsigned char errorCode;
    unsigned char requestCode;
    unsigned char minorCode;
};
constexpr unsigned char kBadWindow = 3;

using XErrorHandler = int (*)(void*, XErrorReport*);
using SetXErrorHandler = XErrorHandler (*)(XErrorHandler);
XErrorHandler xlibErrorHandler = nullptr;  // the one before ours: it prints and exits
XErrorHandler sdlErrorHandler = nullptr;   // SDL's, in front of ours while the video runs

// A request that names a window which is gone by the time the server reads
// it, such as SDL's wake-up for its event wait (sent, from whichever thread
// posts an event, to the window SDL last waited on, which may have been
// destroyed since), or anything sent to a window the window manager has just
// closed: nothing to do about it, and no reason to end the game. Every other
// error goes on as before.
bool GoneWindow(const XErrorReport* e) {
    if (e->errorCode != kBadWindow) return false;
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) {
        Diagnosticf("X request %u named a window that is gone; ignored", static_cast<unsigned>(e->requestCode));
    }
    return true;
}

int OnXError(void* display, XErrorReport* e) {
    if (GoneWindow(e)) return 0;
    return xlibErrorHandler != nullptr ? xlibErrorHandler(display, e) : 0;
}

// In front of SDL's handler, which on an error puts the desktop's display
// mode back and then calls ours.
int OnXErrorBeforeSdl(void* display, XErrorReport* e) {
    if (GoneWindow(e)) return 0;
    return sdlErrorHandler != nullptr ? sdlErrorHandler(display, e) : OnXError(display, e);
}

SetXErrorHandler XlibErrorHandlerSetter() {
    // SDL links Xlib, so it is loaded from the start; the game itself needs no link to it.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) return nullptr;
    const auto set = reinterpret_cast<SetXErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
    dlclose(xlib);
    return set;
}

// Before SDL starts its X11 driver: SDL keeps the handler it finds and puts
// it back before it closes its connections, where an error still waiting
// (a wake-up that reached the server after its window) is read at last.
void TolerateGoneWindows() {
    const SetXErrorHandler set = XlibErrorHandlerSetter();
    if (set == nullptr) return;
    const XErrorHandler before = set(&OnXError);
    if (before != &OnXError && before != &OnXErrorBeforeSdl) xlibErrorHandler = before;
}

// Once the X11 driver runs: in front of whatever handler it put up.
void TolerateGoneWindowsBeforeSdl() {
    const SetXErrorHandler set = XlibErrorHandlerSetter();
    if (set == nullptr) return;
    const XErrorHandler before = set(&OnXErrorBeforeSdl);
    if (before != &OnXError && before != &OnXErrorBeforeSdl) sdlErrorHandler = before;
}

}  // namespace

VideoSystem::VideoSystem() {
    // The window's X11 class and Wayland app id are the desktop entry's id, so
    // docks and task bars group the running game with its launcher. SDL reads
    // both from the environment; a value the player set is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", FIZZANT_DESKTOP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", FIZZANT_DESKTOP_ID, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Fizzant");
    // Natively on Wayland where there is a Wayland session (libdecor draws the
    // title bar where the compositor leaves it to the program).
    if (const char* drivers = PreferredVideoDrivers(std::getenv("SDL_VIDEODRIVER"), std::getenv("WAYLAND_DISPLAY"))) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
    }
    // A full-screen window stays up when another window takes the focus, as
    // the top-most window of the game must.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The game handles the signals that end it itself (CloseSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    TolerateGoneWindows();
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0;
    if (!ok_) error_ = SDL_GetError();
}

void VideoSystem::StartPads() {
    if (!ok_ || padsStarted_) return;
    padsStarted_ = true;
    // Gamepads are a help, not a need: without the layer the game plays on.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Diagnosticf("no gamepads: %s", SDL_GetError());
}

VideoSystem::~VideoSystem() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER);
    SDL_Quit();
}

DesktopInfo QueryDesktop() {
    DesktopInfo info;
    SDL_Rect b{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(0, &b) == 0) info.bounds = {b.x, b.y, b.x + b.w, b.y + b.h};
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        info.bitsPerPixel = static_cast<int>(SDL_BITSPERPIXEL(desktop.format));
        if (info.bounds.IsEmpty()) info.bounds = {0, 0, desktop.w, desktop.h};
    }
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(0, i, &m) == 0) info.modes.push_back({m.w, m.h});
    }
    return info;
}

//-----------------------------------------------------------------------------
// Signals and the display connection
//-----------------------------------------------------------------------------

namespace {

constexpr int kCloseSignals[] = {SIGHUP, SIGINT, SIGTERM};
volatile std::sig_atomic_t lastSignal = 0;
// The handler's way out: a byte written to this pipe wakes the thread that
// passes the request on. Written only from the handler and the destructor.
volatile std::sig_atomic_t signalPipe = -1;
constexpr char kSignalByte = 's';
constexpr char kStopByte = 'x';

}  // namespace

struct CloseSignals::Saved {
    struct sigaction before[std::size(kCloseSignals)];
    int pipe[2] = {-1, -1};
    std::thread waiter;
};

CloseSignals::CloseSignals() : saved_(std::make_unique<Saved>()) {
    lastSignal = 0;
    if (::pipe2(saved_->pipe, O_CLOEXEC) != 0) {
        Diagnosticf("no pipe for the signals: %s", std::strerror(errno));
        return;
    }
    signalPipe = saved_->pipe[1];
    // Asleep until a signal comes: pushing an event is safe here, not in the handler.
    saved_->waiter = std::thread([fd = saved_->pipe[0]] {
        for (;;) {
            char c = 0;
            const ssize_t n = ::read(fd, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || c == kStopByte) return;
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    });
    struct sigaction action {};
    action.sa_handler = &CloseSignals::OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kCloseSignals); ++i) sigaction(kCloseSignals[i], &action, &saved_->before[i]);
}

CloseSignals::~CloseSignals() {
    if (saved_->pipe[1] < 0) return;
    for (size_t i = 0; i < std::size(kCloseSignals); ++i) sigaction(kCloseSignals[i], &saved_->before[i], nullptr);
    signalPipe = -1;
    const char stop = kStopByte;
    while (::write(saved_->pipe[1], &stop, 1) < 0 && errno == EINTR) {
    }
    saved_->waiter.join();
    ::close(saved_->pipe[0]);
    ::close(saved_->pipe[1]);
}

int CloseSignals::LastSignal() { return lastSignal; }

// Only async-signal-safe work: a flag and one byte down the pipe.
void CloseSignals::OnSignal(int signal) {
    const int saved = errno;
    lastSignal = signal;
    if (const int fd = signalPipe; fd >= 0) {
        const char c = kSignalByte;
        [[maybe_unused]] const ssize_t n = ::write(fd, &c, 1);
    }
    errno = saved;
}

// The Wayland connection of one of the game's windows, or null (WaylandDisplay.cpp,
// apart from here since the window-system header brings Xlib's macros).
void* WaylandDisplayOfAnyWindow();

namespace {

std::function<void()>& DisplayLostAction() {
    static std::function<void()> action;
    return action;
}

// The display is gone and nothing may draw: the action, then the end.
[[noreturn]] void EndForLostDisplay() {
    static bool once = false;
    if (!once) {
        once = true;
        if (DisplayLostAction()) DisplayLostAction()();
    }
    std::fflush(stderr);
    _exit(1);
}

// Xlib's fatal error handler.
int OnXDisplayLost(void*) { EndForLostDisplay(); }

void WatchXDisplay() {
    // SDL loaded Xlib itself; its handler setter is looked up there, so the
    // game needs no link to it.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    const auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    dlclose(xlib);  // it stays loaded: SDL holds it
    if (set != nullptr) set(&OnXDisplayLost);
    TolerateGoneWindowsBeforeSdl();
}

// When the Wayland compositor goes away, SDL posts SDL_QUIT, as for the close
// box, and every later request to the compositor is lost. The connection's
// error tells the two apart.
using WaylandGetError = int (*)(void*);
WaylandGetError waylandGetError = nullptr;

int OnQuitEvent(void*, SDL_Event* event) {
    if (event->type != SDL_QUIT || waylandGetError == nullptr) return 1;
    void* display = WaylandDisplayOfAnyWindow();
    if (display != nullptr && waylandGetError(display) != 0) EndForLostDisplay();
    return 1;
}

void WatchWaylandDisplay() {
    if (waylandGetError != nullptr) return;  // once is enough: nothing replaces the watch
    void* client = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (client == nullptr) return;
    waylandGetError = reinterpret_cast<WaylandGetError>(dlsym(client, "wl_display_get_error"));
    dlclose(client);  // it stays loaded: SDL holds it
    if (waylandGetError != nullptr) SDL_AddEventWatch(&OnQuitEvent, nullptr);
}

}  // namespace

void WatchDisplayConnection(std::function<void()> onLost) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return;
    const bool x11 = std::strcmp(driver, "x11") == 0;
    const bool wayland = std::strcmp(driver, "wayland") == 0;
    if (!x11 && !wayland) return;
    DisplayLostAction() = std::move(onLost);
    if (x11) WatchXDisplay();
    if (wayland) WatchWaylandDisplay();
}

void ShowWarningBox(const char* caption, const std::string& text, SDL_Window* parent) {
    // One line on stderr, whatever lines the box shows.
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    Diagnostic(line);
    // Where the dialogs are drawn larger, or with larger text, the box is one
    // of them; the system's box cannot grow with them.
    if ((DialogScale() > 1 || DialogTextSize() > 100) && RunMessageDialog(parent, caption, text.c_str())) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text.c_str(), parent);
}

//-----------------------------------------------------------------------------
// Cursor
//-----------------------------------------------------------------------------

int SdlCursorCounter::Move(bool show) {
    const int count = count_.Move(show);
    SDL_ShowCursor(count_.Visible() ? SDL_ENABLE : SDL_DISABLE);
    return count;
}

}  // namespace fizzant
