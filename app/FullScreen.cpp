// Window placement, and entering and leaving full screen.
#include <cstdio>
#include <vector>

#include "app/MainFrame.h"
#include "base/Diagnostics.h"

namespace fizzant {

namespace {

struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;  // pixels of the window manager's frame
};

Borders BordersOf(SDL_Window* window) {
    Borders b;
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) b = {};
    return b;
}

}  // namespace

Rect MainFrame::OuterRect() const {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    SDL_GetWindowSize(window_.get(), &w, &h);
    const Borders b = BordersOf(window_.get());
    return {x - b.left, y - b.top, x + w + b.right, y + h + b.bottom};
}

Size MainFrame::FrameExtra() const {
    const Borders b = BordersOf(window_.get());
    return {b.left + b.right, b.top + b.bottom};
}

void MainFrame::PlaceWindow() {
    if (!window_) return;
    std::vector<Size> sizes;
    screen_.GetFixedSizes(sizes);
    PlacementInput in;
    in.fullScreen = settings_.prefs.fullScreen;
    in.fixedSize = WindowSize();
    in.windowRect = StoredRect();
    in.desktopWidth = QueryDesktop().bounds.Width();
    in.frameExtra = FrameExtra();
    const Placement p = fizzant::PlaceWindow(in);
    StoreRect(p.windowRect);
    oversized_ = p.oversized;
    modeSize_ = p.modeSize;

    // SDL places and sizes the client area: its corner lies inside the frame.
    SDL_Window* w = window_.get();
    if ((SDL_GetWindowFlags(w) & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(w);
    const Borders b = BordersOf(w);
    const Size client{p.outerSize.width - in.frameExtra.width, p.outerSize.height - in.frameExtra.height};
    const bool resized = client != view_.WindowClientSize();
    // A user cannot drag the border away from the picture's size.
    SDL_SetWindowMinimumSize(w, client.width, client.height);
    SDL_SetWindowMaximumSize(w, client.width, client.height);
    SDL_SetWindowSize(w, client.width, client.height);
    SDL_SetWindowPosition(w, p.outerTopLeft.x + b.left, p.outerTopLeft.y + b.top);
    SDL_ShowWindow(w);
    SDL_RaiseWindow(w);
    // The size message comes later, or not at all when the size stayed; the
    // picture's place is worked out now either way.
    if (!resized) view_.ResizeScreen(client.width, client.height);
}

Size MainFrame::PictureSize() const {
    std::vector<Size> sizes;
    screen_.GetFixedSizes(sizes);
    return FixedSize(sizes, settings_.prefs.resolution).value_or(kDefaultDesktopSize);
}

int32_t MainFrame::WindowScale() const {
    const Rect d = QueryDesktop().bounds;
    return UsableWindowScale(settings_.options.windowScale, PictureSize(), {d.Width(), d.Height()});
}

int32_t MainFrame::DialogScale() const {
    const Rect d = QueryDesktop().bounds;
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
    // The game in full screen, or about to be: the dialogs come up over a
    // desktop-sized picture, or the panel before it.
    const bool fullScreen = fullScreenWindow_ != nullptr || settings_.prefs.fullScreen;
    return DialogScaleFor(WindowScale(), fullScreen, dpi, PictureSize(), {d.Width(), d.Height()});
}

Size MainFrame::WindowSize() const {
    const Size picture = PictureSize();
    const int32_t k = WindowScale();
    return {picture.width * k, picture.height * k};
}

bool MainFrame::ScaledFullScreen() const { return ScalesFullScreen(settings_.options.fullScreen, missingModes_); }

Presentation MainFrame::PresentationIn(const ScreenView& v, Size window) const {
    const bool fullScreenView = fullScreenWindow_ && &fullScreenWindow_->view == &v;
    return PresentPicture(window, PictureSize(), fullScreenView && settings_.options.linearFilter, fullScreenView);
}

bool MainFrame::EnterFullScreen() {
    if (fullScreenWindow_ || !window_) return fullScreenWindow_ != nullptr;
    view_.Paint();

    // The display mode of exactly modeSize, if the display offers it and the
    // player did not ask to keep the desktop's; otherwise full screen takes
    // the desktop at its present size and the picture is scaled to it.
    const DesktopInfo desktop = QueryDesktop();
    std::optional<SDL_DisplayMode> mode;
    if (ScaledFullScreen()) modeSize_ = {0, 0};
    if (modeSize_.width > 0) {
        if (const std::optional<size_t> index = FindDisplayMode(desktop.modes, modeSize_)) {
            SDL_DisplayMode m{};
            if (SDL_GetDisplayMode(0, static_cast<int>(*index), &m) == 0) mode = m;
        }
        if (!mode) modeSize_ = {0, 0};
    }

    auto fs = std::make_unique<FullScreenWindow>(static_cast<ScreenViewHost&>(*this));
    const Rect& d = desktop.bounds;
    if (mode) {
        // The mode changes when the window turns full screen; a display that
        // refuses it leaves the window to take the desktop instead.
        fs->window.reset(
            SDL_CreateWindow("", d.left, d.top, mode->w, mode->h, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS));
        if (fs->window) {
            SDL_Window* w = fs->window.get();
            SDL_SetWindowDisplayMode(w, &*mode);
            SDL_ShowWindow(w);
            if (SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN) != 0) {
                Diagnosticf("display mode %dx%d refused: %s", mode->w, mode->h, SDL_GetError());
                modeSize_ = {0, 0};
                SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
        }
    } else {
        fs->window.reset(SDL_CreateWindow("", d.left, d.top, d.Width(), d.Height(),
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP));
    }
    if (!fs->window) {
        Diagnosticf("no full-screen window: %s", SDL_GetError());
        return false;
    }
    SDL_Window* w = fs->window.get();
    SetProgramIcon(w);
    SDL_ShowWindow(w);
    SDL_RaiseWindow(w);
    if (!fs->view.Create(w, presentPath_)) return false;
    fs->view.SetScreen(&screen_);
    fullScreenWindow_ = std::move(fs);
    screen_.SetHost(&fullScreenWindow_->view);
    focusWatcher_.Forget();
    // The full-screen size goes to the screen; the
    // window manager may still report a later one.
    const Size size = fullScreenWindow_->view.WindowClientSize();
    fullScreenWindow_->view.ResizeScreen(size.width, size.height);
    return true;
}

void MainFrame::LeaveFullScreen() {
    if (!fullScreenWindow_) return;
    fullScreenWindow_->view.Paint();
    screen_.SetHost(&view_);
    fullScreenWindow_->view.Destroy();
    // Destroying a full-screen window gives the display its default mode back.
    fullScreenWindow_.reset();
    focusWatcher_.Forget();
    const Size client = view_.WindowClientSize();
    view_.ResizeScreen(client.width, client.height);
    if (window_) SDL_RaiseWindow(window_.get());
    // The window shows the whole picture at its own scale at once, also when
    // the control panel opens over it next and nothing else paints it.
    view_.Paint();
}

}  // namespace fizzant
