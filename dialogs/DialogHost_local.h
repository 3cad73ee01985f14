#pragma once
// A modal dialog window of our own: an SDL window with its renderer and an
// ImGui context with the dialogs' font, the pictures as textures, and the one
// event loop every dialog runs in until it ends. Used only inside this folder;
// a new dialog builds its window on DialogHost and declares its Run function
// in Dialogs.h.
#include <SDL.h>
#include <imgui.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/Layout.h"
#include "dialogs/Widgets.h"
#include "graphics/Surface.h"
#include "sdl/Sdl.h"

namespace fizzant {

class DialogPads;

// A picture uploaded for one dialog's renderer.
struct DialogPicture {
    SDL_Texture* texture = nullptr;  // owned by the host
    Size size;
    explicit operator bool() const { return texture != nullptr; }
    ImTextureID Id() const { return static_cast<ImTextureID>(texture); }
};

// What a frame of the dialog may look at besides ImGui.
struct DialogInput {
    bool enter = false;     // Return or Enter was pressed
    bool escape = false;    // Esc was pressed, and no drop-down list took it
    bool closeBox = false;  // the window's close box, or the program is asked to end
    bool helpKey = false;   // F1
};

// An open drop-down list or other popup takes the Esc key: it closes, and the
// dialog does not see the key. True when one was open. Call between NewFrame
// and the frame's widgets.
bool EscapeClosesPopup();

// The units of the text size in effect (DialogTextSize).
TextUnits CurrentTextUnits();

// How far the last frame's items reached, in the dialog's own pixels: the
// right and bottom edges of everything laid out in its top-level windows,
// beside its client area. Items that reach past it are cut off.
struct FrameReach {
    Size reach;
    Size client;
};
FrameReach LastFrameReach();

class DialogHost {
public:
    // A hidden window whose client area is `client`, centred over `owner`
    // (or the screen when there is none). Check Ok() before running. The
    // host's ImGui context is current from here on until it is destroyed.
    DialogHost(const char* title, Size client, SDL_Window* owner, uint32_t background);
    ~DialogHost();
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    bool Ok() const { return context_ != nullptr; }
    SDL_Window* Window() const { return window_.get(); }
    // Gives the window another client area (in the dialog's own pixels);
    // nothing happens when it already has it.
    void Resize(Size client);
    // The units the dialog's text is drawn in now: its layout is made with
    // them, each frame for a dialog that may stay open while they change.
    TextUnits Units() const { return {fontPercent_}; }
    // The font of the usual size, for a control that must match a picture
    // beside it (the control panel's check boxes); the text font when the
    // text is of the usual size.
    ImFont* PictureFont() const { return pictureFont_; }
    // The dialog's ImGui style, for a dialog with a look of its own.
    ImGuiStyle& Style() const;

    // The built-in bitmap, uploaded once; empty when the program has none.
    DialogPicture Picture(int number);
    DialogPicture Picture(std::string_view name);
    // Bitmap `number` with its alpha taken from the grey bitmap `maskName`.
    DialogPicture MaskedPicture(int number, std::string_view maskName);
    // A surface's pixels; `changing` for one that Refresh updates later.
    DialogPicture Upload(const Surface& surface, bool changing = false);
    void Refresh(const DialogPicture& picture, const Surface& surface);

    // While the dialog runs, `task` runs once every `periodMs`, before a
    // frame; it returns whether it changed what the dialog shows. A task
    // that changed nothing runs only once a second until input comes or it
    // changes something again, so a dialog left alone sleeps.
    void Every(uint32_t periodMs, std::function<bool()> task);

    // Shows the window and runs frames until `frame` returns a result. Each
    // frame is drawn between ImGui's NewFrame and Render; `after` (if any)
    // runs once the frame is on screen, which is where nested dialogs open.
    // A frame is made only when something may have changed (input for this
    // window, a timer that changed what shows, the frames after those while
    // ImGui settles, a held button or the text caret), and it is presented
    // only when it differs from what the window shows; otherwise the loop
    // sleeps until the next event, timer or background work.
    int RunModal(const std::function<std::optional<int>(const DialogInput&)>& frame,
                 const std::function<void()>& after = {});

private:
    struct Timer {
        uint32_t periodMs;
        uint32_t lastMs;
        std::function<bool()> task;
        bool quiet = false;  // its last run changed nothing and no input came since
        uint32_t PeriodMs() const;
    };
    // Keeps a texture for the host's life, under `key` when one is given.
    DialogPicture Keep(const std::string& key, TextureHandle texture, Size size);
    void MakeCurrent() const;
    // The dialogs' font at the text size in effect, and the usual one beside
    // it; the style's lengths scaled with them.
    void BuildFonts();
    // The largest factor, up to the one asked for, at which the window still
    // fits on its display.
    int32_t FittingScale(Size client, int32_t wanted, SDL_Window* on) const;
    // A pointer at window pixel (x, y), in the dialog's own pixels.
    ImVec2 ClientPointer(float x, float y) const;
    // The events that came within `waitMs` (`ownInput` says whether any was
    // for this dialog): ImGui has them, and what the dialog looks at is in
    // the result. An event that uncovers the window asks for a present.
    DialogInput TakeEvents(int waitMs, bool& ownInput);
    // The next event: one held back from the last batch, else SDL's, waiting
    // up to `waitMs` (negative: not at all).
    bool NextEvent(SDL_Event& e, int waitMs);
    // How long the loop may sleep before a timer is due.
    int WaitMs(uint32_t nowMs) const;
    // True when a timer changed what the dialog shows.
    bool RunDueTimers(uint32_t nowMs);
    // How often a frame is due while something moves without input (a held
    // button repeats, the caret blinks); none when nothing does.
    std::optional<int> MovingWaitMs() const;
    // Makes a frame and presents it if it differs from the last one shown;
    // `changed` says whether it did.
    std::optional<int> DrawFrame(const std::function<std::optional<int>(const DialogInput&)>& frame, DialogInput input,
                                 bool& changed);

