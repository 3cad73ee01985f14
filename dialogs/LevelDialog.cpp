#include "dialogs/LevelDialog.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "assets/Pictures.h"
#include "assets/Resources.h"
#include "rules/CodePage.h"

namespace fizzant {
namespace {

constexpr Size kButtonSize{130, 24};   // BUT130_ pictures
constexpr Size kArrowSize{32, 24};     // the number box's arrow pictures
constexpr int32_t kDigitCellWidth = 16;

int32_t DecimalDigits(int32_t v) {
    int32_t n = 1;
    for (int64_t a = v < 0 ? -int64_t{v} : v; a >= 10; a /= 10) ++n;
    return n;
}

Rect Placed(Point at, Size size) { return {at.x, at.y, at.x + size.width, at.y + size.height}; }

// A control moved so that it stands centred across the client area, its top kept.
Rect CentredAcross(Rect r, int32_t clientWidth) {
    const int32_t left = (clientWidth - r.Width()) / 2;
    return {left, r.top, left + r.Width(), r.bottom};
}

}  // namespace

int32_t SliderPosition(double value) {
    const double p = value * 100 + 0.5;
    // The slider keeps its position within its range, whatever a file held.
    if (!(p >= 0.0)) return 0;
    if (p >= kSliderPositions) return kSliderPositions;
    return static_cast<int32_t>(p);
}

double SliderValue(int32_t position) { return position * 0.01; }

int32_t NumberBoxValue(const LevelNumberBox& box, int32_t value) {
    return std::clamp(value, box.minimum, box.maximum);
}

LevelDialogLayout ComputeLevelDialogLayout() {
    LevelDialogLayout l;
    const Rect client = DialogRect(0, 0, 400, 278);
    l.client = {client.Width(), client.Height()};

    const Rect add = DialogRect(16, 230, 50, 14);
    l.addButton = Placed({add.left, add.top}, kButtonSize);
    // Button 2's right edge lines up with slider 1022's.
    const Rect cancel = DialogRect(313, 230, 50, 14);
    const int32_t alignedRight = kLevelSliders[4].rect.right;
    l.cancelButton = Placed({alignedRight - kButtonSize.width, cancel.top}, kButtonSize);

    l.nameBox = DialogRect(14, 27, 107, 14);

    // A number box is never narrower than its placeholder: room for its digits
    // between the two arrows, and three pixels of frame on every side.
    const std::array<Rect, 3> placeholders = {DialogRect(151, 70, 55, 15), DialogRect(151, 110, 55, 15),
                                              DialogRect(151, 150, 55, 15)};
    for (size_t i = 0; i < placeholders.size(); ++i) {
        const LevelNumberBox& box = kLevelNumberBoxes[i];
        const int32_t cells = std::max(DecimalDigits(box.minimum), DecimalDigits(box.maximum));
        const int32_t w = std::max(kDigitCellWidth * cells + 2 * kArrowSize.width + 6, placeholders[i].Width());
        const Rect r = Placed({placeholders[i].left, placeholders[i].top}, {w, kArrowSize.height + 6});
        l.numberBoxes[i] = CentredAcross(r, l.client.width);
    }
    l.checkBoxes = {CentredAcross(DialogRect(160, 199, 8, 8), l.client.width),
                    CentredAcross(DialogRect(161, 230, 8, 8), l.client.width)};

    // The gauge stands centred on its placeholder's middle, at its top.
    const Rect g = DialogRect(271, 27, 108, 24);
    l.gauge = Placed({g.left + g.Width() / 2 - DifficultyGauge::kSize.width / 2, g.top}, DifficultyGauge::kSize);
    return l;
}

void WriteRulesToControls(const LevelRules& rules, LevelControls& controls) {
    for (size_t i = 0; i < kLevelNumberBoxes.size(); ++i) {
        const LevelNumberBox& box = kLevelNumberBoxes[i];
        controls.numbers[i] = NumberBoxValue(box, rules.*box.field);
    }
    for (size_t i = 0; i < kLevelSliders.size(); ++i) controls.sliders[i] = SliderPosition(rules.*kLevelSliders[i].field);
    for (size_t i = 0; i < kLevelCheckBoxes.size(); ++i) controls.checks[i] = rules.*kLevelCheckBoxes[i].field;
}

void ReadControlsIntoRules(const LevelControls& controls, LevelRules& rules) {
    for (size_t i = 0; i < kLevelNumberBoxes.size(); ++i) rules.*kLevelNumberBoxes[i].field = controls.numbers[i];
    for (size_t i = 0; i < kLevelSliders.size(); ++i) rules.*kLevelSliders[i].field = SliderValue(controls.sliders[i]);
    for (size_t i = 0; i < kLevelCheckBoxes.size(); ++i) rules.*kLevelCheckBoxes[i].field = controls.checks[i];
}

LevelCreationDialog::LevelCreationDialog(const LevelRules& rules, bool viewOnly)
    : viewOnly_(viewOnly), layout_(ComputeLevelDialogLayout()) {
    rules_.Assign(rules);
}

void LevelCreationDialog::Open(const Surface* backgroundTexture) {
    gauge_.SetRange(0.0, 100.0);
    gauge_.SetBackground(backgroundTexture, {layout_.gauge.left, layout_.gauge.top});
    controls_.name = "Copy of " + rules_.name;
    WriteRulesToControls(rules_, controls_);
    // The gauge shows its face at once; the first tick swings the needle.
    gauge_.Render();
}

void LevelCreationDialog::Tick() {
    if (viewOnly_) {
        WriteRulesToControls(rules_, controls_);
        controls_.name = rules_.name;
    } else {
        ReadControlsIntoRules(controls_, rules_);
    }
    gauge_.SetValue(rules_.DifficultyEstimate() * 100.0, true);
}

void LevelCreationDialog::SliderMoved() {
    if (!viewOnly_) ReadControlsIntoRules(controls_, rules_);
}

void LevelCreationDialog::Close() {
    rules_.name = controls_.name;
    if (!viewOnly_) ReadControlsIntoRules(controls_, rules_);
}

std::string_view LevelCreationDialog::ButtonPicture(int button) const {
    if (viewOnly_) return "BUT130_OKAY";
    return button == 1 ? "BUT130_ADD" : "BUT130_CANCEL";
}

}  // namespace fizzant

