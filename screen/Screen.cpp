#include "screen/Screen.h"

namespace fizzant {

void Screen::Invalidate(const Rect& rect) {
    if (host_ && !rect.IsEmpty()) host_->InvalidateRect(rect);
}

int Screen::GetFixedSizes(std::vector<Size>& sizes) const {
    sizes.clear();
    return 0;
}

void Screen::Resize(int32_t width, int32_t height) {
    GetSurface().Resize(width, height);
    Invalidate({0, 0, width, height});
}

}  // namespace fizzant
