// The modal dialog window: SDL window, renderer, ImGui context and the one
// dialog loop.
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "assets/Pictures.h"
#include "assets/Resources.h"
#include "base/Diagnostics.h"
#include "dialogs/DialogHost_local.h"
#include "dialogs/DialogPads_local.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Layout.h"

namespace fizzant {

namespace {

// The dialogs' font: a plain sans serif close to the size of the classic
// dialog font; ImGui's own font when it is not installed.
constexpr const char* kDialogFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kDialogFontPixels = 13.0f;
// Every character the game's Windows-1252 texts can hold (pairs of first, last; zero ends).
constexpr ImWchar kWindows1252Glyphs[] = {
    0x0020, 0x00FF, 0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x0178, 0x017D, 0x017E, 0x0192, 0x0192, 0x02C6, 0x02C6,
    0x02DC, 0x02DC, 0x2013, 0x2014, 0x2018, 0x201A, 0x201C, 0x201E, 0x2020, 0x2022, 0x2026, 0x2026, 0x2030, 0x2030,
    0x2039, 0x203A, 0x20AC, 0x20AC, 0x2122, 0x2122, 0x266A, 0x266A, 0xFFFD, 0xFFFD, 0};  // and a note, and the
                                                                                         // placeholder of a control
                                                                                         // character
// While something may still change (ImGui settling after input, a held
// button) the loop makes a frame at least this often.
constexpr int kFrameWaitMs = 30;
// The text caret blinks in steps no shorter than this.
constexpr int kCaretWaitMs = 100;
// The longest sleep with nothing to do.
constexpr int kIdleWaitMs = 1000;
// Frames made after input or a change, for ImGui to settle: hover follows a
// frame late, and a popup or tooltip sizes itself in its second frame.
constexpr int kSettleFrames = 2;

DialogBackground& Background() {
    static DialogBackground background;
    return background;
}

std::function<void(uint32_t)>& UncoveredPainter() {
    static std::function<void(uint32_t)> repaint;
    return repaint;
}

std::function<void()>& ShownWork() {
    static std::function<void()> work;
    return work;
}

std::function<int32_t()>& ScaleSource() {
    static std::function<int32_t()> source;
    return source;
}

int32_t CurrentDialogScale() {
    const std::function<int32_t()>& source = ScaleSource();
    return source ? std::max<int32_t>(source(), 1) : 1;
}

int32_t& TextSizeValue() {
    static int32_t percent = 100;
    return percent;
}

FrameReach& LastReach() {
    static FrameReach reach;
    return reach;
}

// How far the items of the frame just made reach in its top-level windows.
Size MeasureReach() {
    const ImGuiContext& g = *GImGui;
    float right = 0, bottom = 0;
    for (const ImGuiWindow* w : g.Windows) {
        constexpr ImGuiWindowFlags kNotTheDialog =
            ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_Popup;
        if (!w->Active || (w->Flags & kNotTheDialog) != 0) continue;
        right = std::max(right, w->DC.CursorMaxPos.x - w->Pos.x + w->Scroll.x);
        bottom = std::max(bottom, w->DC.CursorMaxPos.y - w->Pos.y + w->Scroll.y);
    }
    return {static_cast<int32_t>(std::ceil(right)), static_cast<int32_t>(std::ceil(bottom))};
}

uint32_t Now() {
    const DialogBackground& b = Background();
    return b.clock ? b.clock() : SDL_GetTicks();
}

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

// Everything a frame's draw data puts on screen, as bytes: two frames that
// give the same bytes show the same picture (with the same textures).
void DrawDataBytes(const ImDrawData& data, std::vector<unsigned char>& out) {
    out.clear();
    const auto add = [&out](const auto& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        out.insert(out.end(), bytes, bytes + sizeof value);
    };
    add(data.DisplayPos);
    add(data.DisplaySize);
    add(data.FramebufferScale);
    for (int i = 0; i < data.CmdListsCount; ++i) {
        const ImDrawList& list = *data.CmdLists[i];
        add(list.VtxBuffer.Size);
        add(list.IdxBuffer.Size);
        add(list.CmdBuffer.Size);
        const auto* vertices = reinterpret_cast<const unsigned char*>(list.VtxBuffer.Data);
        out.insert(out.end(), vertices, vertices + list.VtxBuffer.size_in_bytes());
        const auto* indices = reinterpret_cast<const unsigned char*>(list.IdxBuffer.Data);
        out.insert(out.end(), indices, indices + list.IdxBuffer.size_in_bytes());
        for (const ImDrawCmd& c : list.CmdBuffer) {
            add(c.ClipRect);
            add(c.TextureId);
            add(c.VtxOffset);
            add(c.IdxOffset);
            add(c.ElemCount);
            add(c.UserCallback);
        }
    }
}

}  // namespace

void SetDialogBackground(DialogBackground background) { Background() = std::move(background); }

void SetDialogUncovered(std::function<void(uint32_t windowId)> repaint) { UncoveredPainter() = std::move(repaint); }

void WhenDialogShown(std::function<void()> work) { ShownWork() = std::move(work); }

void SetDialogScale(std::function<int32_t()> factor) { ScaleSource() = std::move(factor); }

int32_t DialogScale() { return CurrentDialogScale(); }

void SetDialogTextSize(int32_t percent) { TextSizeValue() = percent == 125 || percent == 150 ? percent : 100; }

int32_t DialogTextSize() { return TextSizeValue(); }

TextUnits CurrentTextUnits() { return {DialogTextSize()}; }

FrameReach LastFrameReach() { return LastReach(); }

bool EscapeClosesPopup() {
    if (!ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel)) return false;
    ImGui::ClosePopupsExceptModals();
    return true;
}

