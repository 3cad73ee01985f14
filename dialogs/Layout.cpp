// The dialogs' layout and text helpers.
#include "dialogs/Layout.h"

#include <algorithm>
#include <cassert>

namespace fizzant {

// Adding an id a second time replaces its entry: the control gets the new rectangle, is visible
// again and drops back to z-order 0.
void DialogLayout::Add(int32_t id, Rect rect) { controls_[id] = DialogControl{rect, true, 0}; }

Rect DialogLayout::RectOf(int32_t id) const { return Control(id).rect; }

// The id must have been added before. The only check is the assert, so looking up an unknown id is
// a programming error and not a case callers can handle.
const DialogControl& DialogLayout::Control(int32_t id) const {
    const auto it = controls_.find(id);
    assert(it != controls_.end() && "no such control");
    return it->second;
}

// The writable twin of Control. It is private, so outside code changes a control through SetRect
// or, as a friend, SpreadControls.
DialogControl& DialogLayout::Mutable(int32_t id) {
    const auto it = controls_.find(id);
    assert(it != controls_.end() && "no such control");
    return it->second;
}

void DialogLayout::SetRect(int32_t id, Rect rect) { Mutable(id).rect = rect; }

namespace {

// In UTF-8 every byte after a character's first has the form 10xxxxxx. "é" is C3 A9: C3 starts a
// character, A9 does not.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

std::pair<std::string, bool> FitText(std::string_view utf8, float width,
                                     const std::function<float(std::string_view)>& measure, CutEnd cut) {
    if (measure(utf8) <= width) return {std::string(utf8), false};
    // The longest part that fits with the ellipsis, found by halving on
    // character boundaries (a longer part is never narrower).
    std::vector<size_t> bounds;  // candidate lengths kept, in bytes, increasing
    // For CutEnd::End, i counts bytes kept from the front; for Start, bytes kept from the back, so
    // the boundary is tested at size - i. The tests on i come first because they keep the index
    // inside the text. For "aé" (61 C3 A9), End gives the lengths 0 and 1, Start gives 0 and 2.
    for (size_t i = 0; i <= utf8.size(); ++i) {
        const bool boundary = cut == CutEnd::End ? (i == utf8.size() || StartsCharacter(utf8[i]))
                                                 : (i == 0 || StartsCharacter(utf8[utf8.size() - i]));
        // The full length is left out, since the whole text has already been found too wide.
        if (boundary && i < utf8.size()) bounds.push_back(i);
    }
    auto make = [&](size_t kept) {
        if (cut == CutEnd::End) {
            // Spaces next to the cut are dropped so that the ellipsis touches a word: "Big Level"
            // cut to 4 bytes becomes "Big…".
            std::string_view part = utf8.substr(0, kept);
            while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
            return std::string(part) + std::string(kEllipsis);
        }
        std::string_view part = utf8.substr(utf8.size() - kept);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        return std::string(kEllipsis) + std::string(part);
    };
    size_t low = 0, high = bounds.size();  // bounds[low - 1] fits; bounds[high] does not
    while (low < high) {
        const size_t mid = (low + high) / 2;
        // Measured with the ellipsis in place, because that is the string returned. The loop ends
        // with low as the number of candidates that fit.
        if (measure(make(bounds[mid])) <= width) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    // When not even the bare ellipsis fits, low is 0 and the ellipsis is still returned, so the
    // result can be wider than `width`.
    return {make(low == 0 ? 0 : bounds[low - 1]), true};
}

// The far edges are added from the extent, so the box keeps its exact size for odd lengths too: 13
// wide around x = 50 gives 44 to 57.
Rect TextCentredAt(Size extent, Point centre) {
    const int32_t x = centre.x - extent.width / 2;
    const int32_t y = centre.y - extent.height / 2;
    return {x, y, x + extent.width, y + extent.height};
}

Rect TextBesideControl(const DialogLayout& dialog, int32_t id, Size extent, Point offset) {
    const Rect r = dialog.RectOf(id);
    int32_t x = 0;
    int32_t y = 0;
    // offset.y alone chooses between above and beside. With the control's top at 100, a dy of 2
    // and a text 13 high, the box runs from 85 to 98.
    if (offset.y != 0) {
        y = r.top - offset.y - extent.height;
        x = offset.x != 0 ? r.left + offset.x : r.left + (r.right - r.left - extent.width) / 2;
    } else {
        x = r.right + offset.x;
        y = r.top + (r.bottom - r.top - extent.height) / 2;
    }
    return {x, y, x + extent.width, y + extent.height};
}

std::vector<TilePiece> TileWindow(Size tile, Rect rect, Point phase) {
    std::vector<TilePiece> pieces;
    if (tile.width <= 0 || tile.height <= 0 || rect.IsEmpty()) return pieces;
    // The remainder takes the sign of the phase, so a negative one is lifted into 0..width-1:
    // phase -3 with tiles 8 wide gives -3, then 5.
    int32_t px = phase.x % tile.width;
    if (px < 0) px += tile.width;
    int32_t py = phase.y % tile.height;
    if (py < 0) py += tile.height;
    // The first column must start at or left of the rectangle, or a strip would stay bare. With
    // left 10, width 8 and phase 3, 13 steps back to 5. The 64-bit type keeps the sums and the
    // loop's steps from overflowing near the int32 limits.
    int64_t x0 = int64_t{rect.left} + px;
    if (x0 > rect.left) x0 -= tile.width;
    int64_t y0 = int64_t{rect.top} + py;
    if (y0 > rect.top) y0 -= tile.height;
    for (int64_t x = x0; x < rect.right; x += tile.width) {
        for (int64_t y = y0; y < rect.bottom; y += tile.height) {
            const Rect square{static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + tile.width),
                              static_cast<int32_t>(y + tile.height)};
            const Rect part = square.Intersect(rect);
            if (part.IsEmpty()) continue;
            // A tile clipped on its left or top starts that far into the texture: a square at 5
            // clipped to 10 has source x 5.
            pieces.push_back({part, {part.left - square.left, part.top - square.top}});
        }
    }
    return pieces;
}

void SpreadControls(DialogLayout& dialog, std::initializer_list<int32_t> ids) {
    const auto n = static_cast<int32_t>(ids.size());
    if (n == 0) return;
    const Rect c = dialog.Client();
    const Rect r = dialog.RectOf(*ids.begin());
    int32_t total = 0;
    for (const int32_t id : ids) total += dialog.RectOf(id).Width();
    const auto place = [&dialog](int32_t id, Rect at) {
        DialogControl& control = dialog.Mutable(id);
        control.rect = at;
        control.visible = true;
        // The counter only grows, so a control placed later lies above those placed earlier.
        control.zOrder = ++dialog.topZ_;
    };
    if (n == 1) {
        const int32_t left = (c.right - c.left - r.Width()) / 2;
        place(*ids.begin(), {left, r.top, left + r.Width(), r.bottom});
        return;
    }
    // The free width between two margins of r.left is shared by n - 1 gaps. In a client of 300
    // with three controls 50 wide, the first at 10, the gap is (300 - 20 - 150) / 2 = 65 and the
    // others land at 125 and 240.
    const int32_t gap = (c.right - 2 * r.left - total - c.left) / (n - 1);
    int32_t k = 0;
    int32_t previousRight = r.right;
    for (const int32_t id : ids) {
        // The first control is passed over entirely, so its visibility and z-order stay as they
        // were. After the increment k is the 1-based position, which makes k == n the last
        // control.
        if (k++ == 0) continue;
        const int32_t left = previousRight + gap;
        // Stretching the last control to the margin takes up the pixels lost when the gap was
        // rounded down.
        const int32_t right = k == n ? c.right - r.left - c.left : left + dialog.RectOf(id).Width();
        place(id, {left, r.top, right, r.bottom});
        previousRight = right;
    }
}

void AlignRightEdges(DialogLayout& dialog, int32_t id, int32_t ref) {
    Rect r = dialog.RectOf(id);
    // Both edges shift by the same amount, so the width is kept; only `id` moves, never `ref`.
    const int32_t shift = dialog.RectOf(ref).right - r.right;
    r.left += shift;
    r.right += shift;
    dialog.SetRect(id, r);
}

void MoveControl(DialogLayout& dialog, int32_t id, Point to) {
    const Rect r = dialog.RectOf(id);
    // Since negative means "keep", a control cannot be moved to a negative coordinate here; 0 is a
    // real target.
    const int32_t left = to.x < 0 ? r.left : to.x;
    const int32_t top = to.y < 0 ? r.top : to.y;
    dialog.SetRect(id, {left, top, left + r.Width(), top + r.Height()});
}

Size ScaledWindowSize(Size client, int32_t factor) {
    const int32_t k = std::max<int32_t>(factor, 1);
    return {client.width * k, client.height * k};
}

ClientPoint PointerInClient(float x, float y, int32_t factor) {
    // The same floor of 1 as in ScaledWindowSize keeps the two in step and rules out a division by
    // zero. The result keeps its fraction: pixel 5 at factor 2 is 2.5.
    const float k = static_cast<float>(std::max<int32_t>(factor, 1));
    return {x / k, y / k};
}

}  // namespace fizzant