// ---------------------------------------------------------------------------
// The window: an SDL window of its own with Dear ImGui over SDL's renderer,
// run modally until a button, Esc, Enter or the close box ends it.

namespace fizzant {
namespace {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kLabelFontPixels = 13.0f;  // close to the dialog's 8-point sans serif
// Every character the game's Windows-1252 names can hold (pairs of first, last; zero ends).
constexpr ImWchar kWindows1252Glyphs[] = {0x0020, 0x00FF, 0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x0178,
                                          0x017D, 0x017E, 0x0192, 0x0192, 0x02C6, 0x02C6, 0x02DC, 0x02DC,
                                          0x2013, 0x2014, 0x2018, 0x201A, 0x201C, 0x201E, 0x2020, 0x2022,
                                          0x2026, 0x2026, 0x2030, 0x2030, 0x2039, 0x203A, 0x20AC, 0x20AC,
                                          0x2122, 0x2122, 0};
constexpr ImU32 kLabelColour = IM_COL32(0, 0, 64, 255);
constexpr int32_t kLabelGap = 2;  // pixels between a label's bottom and its control

// A picture on the renderer with its size.
struct Picture {
    TexturePtr texture;
    int32_t width = 0;
    int32_t height = 0;
    explicit operator bool() const { return texture != nullptr; }
    ImTextureID Id() const { return static_cast<ImTextureID>(texture.get()); }
};

// Uploads a surface's logical area; a streaming texture when it will change.
Picture Upload(SDL_Renderer* renderer, const Surface& s, bool streaming) {
    Picture p;
    if (!s.HasStorage() || s.Width() <= 0 || s.Height() <= 0) return p;
    p.texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                      streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                      s.Width(), s.Height()));
    if (!p.texture) return p;
    SDL_UpdateTexture(p.texture.get(), nullptr, s.Row(0), s.Pitch() * static_cast<int>(sizeof(Pixel)));
    p.width = s.Width();
    p.height = s.Height();
    return p;
}

