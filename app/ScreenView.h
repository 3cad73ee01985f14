#pragma once
// ScreenView: the part of a window that shows the screen's picture. It keeps
// the rectangles the screen invalidated and, when painted, has its presenter
// send only those, with the picture where its presentation puts it: at the
// client origin when the window has the picture's size, scaled and centred
// on black in a larger one. A new client size works out the presentation and
// gives the screen the picture's size. It is also the screen's host: the
// pointer over its window (in picture pixels), the buttons, the main window's
// flags and the high-score entry.
#include <SDL.h>

#include <vector>

#include "app/Platform.h"
#include "app/Presentation.h"
#include "app/Presenter.h"
#include "screen/ScreenLibrary.h"
#include "screen/ScreenHost.h"

namespace fizzant {

class ScreenView;

// What a view asks of the window that owns it.
class ScreenViewHost {
public:
    virtual ~ScreenViewHost() = default;
    // The flags the screen reads each tick.
    virtual ScreenFlags Flags() const = 0;
    // A game's total offered to the high-score table; true when it entered.
    virtual bool RecordHighScore(int32_t score) = 0;
    // Where `view`, with a client area of `window`, shows the picture.
    virtual Presentation PresentationIn(const ScreenView& view, Size window) const = 0;
    // The boost and slow-motion controls of this tick, given the mouse's
    // buttons (the keys and pads join them); read once a tick.
    virtual bool PrimaryDown(bool mouseDown) { return mouseDown; }
    virtual bool SecondaryDown(bool mouseDown) { return mouseDown; }
};

class ScreenView final : public ScreenHost {
public:
    explicit ScreenView(ScreenViewHost& owner) : owner_(owner) {}
    ScreenView(const ScreenView&) = delete;
    ScreenView& operator=(const ScreenView&) = delete;

    // Shows the screen in `window` (not owned), presented the way `path` says.
    bool Create(SDL_Window* window, PresentPath path);
    void Destroy();
    void SetScreen(Screen* screen) { screen_ = screen; }
    SDL_Window* Window() const { return window_; }
    bool Shows(uint32_t windowId) const;

    void ResizeScreen(int32_t width, int32_t height);  // the client area has this size now
    void NotePointer(int32_t x, int32_t y);            // the pointer moved over the window (client pixels)
    void SetPointer(Point picturePoint) { pointer_ = picturePoint; }  // the keys or a pad steered it
    void InvalidateAll();                                             // the window was uncovered
    bool NeedsPaint() const { return !invalid_.empty(); }
    // Shows the invalidated rectangles of the picture.
    void Paint();

    // ScreenHost
    ScreenFlags Flags() const override;
    Point CursorPosition() const override { return pointer_; }
    bool PrimaryButtonDown() const override;
    bool SecondaryButtonDown() const override;
    // The picture's size, which is what the screen draws at.
    Size ViewClientSize() const override;
    // The window's own client size.
    Size WindowClientSize() const;
    void InvalidateRect(const Rect& rect) override;
    bool RecordHighScore(int32_t score) override;

private:
    ScreenViewHost& owner_;
    Screen* screen_ = nullptr;      // not owned
    SDL_Window* window_ = nullptr;  // not owned
    std::unique_ptr<Presenter> presenter_;
    std::vector<Rect> invalid_;  // picture rectangles to upload at the next paint
    Point pointer_;              // last pointer position over the window, picture pixels
    Presentation presentation_;  // where the picture goes in the window
};

}  // namespace fizzant