ImU32 DialogColour(uint32_t rgb) { return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255); }

ImVec4 DialogColourF(uint32_t rgb) {
    return ImVec4(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                  static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f);
}

void ApplyDialogLook(ImGuiStyle& style) {
    ImGui::StyleColorsLight(&style);
    style.WindowPadding = ImVec2(0, 0);
    style.WindowBorderSize = 0;
    style.WindowRounding = 0;
    style.FrameRounding = 0;
    style.FrameBorderSize = 1;
}

void ShowTooltip(const char* text, float wrapAt) {
    ImGui::PushStyleColor(ImGuiCol_PopupBg, DialogColourF(kTooltipColour));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 1));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(5, 3));
    if (wrapAt > 0) {
        ImGui::BeginTooltip();
        ImGui::PushTextWrapPos(wrapAt);
        ImGui::TextUnformatted(text);
        ImGui::PopTextWrapPos();
        ImGui::EndTooltip();
    } else {
        ImGui::SetTooltip("%s", text);
    }
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);
}

void DrawPicture(ImDrawList* list, const DialogPicture& picture, Point at) {
    DrawPicturePart(list, picture, {at.x, at.y, at.x + picture.size.width, at.y + picture.size.height}, {0, 0});
}

void DrawPicturePart(ImDrawList* list, const DialogPicture& picture, Rect destination, Point source) {
    if (!picture || picture.size.width <= 0 || picture.size.height <= 0) return;
    const ImVec2 origin = ImGui::GetWindowPos();
    const float w = static_cast<float>(picture.size.width), h = static_cast<float>(picture.size.height);
    const ImVec2 uv0(static_cast<float>(source.x) / w, static_cast<float>(source.y) / h);
    const ImVec2 uv1(static_cast<float>(source.x + destination.Width()) / w,
                     static_cast<float>(source.y + destination.Height()) / h);
    list->AddImage(
        picture.Id(),
        ImVec2(origin.x + static_cast<float>(destination.left), origin.y + static_cast<float>(destination.top)),
        ImVec2(origin.x + static_cast<float>(destination.right), origin.y + static_cast<float>(destination.bottom)),
        uv0, uv1);
}

