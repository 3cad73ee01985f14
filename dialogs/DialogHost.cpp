// The modal dialog window: SDL window, renderer, ImGui context and event loop.
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "assets/Resources.h"
#include "dialogs/DialogHost_local.h"
#include "graphics/Bitmap.h"

namespace fizzant {

namespace {

// The dialogs' font: a plain sans serif close to the size of the classic
// dialog font; ImGui's own font when it is not installed.
constexpr const char* kDialogFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kDialogFontPixels = 13.0f;
// The loop wakes at least this often, so hover and tooltips follow the pointer.
constexpr int kFrameWaitMs = 30;

uint32_t EventWindowId(const SDL_Event& e) {
    switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
    }
}

}  // namespace

ImU32 DialogColour(uint32_t rgb) { return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255); }

ImVec4 DialogColourF(uint32_t rgb) {
    return ImVec4(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                  static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f);
}

void DrawPicture(ImDrawList* list, const DialogPicture& picture, Point at) {
    if (!picture) return;
    const ImVec2 origin = ImGui::GetWindowPos();
    const ImVec2 a(origin.x + static_cast<float>(at.x), origin.y + static_cast<float>(at.y));
    list->AddImage(picture.Id(), a,
                   ImVec2(a.x + static_cast<float>(picture.size.width), a.y + static_cast<float>(picture.size.height)));
}

DialogHost::DialogHost(const char* title, Size client, SDL_Window* owner, uint32_t background)
    : background_(background) {
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (owner != nullptr && (SDL_GetWindowFlags(owner) & SDL_WINDOW_SHOWN) != 0) {
        int ox = 0, oy = 0, ow = 0, oh = 0;
        SDL_GetWindowPosition(owner, &ox, &oy);
        SDL_GetWindowSize(owner, &ow, &oh);
        x = ox + (ow - client.width) / 2;
        y = oy + (oh - client.height) / 2;
    }
    window_ = SDL_CreateWindow(title, x, y, client.width, client.height, SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        std::fprintf(stderr, "fizzant: no dialog window: %s\n", SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        std::fprintf(stderr, "fizzant: no dialog renderer: %s\n", SDL_GetError());
        return;
    }
    previous_ = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    std::error_code ec;
    if (std::filesystem::exists(kDialogFont, ec)) io.Fonts->AddFontFromFileTTF(kDialogFont, kDialogFontPixels);
    ImGui::StyleColorsLight();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = ImVec2(0, 0);
    style.WindowBorderSize = 0;
    style.WindowRounding = 0;
    style.FrameRounding = 0;
    style.FrameBorderSize = 1;
    ImGui_ImplSDL2_InitForSDLRenderer(window_);
    ImGui_ImplSDLRenderer_Init(renderer_);
}

DialogHost::~DialogHost() {
    if (context_ != nullptr) {
        ImGui::SetCurrentContext(context_);
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context_);
        ImGui::SetCurrentContext(previous_);
    }
    for (auto& [key, picture] : pictures_) SDL_DestroyTexture(picture.texture);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (cursorWasHidden_) SDL_ShowCursor(SDL_DISABLE);
}

void DialogHost::MakeCurrent() const { ImGui::SetCurrentContext(context_); }

DialogPicture DialogHost::Upload(const std::string& key, const uint32_t* pixels, Size size, bool alpha) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                                             SDL_TEXTUREACCESS_STATIC, size.width, size.height);
    if (texture == nullptr) return {};
    SDL_UpdateTexture(texture, nullptr, pixels, size.width * 4);
    SDL_SetTextureBlendMode(texture, alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const DialogPicture picture{texture, size};
    pictures_[key] = picture;
    return picture;
}

namespace {

bool Decode(const EmbeddedResource* resource, DecodedBitmap& out) {
    return resource != nullptr && DecodeBitmap(resource->Bytes(), out) == BitmapError::None;
}

}  // namespace

