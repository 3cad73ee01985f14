#pragma once
// The dialogs' layout and text helpers. A dialog keeps its controls'
// rectangles in client pixels in a DialogLayout; the helpers move them the way
// the dialogs lay themselves out (a row spread across the dialog, a control
// centred, right edges lined up) and say where a caption goes next to a
// control. Text is measured by the caller with the font it draws with, so the
// helpers need no platform: the ImGui code draws at the boxes they return.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Surface.h"

namespace fizzant {

// The dialogs' text size as a factor on the lengths a dialog lays itself out
// with: a length given for the usual text comes back for the text drawn now,
// so that rows, indents and boxes grow with their text. Pictures are not
// measured with it: they keep their size.
struct TextUnits {
    int32_t percent = 100;
    int32_t operator()(int32_t pixels) const { return (pixels * percent + (pixels >= 0 ? 50 : -50)) / 100; }
    float operator()(float pixels) const { return pixels * static_cast<float>(percent) / 100.0f; }
    Rect operator()(Rect r) const { return {(*this)(r.left), (*this)(r.top), (*this)(r.right), (*this)(r.bottom)}; }
    Size operator()(Size s) const { return {(*this)(s.width), (*this)(s.height)}; }
    Point operator()(Point p) const { return {(*this)(p.x), (*this)(p.y)}; }
};

struct DialogControl {
    Rect rect;  // client pixels
    bool visible = true;
    int32_t zOrder = 0;  // larger: drawn above; raised by SpreadControls
};

class DialogLayout {
public:
    explicit DialogLayout(Rect client) : client_(client) {}

    Rect Client() const { return client_; }
    void Add(int32_t id, Rect rect);
    // The control's rectangle; asserts that it exists.
    Rect RectOf(int32_t id) const;
    const DialogControl& Control(int32_t id) const;
    void SetRect(int32_t id, Rect rect);

private:
    friend void SpreadControls(DialogLayout&, std::initializer_list<int32_t>);
    DialogControl& Mutable(int32_t id);

    Rect client_;
    std::map<int32_t, DialogControl> controls_;
    int32_t topZ_ = 0;
};

// The box of a text of extent `extent` centred on `centre`.
Rect TextCentredAt(Size extent, Point centre);

// The box of a caption next to control `id`: with dy not 0, its bottom dy
// pixels above the control's top, dx pixels right of the control's left, or
// centred over the control when dx is 0; with dy 0, dx pixels right of the
// control, centred on its height.
Rect TextBesideControl(const DialogLayout& dialog, int32_t id, Size extent, Point offset);

// A text (UTF-8) that may be too wide for its place: `measure` gives a text's
// width in pixels. When the text fits `width`, it comes back whole; otherwise
// as much of it as fits beside an ellipsis ("…") at the end that is cut, the
// end (a long level name) or the start (a long folder path). Characters are
// never split. The second of the pair says whether it was cut.
enum class CutEnd { End, Start };
inline constexpr std::string_view kEllipsis = "\u2026";
std::pair<std::string, bool> FitText(std::string_view utf8, float width,
                                     const std::function<float(std::string_view)>& measure, CutEnd cut = CutEnd::End);

// The tiles that cover `rect` with a texture of size `tile` on a grid through
// (rect.left + phase.x, rect.top + phase.y): for each, the destination part
// and the point of the texture it starts at. Columns outer, rows inner.
struct TilePiece {
    Rect destination;
    Point source;
};
std::vector<TilePiece> TileWindow(Size tile, Rect rect, Point phase);

// One control: centred horizontally in the client area. Several: the first
// stays, the others follow at equal gaps so that the right margin mirrors the
// first control's left margin; the last is stretched to that edge. Each
// placed control is shown and raised.
void SpreadControls(DialogLayout& dialog, std::initializer_list<int32_t> ids);

// Moves control `id` horizontally so that its right edge meets `ref`'s.
void AlignRightEdges(DialogLayout& dialog, int32_t id, int32_t ref);

// Moves a control keeping its size; a negative coordinate keeps that one.
void MoveControl(DialogLayout& dialog, int32_t id, Point to);

// A dialog drawn `factor` times over (a factor below 1 counts as 1): its
// window's size, and where a pointer at window pixel `at` is in the dialog's
// own client pixels, which every dialog lays itself out in.
Size ScaledWindowSize(Size client, int32_t factor);
struct ClientPoint {
    float x = 0, y = 0;
    friend bool operator==(const ClientPoint&, const ClientPoint&) = default;
};
ClientPoint PointerInClient(float x, float y, int32_t factor);

}  // namespace fizzant