Picture LoadPicture(SDL_Renderer* renderer, int number) {
    Surface s;
    if (!LoadBitmap(s, number)) return {};
    return Upload(renderer, s, false);
}

Picture LoadPicture(SDL_Renderer* renderer, const std::string& name) {
    const EmbeddedResource* r = FindBitmap(name);
    Surface s;
    if (r == nullptr || s.LoadBitmap(r->Bytes()) != BitmapError::None) {
        std::fprintf(stderr, "fizzant: no picture %s\n", name.c_str());
        return {};
    }
    return Upload(renderer, s, false);
}

// A picture button: the normal picture, or the pressed one while held down.
struct PictureButton {
    Picture up;
    Picture down;
};

PictureButton LoadButton(SDL_Renderer* renderer, std::string_view base) {
    return {LoadPicture(renderer, std::string(base) + "U"), LoadPicture(renderer, std::string(base) + "D")};
}

ImVec2 ToIm(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// Returns true when clicked (released over the button).
bool DrawPictureButton(const char* id, const PictureButton& b, Rect r) {
    ImGui::SetCursorPos(ToIm({r.left, r.top}));
    const bool clicked = ImGui::InvisibleButton(id, ImVec2(static_cast<float>(r.Width()), static_cast<float>(r.Height())));
    const bool held = ImGui::IsItemActive() && ImGui::IsItemHovered();
    const Picture& pic = held && b.down ? b.down : b.up;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    if (pic) {
        dl->AddImage(pic.Id(), ToIm({r.left, r.top}), ToIm({r.right, r.bottom}));
    } else {
        dl->AddRectFilled(ToIm({r.left, r.top}), ToIm({r.right, r.bottom}), IM_COL32(200, 200, 200, 255));
    }
    return clicked;
}

// The raised-outer, sunken-inner frame of a number box.
void DrawBumpEdge(ImDrawList* dl, Rect r) {
    const ImU32 light = IM_COL32(255, 255, 255, 255), shade = IM_COL32(128, 128, 128, 255);
    auto frame = [dl](Rect q, ImU32 topLeft, ImU32 bottomRight) {
        const float l = static_cast<float>(q.left), t = static_cast<float>(q.top);
        const float rr = static_cast<float>(q.right - 1), b = static_cast<float>(q.bottom - 1);
        dl->AddRectFilled({l, t}, {rr + 1, t + 1}, topLeft);
        dl->AddRectFilled({l, t}, {l + 1, b + 1}, topLeft);
        dl->AddRectFilled({rr, t}, {rr + 1, b + 1}, bottomRight);
        dl->AddRectFilled({l, b}, {rr + 1, b + 1}, bottomRight);
    };
    frame(r, light, shade);
    frame({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, shade, light);
}

struct NumberBoxArt {
    Picture digits;  // 174: digits 0-9 on top, a blank cell and a minus below, 16 x 24 cells
    PictureButton left, right;
};

// A number box: seven-segment digits between two arrow buttons. Returns true
// when an arrow changed the value.
bool DrawNumberBox(const char* id, const NumberBoxArt& art, const LevelNumberBox& box, Rect r, int32_t& value) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(ToIm({r.left, r.top}), ToIm({r.right, r.bottom}), IM_COL32(0, 0, 0, 255));
    DrawBumpEdge(dl, r);

    const int32_t aw = 32, ah = 24, cw = 16;
    const int32_t cells = std::max(DecimalDigits(box.minimum), DecimalDigits(box.maximum));
    const int32_t x0 = r.left + (r.Width() - (2 * aw + 6) - cw * cells) / 2 + aw + 3;
    std::string text = std::to_string(value);
    if (static_cast<int32_t>(text.size()) < cells) text.insert(0, static_cast<size_t>(cells) - text.size(), ' ');
    if (art.digits) {
        const float sw = static_cast<float>(art.digits.width), sh = static_cast<float>(art.digits.height);
        int32_t x = x0;
        for (const char ch : text) {
            // A digit from the top row; a minus and the blank from the bottom row.
            const Point cell = ch >= '0' && ch <= '9' ? Point{(ch - '0') * cw, 0} : ch == '-' ? Point{cw, 24} : Point{0, 24};
            dl->AddImage(art.digits.Id(), ToIm({x, r.top + 3}), ToIm({x + cw, r.top + 3 + 24}),
                         {cell.x / sw, cell.y / sh}, {(cell.x + cw) / sw, (cell.y + 24) / sh});
            x += cw;
        }
    }
    ImGui::PushID(id);
    bool changed = false;
    if (DrawPictureButton("<", art.left, {r.left + 3, r.top + 3, r.left + 3 + aw, r.top + 3 + ah})) {
        const int32_t v = std::max(value - box.step, box.minimum);
        changed = v != value;
        value = v;
    }
    if (DrawPictureButton(">", art.right, {r.right - 3 - aw, r.top + 3, r.right - 3, r.top + 3 + ah})) {
        const int32_t v = std::min(value + box.step, box.maximum);
        changed = changed || v != value;
        value = v;
    }
    ImGui::PopID();
    return changed;
}

// A track bar: an ImGui slider without text whose frame and grab are hidden,
// drawn instead as a sunken groove with a raised thumb over tick marks every
// 10 positions.
bool DrawTrackBar(const char* id, Rect r, int32_t& position) {
    constexpr float kGrab = 11.0f;  // the slider's grab width (GrabMinSize)
    ImGui::SetCursorPos(ToIm({r.left, r.top + 2}));
    ImGui::SetNextItemWidth(static_cast<float>(r.Width()));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_SliderGrab, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Border, IM_COL32(0, 0, 0, 0));
    const bool moved = ImGui::SliderInt(id, &position, 0, kSliderPositions, "", ImGuiSliderFlags_NoInput);
    ImGui::PopStyleColor(6);
    const bool hot = ImGui::IsItemHovered() || ImGui::IsItemActive();
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    // Where ImGui puts the grab's centre for a position.
    const float first = min.x + 2.0f + kGrab * 0.5f, span = (max.x - min.x) - 4.0f - kGrab;
    auto centre = [&](int32_t p) { return std::floor(first + span * static_cast<float>(p) / kSliderPositions); };
    ImDrawList* dl = ImGui::GetWindowDrawList();

    const float mid = std::floor((min.y + max.y) * 0.5f);
    const ImVec2 g0{min.x + 2.0f, mid - 2.0f}, g1{max.x - 2.0f, mid + 2.0f};
    dl->AddRectFilled(g0, g1, IM_COL32(236, 240, 236, 255));
    dl->AddRectFilled(g0, {g1.x, g0.y + 1}, IM_COL32(110, 118, 130, 255));
    dl->AddRectFilled(g0, {g0.x + 1, g1.y}, IM_COL32(110, 118, 130, 255));
    dl->AddRectFilled({g0.x, g1.y - 1}, g1, IM_COL32(255, 255, 255, 255));
    dl->AddRectFilled({g1.x - 1, g0.y}, g1, IM_COL32(255, 255, 255, 255));

    for (int32_t p = 0; p <= kSliderPositions; p += 10) {
        const float x = centre(p), top = max.y + 3.0f, length = (p % 50 == 0) ? 5.0f : 3.0f;
        dl->AddRectFilled({x, top}, {x + 1.0f, top + length}, kLabelColour);
    }

    const float cx = centre(std::clamp(position, 0, kSliderPositions));
    const ImVec2 t0{cx - 5.0f, min.y}, t1{cx + 6.0f, max.y};
    const ImU32 topColour = hot ? IM_COL32(120, 160, 235, 255) : IM_COL32(92, 128, 210, 255);
    const ImU32 bottomColour = hot ? IM_COL32(36, 70, 160, 255) : IM_COL32(26, 52, 132, 255);
    dl->AddRectFilledMultiColor(t0, t1, topColour, topColour, bottomColour, bottomColour);
    dl->AddRect(t0, t1, IM_COL32(10, 24, 70, 255));
    dl->AddRectFilled({t0.x + 1, t0.y + 1}, {t1.x - 1, t0.y + 2}, IM_COL32(200, 220, 255, 160));
    return moved;
}

