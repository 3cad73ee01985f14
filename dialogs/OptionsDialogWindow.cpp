// The Options dialog's window: the level dialog's tiled texture with navy
// labels, check boxes, two track bars for the volumes, the full-screen and
// window-size choices, the troubleshooting facts and three picture buttons,
// drawn with ImGui on the dialog host.
#include <imgui.h>

#include <array>
#include <string>

#include "assets/Pictures.h"
#include "dialogs/ControlsDialog.h"
#include "dialogs/DialogHost_local.h"
#include "dialogs/Layout.h"
#include "dialogs/OptionsDialog.h"

namespace fizzant {
namespace {

constexpr Size kClient{440, 530};
constexpr uint32_t kLabelColour = 0x000040;
constexpr uint32_t kHeadingColour = 0x002080;
constexpr uint32_t kFactsBackground = 0xF4F8F0;
constexpr uint32_t kTooltipColour = 0xFFFFE1;
constexpr int32_t kLeft = 24;
constexpr int32_t kIndent = 44;

constexpr Rect kEffectsBar{kLeft, 136, kLeft + 320, 156};
constexpr Rect kMusicBar{kLeft, 190, kLeft + 320, 210};
constexpr Rect kFacts{kLeft, 396, kClient.width - kLeft, 474};
constexpr int32_t kButtonsTop = 490;
constexpr Size kButtonSize{130, 24};

constexpr int kOkResult = 1;
constexpr int kCancelResult = 2;

void StyleOptionsDialog(ImGuiStyle& st) {
    ImGui::StyleColorsLight(&st);
    st.FrameRounding = 2;
    st.GrabRounding = 2;
    st.GrabMinSize = 11;
    st.FrameBorderSize = 1;
    st.ItemInnerSpacing = {6, 4};
    ImVec4* c = st.Colors;
    c[ImGuiCol_Text] = DialogColourF(kLabelColour);
    c[ImGuiCol_TextDisabled] = {0.35f, 0.40f, 0.45f, 1.0f};
    c[ImGuiCol_Border] = {0.0f, 0.0f, 0.25f, 0.55f};
    c[ImGuiCol_BorderShadow] = {0, 0, 0, 0};
    c[ImGuiCol_FrameBg] = {1.0f, 1.0f, 1.0f, 1.0f};
    c[ImGuiCol_FrameBgHovered] = {0.92f, 0.96f, 1.0f, 1.0f};
    c[ImGuiCol_FrameBgActive] = {0.85f, 0.92f, 1.0f, 1.0f};
    c[ImGuiCol_CheckMark] = {0.0f, 0.0f, 0.5f, 1.0f};
    c[ImGuiCol_ChildBg] = DialogColourF(kFactsBackground);
    c[ImGuiCol_ScrollbarBg] = DialogColourF(kFactsBackground);
    c[ImGuiCol_NavHighlight] = {0, 0, 0, 0};
}

void Tooltip(const char* text) {
    if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    ImGui::PushStyleColor(ImGuiCol_PopupBg, DialogColourF(kTooltipColour));
    ImGui::SetTooltip("%s", text);
    ImGui::PopStyleColor();
}

class OptionsWindow {
public:
    OptionsWindow(DialogHost& host, OptionsDialogState& state) : host_(host), state_(state) {
        StyleOptionsDialog(host.Style());
        background_ = host.Picture(kTextureBitmap);
        buttons_ = {LoadPictureButton(host, "BUT130_DEFAULTS"), LoadPictureButton(host, "BUT130_OKAY"),
                    LoadPictureButton(host, "BUT130_CANCEL")};
    }

    std::optional<int> Frame(const DialogInput& input) {
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(ToImVec({kClient.width, kClient.height}));
        ImGui::Begin("##options", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBackground |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
        DrawBackground(ImGui::GetBackgroundDrawList());
        DrawChecks();
        DrawControlsButton();
        DrawVolumes();
        DrawFullScreen();
        DrawWindowSize();
        DrawFacts();
        DrawButtons();
        ImGui::End();
        if (input.enter) state_.Ok();
        if (input.escape || input.closeBox) state_.Cancel();
        switch (state_.End()) {
        case OptionsEnd::Open: return std::nullopt;
        case OptionsEnd::Ok: return kOkResult;
        case OptionsEnd::Cancel: break;
        }
        return kCancelResult;
    }

    // The Controls dialog opens once the frame that asked for it is shown.
    void After() {
        if (!openControls_) return;
        openControls_ = false;
        state_.controls.access = RunControlsDialog(host_.Window(), state_.controls.access);
        state_.Changed();
    }

private:
    void DrawControlsButton() {
        ImGui::SetCursorPos(ToImVec({kClient.width - kLeft - 150, 10}));
        if (ImGui::Button("Controls and speed...", {150, 0})) openControls_ = true;
        Tooltip("Keys and gamepads to steer the fan, the game's speed, and holding or toggling boost and slow motion");
    }

    void DrawBackground(ImDrawList* back) {
        DrawTexturedBackground(back, background_, {kClient.width, kClient.height});
    }

    static void Heading(const char* text, int32_t top) {
        ImGui::SetCursorPos(ToImVec({kLeft, top}));
        ImGui::PushStyleColor(ImGuiCol_Text, DialogColourF(kHeadingColour));
        ImGui::TextUnformatted(text);
        ImGui::PopStyleColor();
    }

    void DrawChecks() {
        GameOptions& c = state_.controls;
        Heading("Playing", 14);
        ImGui::SetCursorPos(ToImVec({kIndent, 36}));
        if (ImGui::Checkbox("Colour marks on the bubbles", &c.colourMarks)) state_.Changed();
        Tooltip("Every bubble colour carries a symbol of its own, for players who tell some colours apart with difficulty");
        ImGui::SetCursorPos(ToImVec({kIndent, 62}));
        if (ImGui::Checkbox("Pause when the game window loses the focus", &c.pauseOnFocusLoss)) state_.Changed();
        Tooltip("A round in play pauses as with P when another window takes the keyboard or the game is minimised");
    }

    void DrawVolume(const char* id, const char* label, Rect bar, int32_t& value) {
        ImGui::SetCursorPos(ToImVec({kIndent, bar.top - 20}));
        ImGui::TextUnformatted(label);
        const Rect shifted{bar.left + kIndent - kLeft, bar.top, bar.right + kIndent - kLeft, bar.bottom};
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {4.0f, 2.0f});
        if (DrawTrackBar(id, shifted, value, GameOptions::kMaxVolume)) state_.Changed();
        ImGui::PopStyleVar();
        ImGui::SetCursorPos(ToImVec({shifted.right + 12, shifted.top + 3}));
        ImGui::Text("%d %%", value);
    }