void DrawTexturedBackground(ImDrawList* list, const DialogPicture& texture, Size client) {
    constexpr uint32_t kNoTextureColour = 0xBEE8AA;
    const Rect area{0, 0, client.width, client.height};
    if (texture) {
        for (const TilePiece& piece : TileWindow(texture.size, area, {0, 0})) {
            DrawPicturePart(list, texture, piece.destination, piece.source);
        }
    } else {
        list->AddRectFilled({0, 0}, ToImVec({area.right, area.bottom}), DialogColour(kNoTextureColour));
    }
}

const DialogPicture& PictureButton::Face(ButtonFace face) const {
    switch (face) {
    case ButtonFace::Pressed: return pressed;
    case ButtonFace::Focused: return focused;
    case ButtonFace::Disabled: return disabled;
    case ButtonFace::Normal: break;
    }
    return normal;
}

PictureButton LoadPictureButton(DialogHost& host, std::string_view caption) {
    PictureButton b;
    b.normal = host.Picture(FaceName(caption, ButtonFace::Normal));
    b.pressed = host.Picture(FaceName(caption, ButtonFace::Pressed));
    b.focused = host.Picture(FaceName(caption, ButtonFace::Focused));
    b.disabled = host.Picture(FaceName(caption, ButtonFace::Disabled));
    return b;
}

bool DrawPictureButton(const char* id, const PictureButton& button, Rect r, bool disabled) {
    ImGui::SetCursorPos(ToImVec({r.left, r.top}));
    ImGui::BeginDisabled(disabled);
    const bool clicked =
        ImGui::InvisibleButton(id, ImVec2(static_cast<float>(r.Width()), static_cast<float>(r.Height())));
    const bool held = ImGui::IsItemActive() && ImGui::IsItemHovered();
    ImGui::EndDisabled();
    const ButtonFace face = ChooseButtonFace(button.Faces(), {held, false, disabled});
    DrawPicture(ImGui::GetWindowDrawList(), button.Face(face), {r.left, r.top});
    return clicked && !disabled;
}

DialogHost::DialogHost(const char* title, Size client, SDL_Window* owner, uint32_t background)
    : background_(background), client_(client), fontPercent_(DialogTextSize()) {
    scale_ = FittingScale(client, CurrentDialogScale(), owner);
    const Size outer = ScaledWindowSize(client, scale_);
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    const bool ownerShown = owner != nullptr && (SDL_GetWindowFlags(owner) & SDL_WINDOW_SHOWN) != 0;
    if (ownerShown) {
        int ox = 0, oy = 0, ow = 0, oh = 0;
        SDL_GetWindowPosition(owner, &ox, &oy);
        SDL_GetWindowSize(owner, &ow, &oh);
        x = ox + (ow - outer.width) / 2;
        y = oy + (oh - outer.height) / 2;
        // A dialog larger than its owner stays on the owner's display.
        SDL_Rect screen{};
        const int display = SDL_GetWindowDisplayIndex(owner);
        if (display >= 0 && SDL_GetDisplayBounds(display, &screen) == 0) {
            x = std::max(screen.x, std::min(x, screen.x + screen.w - outer.width));
            y = std::max(screen.y, std::min(y, screen.y + screen.h - outer.height));
        }
    }
    window_.reset(SDL_CreateWindow(title, x, y, outer.width, outer.height, SDL_WINDOW_HIDDEN));
    if (!window_) {
        Diagnosticf("no dialog window: %s", SDL_GetError());
        return;
    }
    SetProgramIcon(window_.get());
    if (ownerShown) SDL_SetWindowModalFor(window_.get(), owner);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) {
        Diagnosticf("no dialog renderer: %s", SDL_GetError());
        return;
    }
    // Every pixel of the dialog as a square of window pixels, sharp: the
    // dialog and ImGui go on working in its own pixels.
    if (scale_ > 1) {
        const float k = static_cast<float>(scale_);
        SDL_RenderSetScale(renderer_.get(), k, k);
    }
    previous_ = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    BuildFonts();
    ImGuiStyle& style = ImGui::GetStyle();
    ApplyDialogLook(style);
    // SDL's software renderer stretches the texture ImGui draws smooth lines
    // from into blurred double lines; ImGui's plain smoothing draws well there.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        style.AntiAliasedLinesUseTex = false;
    }
    ImGui_ImplSDL2_InitForSDLRenderer(window_.get());
    pads_ = std::make_unique<DialogPads>();
    ImGui_ImplSDLRenderer_Init(renderer_.get());
}