void DrawLabelAbove(ImDrawList* dl, std::string_view text, Rect control) {
    const ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size());
    const int32_t w = static_cast<int32_t>(size.x), h = static_cast<int32_t>(size.y);
    const int32_t x = control.left + (control.Width() - w) / 2;
    const int32_t y = control.top - kLabelGap - h;
    dl->AddText(ToIm({x, y}), kLabelColour, text.data(), text.data() + text.size());
}

void StyleDialog() {
    ImGuiStyle& st = ImGui::GetStyle();
    st.WindowPadding = {0, 0};
    st.WindowBorderSize = 0;
    st.FrameBorderSize = 1;
    st.FrameRounding = 2;
    st.GrabRounding = 2;
    st.GrabMinSize = 11;
    ImVec4* c = st.Colors;
    c[ImGuiCol_Text] = {0.0f, 0.0f, 0.0f, 1.0f};
    c[ImGuiCol_Border] = {0.0f, 0.0f, 0.25f, 0.55f};
    c[ImGuiCol_BorderShadow] = {0, 0, 0, 0};
    c[ImGuiCol_FrameBg] = {0.94f, 0.96f, 0.94f, 1.0f};
    c[ImGuiCol_FrameBgHovered] = {1.0f, 1.0f, 1.0f, 1.0f};
    c[ImGuiCol_FrameBgActive] = {1.0f, 1.0f, 1.0f, 1.0f};
    c[ImGuiCol_SliderGrab] = {0.16f, 0.30f, 0.62f, 1.0f};
    c[ImGuiCol_SliderGrabActive] = {0.08f, 0.18f, 0.48f, 1.0f};
    c[ImGuiCol_CheckMark] = {0.0f, 0.0f, 0.5f, 1.0f};
    c[ImGuiCol_TextSelectedBg] = {0.25f, 0.45f, 0.85f, 0.45f};
    c[ImGuiCol_NavHighlight] = {0, 0, 0, 0};
}

