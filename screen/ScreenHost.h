#pragma once
// What the game screen needs of the window that shows it: the pointer and the
// buttons sampled each tick, the main window's flags, the view's size, a place
// to report the rectangles that changed, and the high-score entry the main
// window owns. The window (app/) supplies the real one; HeadlessHost
// (screen/HeadlessHost.h) stands in for tests and the tool.
#include <cstdint>

#include "graphics/Surface.h"

namespace fizzant {

// The main window's flags the screen reads on every tick.
struct ScreenFlags {
    bool paused = false;            // P: the pause picture is wanted
    bool helpShown = false;         // H / F1: the help card is wanted
    bool scoresShown = false;       // S: the high-score view is wanted
    bool controlPanelOpen = false;  // the control panel dialog is up: the screen does nothing
    int32_t resolution = 0;         // 0: 800 x 600 layout, 1: 1024 x 768 (the graphics size index)
};

class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    virtual ScreenFlags Flags() const = 0;
    // The pointer in the view's client coordinates (it may lie outside the view).
    virtual Point CursorPosition() const = 0;
    // The buttons as the player uses them: the primary one is the left button,
    // or the right one when the system swaps them.
    virtual bool PrimaryButtonDown() const = 0;
    virtual bool SecondaryButtonDown() const = 0;
    // The view's client area in pixels.
    virtual Size ViewClientSize() const = 0;
    // A rectangle of the picture changed and must be shown again. The picture is
    // the screen's GetSurface(); the rectangle may reach beyond it (clip it).
    virtual void InvalidateRect(const Rect& rect) = 0;
    // Offers a game's total to the high-score table of the level being played
    // (the session's copy, written back into the level list). True: it entered.
    virtual bool RecordHighScore(int32_t score) = 0;
};

}  // namespace fizzant
