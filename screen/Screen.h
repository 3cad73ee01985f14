#pragma once
// Screen: a picture that a window shows, draws into itself, reports which parts
// changed and is advanced by the window's tick. GameScreen is the one screen of
// the game.
#include <cstdint>
#include <vector>

#include "graphics/Surface.h"
#include "screen/ScreenHost.h"

namespace fizzant {

// The changed rectangles of one picture, fewer and smaller to send: a pair
// whose bounding box holds no more pixels than the two together (one inside
// the other, a repeat, a mover's old and new place) becomes that box, each
// rectangle in turn taking in every later one it can. Empty ones go. Every
// pixel of the rectangles given stays covered.
void MergeChangedRects(std::vector<Rect>& rects);

class Screen {
public:
    virtual ~Screen() = default;

    // The window that shows the picture and owns the flags; nullptr: none yet.
    void SetHost(ScreenHost* host) { host_ = host; }
    ScreenHost* Host() const { return host_; }

    // Marks a rectangle of the picture for repaint, if a window is set.
    virtual void Invalidate(const Rect& rect);
    virtual Size GetMinimumSize() const { return {200, 120}; }
    // The sizes the screen is drawn at, best first; 0 means any size.
    virtual int GetFixedSizes(std::vector<Size>& sizes) const;
    // One tick of elapsed milliseconds.
    virtual void Update(uint32_t /*elapsedMs*/) {}
    // The picture takes the view's new client size.
    virtual void Resize(int32_t width, int32_t height);
    virtual Surface& GetSurface() = 0;

protected:
    ScreenHost* host_ = nullptr;  // the view and main window
};

}  // namespace fizzant