    std::unique_ptr<DialogPads> pads_;  // the gamepads, for moving between the controls
    WindowHandle window_;
    RendererHandle renderer_;
    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;      // the context that was current before this dialog
    uint32_t background_;                   // 0x00RRGGBB behind everything
    Size client_;                           // the dialog's own size, which it lays itself out in
    int32_t scale_ = 1;                     // window pixels to one of the dialog's
    int32_t fontPercent_ = 100;             // the text size the fonts are built for
    ImFont* pictureFont_ = nullptr;         // the font of the usual size
    std::optional<ImGuiStyle> usualStyle_;  // the dialog's style at the usual text size
    bool cursorWasHidden_ = false;
    std::map<std::string, DialogPicture> pictures_;
    std::vector<TextureHandle> textures_;
    std::vector<Timer> timers_;
    std::vector<SDL_Event> deferred_;                        // other windows' events, for after the dialog
    std::deque<SDL_Event> held_;                             // the rest of a batch, for the next frame
    SDL_Scancode releasedForRepeat_ = SDL_SCANCODE_UNKNOWN;  // a repeated key ImGui was told is up
    std::optional<ImVec2> pointer_;     // our own record: the backend's global pointer lags under some X servers
    int settleFrames_ = 0;              // frames still to make while ImGui settles after a change
    bool mustPresent_ = true;           // the window lost its picture, or a texture changed
    bool presented_ = false;            // the first picture is on the screen
    std::vector<unsigned char> shown_;  // the draw data of the frame on screen
    std::vector<unsigned char> made_;   // the draw data of the frame just made
};

// A picture button's faces, uploaded.
struct PictureButton {
    DialogPicture normal, pressed, focused, disabled;
    ButtonFaces Faces() const { return {bool(pressed), bool(focused), bool(disabled)}; }
    const DialogPicture& Face(ButtonFace face) const;
};
// The faces named caption + U, D, F and X that the program has.
PictureButton LoadPictureButton(DialogHost& host, std::string_view caption);
// The button at `r` (client pixels) with the face its state calls for; true
// when it was clicked. A disabled button takes no clicks.
bool DrawPictureButton(const char* id, const PictureButton& button, Rect r, bool disabled = false);

// A track bar from 0 to `positions` at `r` (client pixels): a sunken groove
// with a raised thumb over tick marks every 10 positions. True when moved.
// The slider's grab is 11 pixels wide (the style's GrabMinSize).
bool DrawTrackBar(const char* id, Rect r, int32_t& position, int32_t positions);

// Draws a picture at a client position with its own size.
void DrawPicture(ImDrawList* list, const DialogPicture& picture, Point at);
// Draws the part of a picture that starts at `source` into `destination`.
void DrawPicturePart(ImDrawList* list, const DialogPicture& picture, Rect destination, Point source);
// The green texture (bitmap kTextureBitmap) behind the level dialog, the
// options and the folder picker: tiled over the client area from its origin,
// or its plain colour where the picture could not be had.
inline constexpr int kTextureBitmap = 245;
void DrawTexturedBackground(ImDrawList* list, const DialogPicture& texture, Size client);
// The dialogs' one look, which every host starts with: ImGui's light colours,
// square frames with a one-pixel border, no window padding or border. A
// dialog with a look of its own changes only what differs (Style()).
void ApplyDialogLook(ImGuiStyle& style);
// The dialogs' own ink: labels, headings, and the pale boxes of facts and tables.
inline constexpr uint32_t kLabelColour = 0x000040;
inline constexpr uint32_t kHeadingColour = 0x002080;
inline constexpr uint32_t kBoxBackground = 0xF4F8F0;
// The one tooltip of every dialog: black text on the desktop's pale yellow,
// wrapped at `wrapAt` (client pixels) when that is given. The caller decides
// when the item is hovered.
inline constexpr uint32_t kTooltipColour = 0xFFFFE1;
void ShowTooltip(const char* text, float wrapAt = 0);
// 0x00RRGGBB as an opaque ImGui colour.
ImU32 DialogColour(uint32_t rgb);
ImVec4 DialogColourF(uint32_t rgb);
inline ImVec2 ToImVec(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }
inline ImVec2 SizeToImVec(Size s) { return {static_cast<float>(s.width), static_cast<float>(s.height)}; }

}  // namespace fizzant