DialogPicture DialogHost::Picture(int number) {
    const std::string key = "#" + std::to_string(number);
    if (const auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    DecodedBitmap bitmap;
    if (renderer_ == nullptr || !Decode(FindBitmap(number), bitmap)) return {};
    return Upload(key, bitmap.pixels.data(), {bitmap.info.width, bitmap.info.height}, false);
}

DialogPicture DialogHost::Picture(std::string_view name) {
    const std::string key(name);
    if (const auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    DecodedBitmap bitmap;
    if (renderer_ == nullptr || !Decode(FindBitmap(name), bitmap)) return {};
    return Upload(key, bitmap.pixels.data(), {bitmap.info.width, bitmap.info.height}, false);
}

DialogPicture DialogHost::MaskedPicture(int number, std::string_view maskName) {
    const std::string key = "#" + std::to_string(number) + "/" + std::string(maskName);
    if (const auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    DecodedBitmap colour;
    DecodedBitmap mask;
    if (renderer_ == nullptr || !Decode(FindBitmap(number), colour)) return {};
    if (!Decode(FindBitmap(maskName), mask) || mask.pixels.size() != colour.pixels.size()) return Picture(number);
    std::vector<uint32_t> argb(colour.pixels.size());
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = (colour.pixels[i] & 0xFFFFFFu) | ((mask.pixels[i] & 0xFFu) << 24);
    return Upload(key, argb.data(), {colour.info.width, colour.info.height}, true);
}

int DialogHost::RunModal(const std::function<std::optional<int>(const DialogInput&)>& frame,
                         const std::function<void()>& after) {
    MakeCurrent();
    // The game may have hidden the cursor over its board; a dialog always shows it.
    cursorWasHidden_ = SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE;
    SDL_ShowCursor(SDL_ENABLE);
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    const uint32_t ownId = SDL_GetWindowID(window_);
    std::vector<SDL_Event> deferred;  // other windows' events, for after the dialog
    std::optional<ImVec2> pointer;  // our own record: the backend's global pointer lags under some X servers
    for (;;) {
        DialogInput input;
        SDL_Event e;
        bool have = SDL_WaitEventTimeout(&e, kFrameWaitMs) != 0;
        while (have) {
            if (e.type == SDL_QUIT) {
                // The program is asked to end: the dialog closes, and the request
                // goes on to whoever runs below it.
                input.closeBox = true;
                deferred.push_back(e);
            } else if (EventWindowId(e) == ownId) {
                ImGui_ImplSDL2_ProcessEvent(&e);
                switch (e.type) {
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) input.closeBox = true;
                    break;
                case SDL_MOUSEMOTION:
                    pointer = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    pointer = ImVec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_RIGHT) input.rightClick = true;
                    break;
                case SDL_KEYDOWN:
                    if (e.key.repeat != 0) break;
                    if (e.key.keysym.sym == SDLK_ESCAPE) input.escape = true;
                    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input.enter = true;
                    if (e.key.keysym.sym == SDLK_F1) input.helpKey = true;
                    break;
                default: break;
                }
            } else if (e.type == SDL_WINDOWEVENT) {
                // The game holds still while a dialog is open: its timers' events
                // are dropped, but what happened to its windows (uncovered,
                // closed) is handed back when the dialog ends.
                deferred.push_back(e);
            }
            have = SDL_PollEvent(&e) != 0;
        }
        ImGui_ImplSDLRenderer_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        if (pointer) ImGui::GetIO().MousePos = *pointer;
        ImGui::NewFrame();
        const std::optional<int> result = frame(input);
        ImGui::Render();
        SDL_SetRenderDrawColor(renderer_, (background_ >> 16) & 0xFF, (background_ >> 8) & 0xFF, background_ & 0xFF,
                               255);
        SDL_RenderClear(renderer_);
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        SDL_RenderPresent(renderer_);
        if (result) {
            SDL_HideWindow(window_);
            for (SDL_Event& d : deferred) SDL_PushEvent(&d);
            return *result;
        }
        if (after) {
            after();
            MakeCurrent();  // a nested dialog had its own context
        }
    }
}

}  // namespace fizzant