    void DrawVolumes() {
        Heading("Volumes", 92);
        DrawVolume("##effects", "Sound effects", kEffectsBar, state_.controls.effectsVolume);
        DrawVolume("##music", "Music", kMusicBar, state_.controls.musicVolume);
    }

    void DrawFullScreen() {
        Heading("Full screen", 232);
        if (state_.controls.fullScreen == FullScreenKind::Auto) {
            ImGui::SameLine(0, 10);
            ImGui::TextDisabled("(as suits this display)");
        }
        const bool desktop = state_.DesktopFullScreen();
        ImGui::SetCursorPos(ToImVec({kIndent, 254}));
        if (ImGui::RadioButton("Keep the desktop as it is, the picture scaled up", desktop)) {
            state_.ChooseDesktopFullScreen(true);
        }
        Tooltip("Suits today's monitors, virtual machines and remote desktops");
        ImGui::SetCursorPos(ToImVec({kIndent, 276}));
        if (ImGui::RadioButton("Switch the display to the game's own size", !desktop)) state_.ChooseDesktopFullScreen(false);
        ImGui::SetCursorPos(ToImVec({kIndent + 22, 298}));
        ImGui::BeginDisabled(!state_.LinearFilterEnabled());
        if (ImGui::Checkbox("Smooth scaling to fill more of the screen", &state_.controls.linearFilter)) state_.Changed();
        ImGui::EndDisabled();
        Tooltip("Off: the picture is enlarged by a whole factor, every pixel sharp");
    }

    void DrawWindowSize() {
        Heading("Window size", 326);
        const int32_t shown = state_.ShownWindowScale();
        int32_t x = kIndent;
        for (int32_t factor = 1; factor <= GameOptions::kMaxWindowScale; ++factor) {
            ImGui::SetCursorPos(ToImVec({x, 346}));
            ImGui::BeginDisabled(!state_.WindowScaleEnabled(factor));
            const std::string label = "x" + std::to_string(factor);
            if (ImGui::RadioButton(label.c_str(), shown == factor) && factor != shown) {
                state_.controls.windowScale = factor;
                state_.Changed();
            }
            ImGui::EndDisabled();
            x += 64;
        }
        ImGui::SetCursorPos(ToImVec({x, 348}));
        ImGui::TextDisabled("as large as the desktop holds");
    }

    void DrawFacts() {
        Heading("Troubleshooting", kFacts.top - 22);
        ImGui::SetCursorPos(ToImVec({kFacts.left, kFacts.top}));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {6.0f, 4.0f});
        ImGui::BeginChild("##facts", ToImVec({kFacts.Width(), kFacts.Height()}), true);
        ImGui::PushTextWrapPos(0.0f);
        for (const std::string& line : state_.Context().troubleshooting) ImGui::TextUnformatted(line.c_str());
        ImGui::PopTextWrapPos();
        ImGui::EndChild();
        ImGui::PopStyleVar();
    }

    void DrawButtons() {
        const int32_t gap = (kClient.width - 2 * kLeft - 3 * kButtonSize.width) / 2;
        const auto at = [gap](int i) {
            const int32_t left = kLeft + i * (kButtonSize.width + gap);
            return Rect{left, kButtonsTop, left + kButtonSize.width, kButtonsTop + kButtonSize.height};
        };
        if (DrawPictureButton("##defaults", buttons_[0], at(0))) state_.RestoreDefaults();
        Tooltip("Every option of this dialog back to how the game comes");
        if (DrawPictureButton("##ok", buttons_[1], at(1))) state_.Ok();
        if (DrawPictureButton("##cancel", buttons_[2], at(2))) state_.Cancel();
    }

    DialogHost& host_;
    OptionsDialogState& state_;
    bool openControls_ = false;
    DialogPicture background_;
    std::array<PictureButton, 3> buttons_;
};

}  // namespace

GameOptions RunOptionsDialog(SDL_Window* parent, const GameOptions& options, const OptionsContext& context) {
    OptionsDialogState state(options, context);
    DialogHost host(kOptionsTitle, kClient, parent, 0x000000);
    if (!host.Ok()) return options;
    OptionsWindow window(host, state);
    host.RunModal([&window](const DialogInput& input) { return window.Frame(input); }, [&window] { window.After(); });
    return state.Result();
}

}  // namespace fizzant
