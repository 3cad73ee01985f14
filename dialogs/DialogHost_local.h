#pragma once
// A modal dialog window of our own: an SDL window with its renderer and an
// ImGui context, the built-in pictures as textures, and the small event loop
// that runs until the dialog ends. Used only inside this folder.
#include <SDL.h>
#include <imgui.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/Surface.h"

namespace fizzant {

// A picture of the program uploaded for one dialog's renderer.
struct DialogPicture {
    SDL_Texture* texture = nullptr;  // owned by the host
    Size size;
    explicit operator bool() const { return texture != nullptr; }
    ImTextureID Id() const { return static_cast<ImTextureID>(texture); }
};

// What a frame of the dialog may look at besides ImGui.
struct DialogInput {
    bool enter = false;       // Return or Enter was pressed
    bool escape = false;      // Esc was pressed
    bool closeBox = false;    // the window's close box, or the program is asked to end
    bool rightClick = false;  // the secondary button went down inside the client area
    bool helpKey = false;     // F1
};

class DialogHost {
public:
    // A hidden window whose client area is `client`, centred over `owner`
    // (or the screen when there is none). Check Ok() before running.
    DialogHost(const char* title, Size client, SDL_Window* owner, uint32_t background);
    ~DialogHost();
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    bool Ok() const { return context_ != nullptr; }
    SDL_Window* Window() const { return window_; }

    // The built-in bitmap, uploaded once; empty when the program has none.
    DialogPicture Picture(int number);
    DialogPicture Picture(std::string_view name);
    // Bitmap `number` with its alpha taken from the grey bitmap `maskName`.
    DialogPicture MaskedPicture(int number, std::string_view maskName);

    // Shows the window and runs frames until `frame` returns a result. Each
    // frame is drawn between ImGui's NewFrame and Render; `after` (if any)
    // runs once the frame is on screen, which is where nested dialogs open.
    int RunModal(const std::function<std::optional<int>(const DialogInput&)>& frame,
                 const std::function<void()>& after = {});

private:
    DialogPicture Upload(const std::string& key, const uint32_t* pixels, Size size, bool alpha);
    void MakeCurrent() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;  // the context that was current before this dialog
    uint32_t background_;               // 0x00RRGGBB behind everything
    bool cursorWasHidden_ = false;
    std::map<std::string, DialogPicture> pictures_;
};

// Draws a picture at a client position with its own size.
void DrawPicture(ImDrawList* list, const DialogPicture& picture, Point at);
// 0x00RRGGBB as an opaque ImGui colour.
ImU32 DialogColour(uint32_t rgb);
ImVec4 DialogColourF(uint32_t rgb);

}  // namespace fizzant