DialogHost::~DialogHost() {
    pads_.reset();
    if (context_ != nullptr) {
        ImGui::SetCurrentContext(context_);
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context_);
        ImGui::SetCurrentContext(previous_);
    }
    textures_.clear();  // before the renderer
    renderer_.reset();
    window_.reset();
    if (cursorWasHidden_) SDL_ShowCursor(SDL_DISABLE);
}

void DialogHost::BuildFonts() {
    ImGuiIO& io = ImGui::GetIO();
    if (!io.Fonts->Fonts.empty()) {
        io.Fonts->Clear();
        ImGui_ImplSDLRenderer_DestroyFontsTexture();  // made again at the next frame
    }
    const float pixels = kDialogFontPixels * static_cast<float>(fontPercent_) / 100.0f;
    pictureFont_ = nullptr;
    std::error_code ec;
    if (std::filesystem::exists(kDialogFont, ec)) {
        // Glyphs of one texel to a pixel at whole-pixel places: a GPU and
        // SDL's software renderer, which copies rather than filters, draw
        // the same text.
        ImFontConfig font;
        font.OversampleH = 1;
        font.OversampleV = 1;
        font.PixelSnapH = true;
        io.Fonts->AddFontFromFileTTF(kDialogFont, pixels, &font, kWindows1252Glyphs);
        if (fontPercent_ != 100) {
            pictureFont_ = io.Fonts->AddFontFromFileTTF(kDialogFont, kDialogFontPixels, &font, kWindows1252Glyphs);
        }
    } else if (fontPercent_ != 100) {
        ImFontConfig font;
        font.SizePixels = pixels;
        io.Fonts->AddFontDefault(&font);
        pictureFont_ = io.Fonts->AddFontDefault();
    }
    // The dialog's paddings and spacings grow with the text.
    if (usualStyle_) {
        ImGuiStyle& style = ImGui::GetStyle();
        style = *usualStyle_;
        if (fontPercent_ != 100) style.ScaleAllSizes(static_cast<float>(fontPercent_) / 100.0f);
    }
}

int32_t DialogHost::FittingScale(Size client, int32_t wanted, SDL_Window* on) const {
    int32_t k = std::max<int32_t>(wanted, 1);
    // At the usual text size the dialogs are drawn at the factor asked for;
    // larger text may make a dialog too tall for it.
    if (fontPercent_ == 100) return k;
    SDL_Rect usable{};
    const int display = on != nullptr ? std::max(SDL_GetWindowDisplayIndex(on), 0) : 0;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return k;
    while (k > 1 && (client.width * k > usable.w || client.height * k > usable.h)) --k;
    return k;
}

void DialogHost::Resize(Size client) {
    if (client == client_) return;
    const Size before = ScaledWindowSize(client_, scale_);
    client_ = client;
    if (const int32_t k = FittingScale(client, CurrentDialogScale(), window_.get()); k != scale_) {
        scale_ = k;
        SDL_RenderSetScale(renderer_.get(), static_cast<float>(k), static_cast<float>(k));
    }
    const Size outer = ScaledWindowSize(client, scale_);
    // The window keeps its centre.
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    SDL_SetWindowSize(window_.get(), outer.width, outer.height);
    SDL_SetWindowPosition(window_.get(), x + (before.width - outer.width) / 2, y + (before.height - outer.height) / 2);
}

void DialogHost::MakeCurrent() const { ImGui::SetCurrentContext(context_); }

ImVec2 DialogHost::ClientPointer(float x, float y) const {
    const ClientPoint p = PointerInClient(x, y, scale_);
    return {p.x, p.y};
}

