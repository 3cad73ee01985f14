// The view: the screen's picture in a window, and the screen's host.
#include "app/ScreenView.h"

namespace fizzant {

namespace {

constexpr size_t kMostRects = 1024;  // invalidated rectangles kept before the whole picture is taken

}  // namespace

bool ScreenView::Create(SDL_Window* window, PresentPath path) {
    window_ = window;
    presenter_ = MakePresenter(window, path);
    if (!presenter_) return false;
    const Size client = WindowClientSize();
    presentation_ = owner_.PresentationIn(*this, client);
    int x = 0, y = 0;
    if (SDL_GetMouseFocus() == window) {
        SDL_GetMouseState(&x, &y);
        pointer_ = WindowToPicture(presentation_, {x, y});
    }
    return true;
}

void ScreenView::Destroy() {
    presenter_.reset();
    window_ = nullptr;
    invalid_.clear();
    presentation_ = {};
}

bool ScreenView::Shows(uint32_t windowId) const { return window_ != nullptr && SDL_GetWindowID(window_) == windowId; }

void ScreenView::ResizeScreen(int32_t width, int32_t height) {
    presentation_ = owner_.PresentationIn(*this, {width, height});
    invalid_.push_back({0, 0, presentation_.picture.width, presentation_.picture.height});
    // The window's contents went with its old size.
    if (presenter_) presenter_->Forget();
    // Only the view the screen reports to sizes it: the main window's view,
    // hidden behind full screen, may still hear of its own size late.
    if (screen_ != nullptr && screen_->Host() == this) {
        screen_->Resize(presentation_.picture.width, presentation_.picture.height);
    }
}

void ScreenView::NotePointer(int32_t x, int32_t y) { pointer_ = WindowToPicture(presentation_, {x, y}); }

void ScreenView::InvalidateAll() {
    if (presenter_) presenter_->Forget();
    if (screen_ != nullptr) {
        const Surface& picture = screen_->GetSurface();
        invalid_.push_back({0, 0, picture.Width(), picture.Height()});
    }
}

void ScreenView::Paint() {
    if (!presenter_ || screen_ == nullptr) return;
    const Surface& picture = screen_->GetSurface();
    const Size size{picture.Width(), picture.Height()};
    if (size.width > 0 && size.height > 0 && picture.HasStorage()) {
        // Where the presentation puts the picture; at the client origin while
        // the screen has not taken the presentation's size yet.
        const Rect target = presentation_.picture == size ? presentation_.target : Rect{0, 0, size.width, size.height};
        // A moved sprite's old and new places overlap: sent once, as one.
        MergeChangedRects(invalid_);
        if (!presenter_->Present(picture, invalid_, target)) presenter_->Forget();
    }
    invalid_.clear();
}

ScreenFlags ScreenView::Flags() const { return owner_.Flags(); }

// The X server applies the player's button swap before SDL sees the buttons,
// so the left button is always the primary one here.
// The keys and pads of boost and slow motion join the buttons.
bool ScreenView::PrimaryButtonDown() const {
    return owner_.PrimaryDown((SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0);
}

bool ScreenView::SecondaryButtonDown() const {
    return owner_.SecondaryDown((SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_RMASK) != 0);
}

Size ScreenView::ViewClientSize() const {
    if (window_ == nullptr) return {};
    return presentation_.picture.width > 0 ? presentation_.picture : WindowClientSize();
}

Size ScreenView::WindowClientSize() const {
    int w = 0, h = 0;
    if (window_ != nullptr) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void ScreenView::InvalidateRect(const Rect& rect) {
    if (window_ == nullptr || rect.IsEmpty()) return;
    // Neighbouring marks of one tick often repeat: the last one is enough.
    if (!invalid_.empty() && invalid_.back() == rect) return;
    // A view left unpainted for long uploads its whole picture once.
    if (invalid_.size() >= kMostRects) {
        invalid_.assign(1, {0, 0, INT32_MAX, INT32_MAX});
        return;
    }
    invalid_.push_back(rect);
}

bool ScreenView::RecordHighScore(int32_t score) { return owner_.RecordHighScore(score); }

}  // namespace fizzant