// Keeps the ImGui context the caller had (the control panel's) and restores it.
class ImGuiScope {
public:
    ImGuiScope() : previous_(ImGui::GetCurrentContext()), own_(ImGui::CreateContext()) { ImGui::SetCurrentContext(own_); }
    ~ImGuiScope() {
        ImGui::DestroyContext(own_);
        ImGui::SetCurrentContext(previous_);
    }
    ImGuiScope(const ImGuiScope&) = delete;
    ImGuiScope& operator=(const ImGuiScope&) = delete;

private:
    ImGuiContext* previous_;
    ImGuiContext* own_;
};

// The name box edits UTF-8; the rules hold Windows-1252. `forced` replaces
// what the box holds, also while the player is typing in it.
struct NameBox {
    std::string text;     // UTF-8
    bool forced = false;
};

int NameBoxCallback(ImGuiInputTextCallbackData* data) {
    auto* box = static_cast<NameBox*>(data->UserData);
    if (box->forced && data->EventFlag == ImGuiInputTextFlags_CallbackAlways) {
        data->DeleteChars(0, data->BufTextLen);
        data->InsertChars(0, box->text.c_str());
        box->forced = false;
    }
    return 0;
}

}  // namespace

bool RunLevelCreationDialog(SDL_Window* parent, LevelRules& rules, bool viewOnly) {
    LevelCreationDialog dialog(rules, viewOnly);
    const LevelDialogLayout& layout = dialog.Layout();
    const std::string caption(dialog.Caption());

    // Centred over the parent window.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (parent != nullptr) {
        int px = 0, py = 0, pw = 0, ph = 0;
        SDL_GetWindowPosition(parent, &px, &py);
        SDL_GetWindowSize(parent, &pw, &ph);
        x = px + (pw - layout.client.width) / 2;
        y = py + (ph - layout.client.height) / 2;
    }
    WindowPtr window(SDL_CreateWindow(caption.c_str(), x, y, layout.client.width, layout.client.height, SDL_WINDOW_SHOWN));
    if (!window) {
        std::fprintf(stderr, "fizzant: level dialog window: %s\n", SDL_GetError());
        return false;
    }
    if (parent != nullptr) SDL_SetWindowModalFor(window.get(), parent);
    RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, 0));
    if (!renderer) {
        std::fprintf(stderr, "fizzant: level dialog renderer: %s\n", SDL_GetError());
        return false;
    }
    const uint32_t windowId = SDL_GetWindowID(window.get());

    ImGuiScope imguiScope;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (io.Fonts->AddFontFromFileTTF(kLabelFont, kLabelFontPixels, nullptr, kWindows1252Glyphs) == nullptr) io.Fonts->AddFontDefault();
    StyleDialog();
    ImGui_ImplSDL2_InitForSDLRenderer(window.get());
    ImGui_ImplSDLRenderer_Init(renderer.get());

    // The pictures (released before the renderer).
    Surface texture;
    LoadBitmap(texture, 245);
    const Picture background = Upload(renderer.get(), texture, false);
    const PictureButton button1 = LoadButton(renderer.get(), dialog.ButtonPicture(1));
    const PictureButton button2 = LoadButton(renderer.get(), dialog.ButtonPicture(2));
    NumberBoxArt numberArt;
    numberArt.digits = LoadPicture(renderer.get(), 174);
    numberArt.left = {LoadPicture(renderer.get(), 169), LoadPicture(renderer.get(), 168)};
    numberArt.right = {LoadPicture(renderer.get(), 171), LoadPicture(renderer.get(), 170)};
    dialog.Gauge().LoadPieces();
    dialog.Open(texture.HasStorage() ? &texture : nullptr);
    Picture gauge = Upload(renderer.get(), dialog.Gauge().Picture(), true);

    NameBox name{Windows1252ToUtf8(dialog.Controls().name)};
    std::vector<SDL_Event> deferred;  // other windows' window events and a quit, for after the dialog
    ImVec2 mouse{-FLT_MAX, -FLT_MAX};
    uint32_t lastTick = SDL_GetTicks();
    int result = 0;  // 1 OK, 2 Cancel
    while (result == 0) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 10) != 0) {
            do {
                if (e.type == SDL_QUIT) {
                    deferred.push_back(e);
                    result = 2;
                    continue;
                }
                if (e.type == SDL_WINDOWEVENT && e.window.windowID != windowId) {
                    deferred.push_back(e);
                    continue;
                }
                // The modal dialog takes every other window's input for itself.
                uint32_t target = windowId;
                switch (e.type) {
                    case SDL_KEYDOWN: case SDL_KEYUP: target = e.key.windowID; break;
                    case SDL_TEXTINPUT: target = e.text.windowID; break;
                    case SDL_TEXTEDITING: target = e.edit.windowID; break;
                    case SDL_MOUSEMOTION: target = e.motion.windowID; break;
                    case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: target = e.button.windowID; break;
                    case SDL_MOUSEWHEEL: target = e.wheel.windowID; break;
                    default: break;
                }
                if (target != windowId) continue;
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) result = 2;
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) mouse = {-FLT_MAX, -FLT_MAX};
                if (e.type == SDL_MOUSEMOTION) mouse = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
                if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
                    mouse = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
                if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
                    // Enter is the default button (Add, or OK when viewing); Esc cancels.
                    const SDL_Keycode k = e.key.keysym.sym;
                    if (k == SDLK_ESCAPE) result = 2;
                    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) result = 1;
                }
                ImGui_ImplSDL2_ProcessEvent(&e);
            } while (SDL_PollEvent(&e) != 0);
        }
        if (result != 0) break;

        ImGui_ImplSDLRenderer_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        io.MousePos = mouse;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(ToIm({layout.client.width, layout.client.height}));
        ImGui::Begin("##level", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBackground |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
        ImDrawList* back = ImGui::GetBackgroundDrawList();
        // The texture tiled from the client origin, then the labels over it.
        if (background) {
            for (int32_t ty = 0; ty < layout.client.height; ty += background.height)
                for (int32_t tx = 0; tx < layout.client.width; tx += background.width)
                    back->AddImage(background.Id(), ToIm({tx, ty}), ToIm({tx + background.width, ty + background.height}));
        } else {
            back->AddRectFilled({0, 0}, ToIm({layout.client.width, layout.client.height}), IM_COL32(190, 232, 170, 255));
        }
        for (const LevelSlider& s : kLevelSliders) DrawLabelAbove(back, s.label, s.rect);
        for (size_t i = 0; i < kLevelNumberBoxes.size(); ++i)
            DrawLabelAbove(back, kLevelNumberBoxes[i].label, layout.numberBoxes[i]);
        for (size_t i = 0; i < kLevelCheckBoxes.size(); ++i)
            DrawLabelAbove(back, kLevelCheckBoxes[i].label, layout.checkBoxes[i]);
        DrawLabelAbove(back, "Name of Level", layout.nameBox);
        DrawLabelAbove(back, "Difficulty Estimate", layout.gauge);

        LevelControls& c = dialog.Controls();
        // Name box.
        ImGui::SetCursorPos(ToIm({layout.nameBox.left, layout.nameBox.top}));
        ImGui::SetNextItemWidth(static_cast<float>(layout.nameBox.Width()));
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {4.0f, (layout.nameBox.Height() - kLabelFontPixels) * 0.5f});
        ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(255, 255, 255, 255));
        if (ImGui::InputText("##name", &name.text, ImGuiInputTextFlags_CallbackAlways, NameBoxCallback, &name))
            c.name = Utf8ToWindows1252(name.text);
        ImGui::PopStyleColor();
        ImGui::PopStyleVar();

        // Sliders.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {4.0f, 2.0f});
        for (size_t i = 0; i < kLevelSliders.size(); ++i) {
            ImGui::PushID(kLevelSliders[i].id);
            if (DrawTrackBar("##slider", kLevelSliders[i].rect, c.sliders[i])) dialog.SliderMoved();
            ImGui::PopID();
        }
        ImGui::PopStyleVar();

        for (size_t i = 0; i < kLevelNumberBoxes.size(); ++i) {
            ImGui::PushID(kLevelNumberBoxes[i].id);
            DrawNumberBox("##number", numberArt, kLevelNumberBoxes[i], layout.numberBoxes[i], c.numbers[i]);
            ImGui::PopID();
        }

        // Check boxes: a bare box the size of the template's.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0.0f, 0.0f});
        ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(255, 255, 255, 255));
        for (size_t i = 0; i < kLevelCheckBoxes.size(); ++i) {
            ImGui::PushID(kLevelCheckBoxes[i].id);
            ImGui::SetCursorPos(ToIm({layout.checkBoxes[i].left, layout.checkBoxes[i].top}));
            bool checked = c.checks[i];
            if (ImGui::Checkbox("##check", &checked)) c.checks[i] = checked;
            ImGui::PopID();
        }
        ImGui::PopStyleColor();
        ImGui::PopStyleVar();

        if (DrawPictureButton("##button1", button1, layout.addButton)) result = 1;
        if (DrawPictureButton("##button2", button2, layout.cancelButton)) result = 2;

        // The 40 ms exchange between the controls and the rules.
        const uint32_t now = SDL_GetTicks();
        if (now - lastTick >= LevelCreationDialog::kTickMs) {
            lastTick = now;
            dialog.Tick();
            if (viewOnly) {
                const std::string shown = Windows1252ToUtf8(c.name);
                if (shown != name.text) {
                    name.text = shown;
                    name.forced = true;
                }
            }
        }
        if (gauge && dialog.Gauge().TakeRepaint()) {
            const Surface& g = dialog.Gauge().Picture();
            SDL_UpdateTexture(gauge.texture.get(), nullptr, g.Row(0), g.Pitch() * static_cast<int>(sizeof(Pixel)));
        }
        if (gauge) ImGui::GetWindowDrawList()->AddImage(gauge.Id(), ToIm({layout.gauge.left, layout.gauge.top}),
                                                      ToIm({layout.gauge.right, layout.gauge.bottom}));
        ImGui::End();

        ImGui::Render();
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        SDL_RenderPresent(renderer.get());
    }

    dialog.Close();
    rules.Assign(dialog.Rules());
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    for (SDL_Event& e : deferred) SDL_PushEvent(&e);
    return result == 1 && !viewOnly;
}

}  // namespace fizzant