ImGuiStyle& DialogHost::Style() const {
    MakeCurrent();
    return ImGui::GetStyle();
}

DialogPicture DialogHost::Keep(const std::string& key, TextureHandle texture, Size size) {
    if (!texture) return {};
    const DialogPicture picture{texture.get(), size};
    textures_.push_back(std::move(texture));
    if (!key.empty()) pictures_[key] = picture;
    return picture;
}

DialogPicture DialogHost::Picture(int number) {
    const std::string key = "#" + std::to_string(number);
    if (const auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    Surface bitmap;
    if (FindBitmap(number) == nullptr || !LoadBitmap(bitmap, number)) return {};
    return Keep(key, MakeTexture(renderer_.get(), bitmap, false), {bitmap.Width(), bitmap.Height()});
}

DialogPicture DialogHost::Picture(std::string_view name) {
    const std::string key(name);
    if (const auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    // A button without one of its faces has no bitmap of that name: no picture, and nothing to say.
    Surface bitmap;
    if (FindBitmap(name) == nullptr || !LoadBitmap(bitmap, name)) return {};
    return Keep(key, MakeTexture(renderer_.get(), bitmap, false), {bitmap.Width(), bitmap.Height()});
}

DialogPicture DialogHost::MaskedPicture(int number, std::string_view maskName) {
    const std::string key = "#" + std::to_string(number) + "/" + std::string(maskName);
    if (const auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    const SurfaceHandle argb = MaskedBitmap(number, maskName);
    if (!argb) return {};
    return Keep(key, MakeBlendedTexture(renderer_.get(), *argb), {argb->w, argb->h});
}

DialogPicture DialogHost::Upload(const Surface& surface, bool changing) {
    return Keep({}, MakeTexture(renderer_.get(), surface, changing), {surface.Width(), surface.Height()});
}

void DialogHost::Refresh(const DialogPicture& picture, const Surface& surface) {
    if (!picture || !surface.HasStorage() || Size{surface.Width(), surface.Height()} != picture.size) return;
    UploadAll(picture.texture, surface);
    mustPresent_ = true;
}

void DialogHost::Every(uint32_t periodMs, std::function<bool()> task) {
    timers_.push_back({periodMs, Now(), std::move(task)});
}

int DialogHost::WaitMs(uint32_t nowMs) const {
    // Left alone, a dialog sleeps until its next timer or the idle wait ends.
    uint32_t wait = kIdleWaitMs;
    for (const Timer& t : timers_) {
        const uint32_t since = nowMs - t.lastMs;
        wait = std::min(wait, since >= t.PeriodMs() ? 0 : t.PeriodMs() - since);
    }
    return static_cast<int>(wait);
}

uint32_t DialogHost::Timer::PeriodMs() const {
    return quiet ? std::max(periodMs, static_cast<uint32_t>(kIdleWaitMs)) : periodMs;
}

bool DialogHost::RunDueTimers(uint32_t nowMs) {
    bool changed = false;
    for (Timer& t : timers_) {
        if (nowMs - t.lastMs < t.PeriodMs()) continue;
        t.lastMs = nowMs;
        t.quiet = !t.task();
        if (!t.quiet) changed = true;
    }
    return changed;
}

std::optional<int> DialogHost::MovingWaitMs() const {
    const ImGuiIO& io = ImGui::GetIO();
    for (const bool down : io.MouseDown) {
        if (down) return kFrameWaitMs;
    }
    if (io.WantTextInput) return kCaretWaitMs;
    return std::nullopt;
}

bool DialogHost::NextEvent(SDL_Event& e, int waitMs) {
    if (!held_.empty()) {
        e = held_.front();
        held_.pop_front();
        return true;
    }
    // The wait looks at the display once; the events it brought are then
    // taken from the queue without looking again.
    if (waitMs < 0) return SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    return SDL_WaitEventTimeout(&e, waitMs) != 0;
}

DialogInput DialogHost::TakeEvents(int waitMs, bool& ownInput) {
    DialogInput input;
    const uint32_t ownId = SDL_GetWindowID(window_.get());
    // ImGui sees a key only as up or down at each frame: a key pressed and
    // released (or released and pressed again) within one batch of events
    // would never reach it, and fast typing would lose its Backspaces and
    // Deletes. So a batch ends before a key's second change; the rest waits
    // for the next frame. A key pressed again while down (the system's
    // repeat, and how X reports the same key typed fast) reaches ImGui as a
    // release in one frame and a press in the next, so each counts.
    std::vector<SDL_Scancode> keysChanged;
    SDL_Event e;
    bool have = NextEvent(e, std::max(waitMs, 0));
    ownInput = false;
    while (have) {
        if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && EventWindowId(e) == ownId) {
            ownInput = true;
            const SDL_Scancode key = e.key.keysym.scancode;
            if (std::find(keysChanged.begin(), keysChanged.end(), key) != keysChanged.end()) {
                held_.push_front(e);
                break;
            }
            keysChanged.push_back(key);
            if (e.type == SDL_KEYDOWN && e.key.repeat != 0) {
                if (releasedForRepeat_ != key) {
                    SDL_Event up = e;
                    up.type = SDL_KEYUP;
                    up.key.state = SDL_RELEASED;
                    ImGui_ImplSDL2_ProcessEvent(&up);
                    releasedForRepeat_ = key;
                    held_.push_front(e);
                    break;
                }
                releasedForRepeat_ = SDL_SCANCODE_UNKNOWN;
            }
        }
        if (pads_ && pads_->Take(e, input, deferred_)) {
            ownInput = true;
        } else if (e.type == SDL_QUIT) {
            // The program is asked to end: the dialog closes, and the request
            // goes on to whoever runs below it.
            input.closeBox = true;
            ownInput = true;
            deferred_.push_back(e);
        } else if (EventWindowId(e) == ownId) {
            ImGui_ImplSDL2_ProcessEvent(&e);
            ownInput = true;
            switch (e.type) {
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) input.closeBox = true;
                if (e.window.event == SDL_WINDOWEVENT_LEAVE) pointer_ = ImVec2(-FLT_MAX, -FLT_MAX);
                // The window shows nothing of ours until the next present.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    mustPresent_ = true;
                }
                break;
            case SDL_MOUSEMOTION:
                pointer_ = ClientPointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                pointer_ = ClientPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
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
            // closed) is handed back when the dialog ends. An uncovered one
            // shows its picture again now, not only then.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED && UncoveredPainter()) UncoveredPainter()(e.window.windowID);
            deferred_.push_back(e);
        }
        have = NextEvent(e, -1);
    }
    return input;
}

std::optional<int> DialogHost::DrawFrame(const std::function<std::optional<int>(const DialogInput&)>& frame,
                                         DialogInput input, bool& changed) {
    // The dialog's style as it made it is the one of the usual text size.
    if (!usualStyle_) {
        usualStyle_ = ImGui::GetStyle();
        if (fontPercent_ != 100) ImGui::GetStyle().ScaleAllSizes(static_cast<float>(fontPercent_) / 100.0f);
    }
    if (const int32_t percent = DialogTextSize(); percent != fontPercent_) {
        fontPercent_ = percent;
        BuildFonts();
        mustPresent_ = true;
    }
    ImGui_ImplSDLRenderer_NewFrame();
    if (pads_) pads_->BeforeBackendFrame();
    ImGui_ImplSDL2_NewFrame();
    if (pads_) pads_->AfterBackendFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (scale_ > 1) {
        // The backend measured the window; the dialog is its own size, and
        // the renderer's scale makes the window's pixels of it.
        io.DisplaySize = ToImVec({client_.width, client_.height});
        io.DisplayFramebufferScale = ImVec2(1, 1);
        if (io.MousePos.x > -FLT_MAX && io.MousePos.y > -FLT_MAX) {
            const ClientPoint p = PointerInClient(io.MousePos.x, io.MousePos.y, scale_);
            io.MousePos = ImVec2(p.x, p.y);
        }
    }
    if (pointer_) io.MousePos = *pointer_;
    ImGui::NewFrame();
    if (input.escape && EscapeClosesPopup()) input.escape = false;
    const std::optional<int> result = frame(input);
    ImGui::Render();
    LastReach() = {MeasureReach(), client_};
    // Never the same picture twice: presenting is what costs, above all
    // through a software renderer.
    DrawDataBytes(*ImGui::GetDrawData(), made_);
    changed = made_ != shown_;
    if (changed || mustPresent_) {
        SDL_SetRenderDrawColor(renderer_.get(), (background_ >> 16) & 0xFF, (background_ >> 8) & 0xFF,
                               background_ & 0xFF, 255);
        SDL_RenderClear(renderer_.get());
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        SDL_RenderPresent(renderer_.get());
        shown_.swap(made_);
        mustPresent_ = false;
        if (!presented_) {
            presented_ = true;
            if (std::function<void()> work = std::exchange(ShownWork(), {})) work();
        }
    }
    return result;
}

int DialogHost::RunModal(const std::function<std::optional<int>(const DialogInput&)>& frame,
                         const std::function<void()>& after) {
    MakeCurrent();
    // The game may have hidden the cursor over its board; a dialog always shows it.
    cursorWasHidden_ = SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE;
    SDL_ShowCursor(SDL_ENABLE);
    // The game reads the pointer at its tick; a dialog follows every move.
    const Uint8 motionWas = SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
    SDL_ShowWindow(window_.get());
    SDL_RaiseWindow(window_.get());
    deferred_.clear();
    shown_.clear();
    mustPresent_ = true;
    settleFrames_ = kSettleFrames;
    for (;;) {
        // One wait: until input comes, a timer is due, the background wants to
        // run or, while something still moves, the next frame is due.
        const uint32_t now = Now();
        int64_t wait = std::min(WaitMs(now), kIdleWaitMs);
        if (const DialogBackground& b = Background(); b.tick) wait = std::min<int64_t>(wait, b.tick(now));
        const std::optional<int> moving = MovingWaitMs();
        if (mustPresent_) {
            wait = 0;
        } else if (settleFrames_ > 0) {
            wait = std::min<int64_t>(wait, kFrameWaitMs);
        } else if (moving) {
            wait = std::min<int64_t>(wait, *moving);
        }
        bool ownInput = false;
        const DialogInput input = TakeEvents(static_cast<int>(wait), ownInput);
        if (ownInput) {
            for (Timer& t : timers_) t.quiet = false;
        }
        const bool timerChanged = RunDueTimers(Now());
        // The one place that decides whether a pass draws.
        const bool draw = ownInput || timerChanged || mustPresent_ || settleFrames_ > 0 || moving;
        if (!draw) continue;
        if (ownInput || timerChanged) {
            settleFrames_ = kSettleFrames;
        } else if (settleFrames_ > 0) {
            --settleFrames_;
        }
        bool changed = false;
        const std::optional<int> result = DrawFrame(frame, input, changed);
        if (changed) settleFrames_ = std::max(settleFrames_, 1);
        if (result) {
            SDL_HideWindow(window_.get());
            // Of the events held for a next frame, what concerns the others goes on.
            const uint32_t ownId = SDL_GetWindowID(window_.get());
            for (const SDL_Event& h : held_) {
                if (h.type == SDL_QUIT || (h.type == SDL_WINDOWEVENT && EventWindowId(h) != ownId))
                    deferred_.push_back(h);
            }
            held_.clear();
            for (SDL_Event& d : deferred_) SDL_PushEvent(&d);
            deferred_.clear();
            SDL_EventState(SDL_MOUSEMOTION, motionWas);
            return *result;
        }
        if (after) {
            after();
            MakeCurrent();  // a nested dialog had its own context
        }
    }
}

}  // namespace fizzant
