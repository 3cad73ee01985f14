// The program's icon for the desktop's menus and launchers: three of the
// game's bubbles packed as on the board, the top one holding a crown. Each
// size is drawn on its own so that edges fall on whole pixels: the bubbles
// are half the icon across and sit on the pixel grid, and the crown is left
// out below 48 pixels, where it would be a smudge.
#include "assets/art/ArtKit.h"
#include "assets/art/CreatureKit.h"
#include "assets/art/GamePictures.h"

#include <cmath>

namespace fizzant::art {

namespace {
// Bubble kinds of the three bubbles (red, green and blue): the lower left,
// the lower right, the top, which holds the crown.
constexpr int kLowerLeft = 1;
constexpr int kLowerRight = 6;
constexpr int kTop = 2;
}  // namespace

Canvas DrawAppIcon(int size) {
    Canvas c(size, size);
    const int d = size / 2;  // a bubble's diameter
    // Packed as on the board: the top bubble's centre one row pitch above the lower ones'.
    const int lowerTop = size - d;
    const int top = std::max(0, lowerTop - static_cast<int>(std::lround(d * 0.8660254038)));
    c.Draw(BubbleCanvas(kLowerLeft, d), 0, lowerTop);
    c.Draw(BubbleCanvas(kLowerRight, d), size - d, lowerTop);
    const Canvas topBubble = BubbleCanvas(kTop, d);
    c.Draw(topBubble, (size - d) / 2, top);
    if (size >= 48) {
        cairo_t* cr = c.Context();
        cairo_save(cr);
        cairo_translate(cr, (size - d) / 2, top);
        cairo_scale(cr, d / kDesign, d / kDesign);
        DrawFriend(cr, 0, 0);
        cairo_restore(cr);
    }
    return c;
}

}  // namespace fizzant::art
