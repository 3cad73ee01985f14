#include "screen/Screen.h"

#include <algorithm>
#include <cstddef>

namespace fizzant {

namespace {

int64_t Area(const Rect& r) { return r.IsEmpty() ? 0 : static_cast<int64_t>(r.Width()) * r.Height(); }

Rect BoundsOf(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

void MergeChangedRects(std::vector<Rect>& rects) {
    std::erase_if(rects, [](const Rect& r) { return r.IsEmpty(); });
    for (size_t i = 0; i < rects.size(); ++i) {
        // Rect i takes in every later one it merges with; each growth may
        // reach one passed over before, so the scan starts again.
        for (size_t j = i + 1; j < rects.size();) {
            const Rect box = BoundsOf(rects[i], rects[j]);
            if (Area(box) <= Area(rects[i]) + Area(rects[j])) {
                rects[i] = box;
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                j = i + 1;
            } else {
                ++j;
            }
        }
    }
}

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
