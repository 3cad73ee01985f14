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
#include "dialogs/Dialogs.h"
#include "dialogs/Layout.h"
#include "dialogs/OptionsDialog.h"

namespace fizzant {
namespace {

// Lengths for text of the usual size: the dialog is laid out with them in
// the units of its text (TextUnits), its picture buttons keeping their size.
constexpr Size kClient{440, 554};
constexpr int32_t kLeft = 24;
constexpr int32_t kIndent = 44;

// Both bars are given from the left margin; DrawVolume moves them to the indent.
constexpr Rect kEffectsBar{kLeft, 160, kLeft + 320, 180};
constexpr Rect kMusicBar{kLeft, 214, kLeft + 320, 234};
constexpr Rect kFacts{kLeft, 444, kClient.width - kLeft, 498};
constexpr int32_t kButtonsTop = 514;
constexpr Size kButtonSize{130, 24};

// Frame returns one of these once the dialog has ended and nothing while it is open.
// RunOptionsDialog takes the outcome from the state, not from these numbers.
constexpr int kOkResult = 1;
constexpr int kCancelResult = 2;

// The Options dialog's look over the dialogs' own: soft frames, navy labels.
void StyleOptionsDialog(ImGuiStyle& st) {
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
    c[ImGuiCol_ChildBg] = DialogColourF(kBoxBackground);
    c[ImGuiCol_ScrollbarBg] = DialogColourF(kBoxBackground);
    // Fully transparent, so ImGui draws no visible frame around the item that has the keyboard
    // focus.
    c[ImGuiCol_NavHighlight] = {0, 0, 0, 0};
}

// Draws the whole dialog anew each frame from the state and writes the player's changes straight
// back into it. The host and the state are held by reference and must outlive the window.
class OptionsWindow {
public:
    OptionsWindow(DialogHost& host, OptionsDialogState& state) : host_(host), state_(state) {
        StyleOptionsDialog(host.Style());
        background_ = host.Picture(kTextureBitmap);
        // DrawButtons picks these by index, so the order here must match its calls: defaults, OK,
        // Cancel.
        buttons_ = {LoadPictureButton(host, "BUT130_DEFAULTS"), LoadPictureButton(host, "BUT130_OKAY"),
                    LoadPictureButton(host, "BUT130_CANCEL")};
    }

    std::optional<int> Frame(const DialogInput& input) {
        // The text size chosen shows at once, in this dialog too.
        if (state_.controls.textSize != DialogTextSize()) SetDialogTextSize(state_.controls.textSize);
        // Read after the text size is set, so the window and everything drawn in this frame use
        // the same units. A size chosen further down takes effect at the start of the next frame.
        u_ = host_.Units();
        host_.Resize(u_(kClient));
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(SizeToImVec(u_(kClient)));
        ImGui::Begin("##options", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBackground |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
        // The ImGui window has no background of its own, so the texture in the background list
        // shows through behind the controls.
        DrawBackground(ImGui::GetBackgroundDrawList());
        DrawChecks();
        DrawControlsButton();
        DrawVolumes();
        DrawFullScreen();
        DrawWindowSize();
        DrawTextSize();
        DrawFacts();
        DrawButtons();
        ImGui::End();
        // The keys come after the controls, so a change made in this frame is already in the state
        // when Enter accepts it. Cancel comes last and wins if both are asked for in one frame.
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
        // Cleared before the dialog runs, so one press of the button opens it once.
        openControls_ = false;
        state_.controls.access = RunControlsDialog(host_.Window(), state_.controls.access);
        // Does nothing when the Controls dialog gave back the same choices, since Changed compares
        // with what was last previewed.
        state_.Changed();
    }

private:
    // A tooltip wraps to well inside the dialog's width, so that it always fits
    // in the window beside the pointer.
    void Tooltip(const char* text) const {
        // Disabled items show their tooltip too; that is how the player learns why the display
        // cannot be switched.
        if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
            // 440 less four margins of 24 leaves 344 units for the text.
            ShowTooltip(text, static_cast<float>(u_(kClient.width - 4 * kLeft)));
        }
    }

    // Places the next item at a point given for the usual text size.
    void At(int32_t x, int32_t y) const { ImGui::SetCursorPos(ToImVec(u_(Point{x, y}))); }

    void DrawControlsButton() {
        // Starts at 266, so that a button 150 wide ends at the right margin, 416.
        At(kClient.width - kLeft - 150, 10);
        // Only notes the wish: the Controls dialog is modal and must not start in the middle of
        // this frame, so After opens it. Height 0 lets ImGui fit the button to its text.
        if (ImGui::Button("Controls and speed...", {u_(150.0f), 0})) openControls_ = true;
        Tooltip("Keys and gamepads to steer the fan, the game's speed, and holding or toggling boost and slow motion");
    }

    void DrawBackground(ImDrawList* back) { DrawTexturedBackground(back, background_, u_(kClient)); }

    void Heading(const char* text, int32_t top) const {
        At(kLeft, top);
        ImGui::PushStyleColor(ImGuiCol_Text, DialogColourF(kHeadingColour));
        ImGui::TextUnformatted(text);
        ImGui::PopStyleColor();
    }

    void DrawChecks() {
        GameOptions& c = state_.controls;
        Heading("Playing", 14);
        At(kIndent, 38);
        ImGui::TextUnformatted("Colours:");
        At(kIndent + 64, 36);
        // RadioButton reports a click on the chosen button as well; the second test lets only a
        // real change through.
        if (ImGui::RadioButton("as designed", !c.farApartColours) && c.farApartColours) {
            c.farApartColours = false;
            state_.Changed();
        }
        Tooltip("The bubbles' own colours: red, orange, yellow, green, cyan, blue, purple, white and the netted ones");
        At(kIndent + 184, 36);
        if (ImGui::RadioButton("far apart", c.farApartColours) && !c.farApartColours) {
            c.farApartColours = true;
            state_.Changed();
        }
        Tooltip("Colours chosen to stay apart in every level, also for players who do not see red, green or blue");
        At(kIndent, 60);
        // Checkbox has already written the new value into the controls when it returns true, so
        // only Changed remains to be called.
        if (ImGui::Checkbox("Colour marks on the bubbles", &c.colourMarks)) state_.Changed();
        Tooltip(
            "Every bubble colour carries a symbol of its own, for players who tell some colours apart with difficulty");
        At(kIndent, 86);
        if (ImGui::Checkbox("Pause when the game window loses the focus", &c.pauseOnFocusLoss)) state_.Changed();
        Tooltip("A round in play pauses as with P when another window takes the keyboard or the game is minimised");
    }

    // Draws one volume with its label 20 units above the bar and its percentage to the right. The
    // value is a reference into the controls, so the track bar changes the option itself.
    void DrawVolume(const char* id, const char* label, Rect bar, int32_t& value) {
        At(kIndent, bar.top - 20);
        ImGui::TextUnformatted(label);
        // Moves the bar from the margin to the indent, 20 units to the right, and keeps its width:
        // 24 to 344 becomes 44 to 364.
        const Rect shifted{bar.left + kIndent - kLeft, bar.top, bar.right + kIndent - kLeft, bar.bottom};
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {u_(4.0f), u_(2.0f)});
        if (DrawTrackBar(id, u_(shifted), value, GameOptions::kMaxVolume)) state_.Changed();
        ImGui::PopStyleVar();
        At(shifted.right + 12, shifted.top + 3);
        ImGui::Text("%d %%", value);
    }

    void DrawVolumes() {
        Heading("Volumes", 116);
        DrawVolume("##effects", "Sound effects", kEffectsBar, state_.controls.effectsVolume);
        DrawVolume("##music", "Music", kMusicBar, state_.controls.musicVolume);
    }

    void DrawFullScreen() {
        Heading("Full screen", 256);
        // The two choices below show what the automatic one comes to here, so this note beside the
        // heading is what tells it from a choice the player made.
        if (state_.controls.fullScreen == FullScreenKind::Auto) {
            ImGui::SameLine(0, u_(10.0f));
            ImGui::TextDisabled("(as suits this display)");
        }
        const bool desktop = state_.DesktopFullScreen();
        At(kIndent, 278);
        // No test for a real change is needed here, because ChooseDesktopFullScreen ignores the
        // choice already in effect.
        if (ImGui::RadioButton("Keep the desktop as it is, the picture scaled up", desktop)) {
            state_.ChooseDesktopFullScreen(true);
        }
        Tooltip("Suits today's monitors, virtual machines and remote desktops");
        // The filtering belongs to the scaled picture: under its choice.
        At(kIndent + 22, 300);
        // Greyed out while the display's mode is switched, but the setting keeps its value for
        // when the scaled picture is chosen again.
        ImGui::BeginDisabled(!state_.LinearFilterEnabled());
        if (ImGui::Checkbox("Smooth scaling to fill more of the screen", &state_.controls.linearFilter))
            state_.Changed();
        ImGui::EndDisabled();
        Tooltip(
            "Off: the picture is enlarged by a whole factor, every pixel sharp, unless only 1:1 fits and leaves "
            "most of the screen black; then, as when on, it fills the screen's height");
        At(kIndent, 322);
        ImGui::BeginDisabled(!state_.ModeChangeEnabled());
        if (ImGui::RadioButton("Switch the display to the game's own size", !desktop))
            state_.ChooseDesktopFullScreen(false);
        ImGui::EndDisabled();
        Tooltip(state_.ModeChangeEnabled()
                    ? "The display shows 800 x 600 or 1024 x 768 itself while the game is full screen"
                    : "Not on this display: it offers neither 800 x 600 nor 1024 x 768");
    }

    void DrawWindowSize() {
        Heading("Window and text size", 350);
        // The factor that fits, not always the one stored: with x3 chosen on a desktop that holds
        // x2, x2 is marked. A click on x2 then counts as no change, and x3 stays stored.
        const int32_t shown = state_.ShownWindowScale();
        int32_t x = kIndent;
        for (int32_t factor = 1; factor <= GameOptions::kMaxWindowScale; ++factor) {
            At(x, 370);
            ImGui::BeginDisabled(!state_.WindowScaleEnabled(factor));
            const std::string label = "x" + std::to_string(factor);
            if (ImGui::RadioButton(label.c_str(), shown == factor) && factor != shown) {
                state_.controls.windowScale = factor;
                state_.Changed();
            }
            ImGui::EndDisabled();
            // Steps of 64 put x1 at 44 and x2 at 108; after the loop x is where the note goes.
            x += 64;
        }
        At(x, 372);
        ImGui::TextDisabled("as large as the desktop holds");
    }

    // The size of the text of the panel and the dialogs: this dialog shows it at once.
    void DrawTextSize() {
        At(kIndent, 396);
        ImGui::TextUnformatted("Text:");
        int32_t x = kIndent + 64;
        for (const int32_t percent : GameOptions::kTextSizes) {
            At(x, 394);
            const std::string label = std::to_string(percent) + " %";
            // As with the colours, a click on the size already chosen is ignored.
            if (ImGui::RadioButton(label.c_str(), state_.controls.textSize == percent) &&
                percent != state_.controls.textSize) {
                state_.controls.textSize = percent;
                state_.Changed();
            }
            Tooltip("The text of the control panel and of the dialogs; the dialogs grow to hold it");
            x += 72;
        }
    }

    void DrawFacts() {
        Heading("Troubleshooting", kFacts.top - 22);
        At(kFacts.left, kFacts.top);
        // Pushed before BeginChild, which takes its padding from the style at that moment. ImGui
        // pads a child window only when it has a border, as this one does.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {u_(6.0f), u_(4.0f)});
        ImGui::BeginChild("##facts", SizeToImVec(u_(Size{kFacts.Width(), kFacts.Height()})), true);
        // 0 wraps at the right edge of the box; lines that do not fit its height can be scrolled
        // to.
        ImGui::PushTextWrapPos(0.0f);
        for (const std::string& line : state_.Context().troubleshooting) ImGui::TextUnformatted(line.c_str());
        ImGui::PopTextWrapPos();
        // ImGui wants EndChild after every BeginChild, whatever that returned, so its result is
        // not tested.
        ImGui::EndChild();
        ImGui::PopStyleVar();
    }

    void DrawButtons() {
        // The buttons are pictures: their size stays, their places follow the text.
        const int32_t gap = (u_(kClient.width) - 2 * u_(kLeft) - 3 * kButtonSize.width) / 2;
        // The gap shares out what the margins and the three pictures leave. At the usual text size
        // that is (440 - 48 - 390) / 2 = 1, so the buttons start at 24, 155 and 286 and the last
        // ends at the right margin, 416.
        const auto at = [gap, this](int i) {
            const int32_t left = u_(kLeft) + i * (kButtonSize.width + gap);
            const int32_t top = u_(kButtonsTop);
            return Rect{left, top, left + kButtonSize.width, top + kButtonSize.height};
        };
        // This also resets what the Controls dialog chose, since those choices are part of the
        // same options.
        if (DrawPictureButton("##defaults", buttons_[0], at(0))) state_.RestoreDefaults();
        Tooltip("Every option of this dialog back to how the game comes");
        if (DrawPictureButton("##ok", buttons_[1], at(1))) state_.Ok();
        if (DrawPictureButton("##cancel", buttons_[2], at(2))) state_.Cancel();
    }

    DialogHost& host_;
    OptionsDialogState& state_;
    // Set by the button during Frame, taken back by After.
    bool openControls_ = false;
    DialogPicture background_;
    std::array<PictureButton, 3> buttons_;
    // Refreshed at the start of each Frame; the drawing methods rely on that.
    TextUnits u_;
};

}  // namespace

// Ties the state, the host and the window together for one run of the dialog. The state and the
// host are made before the window and so are destroyed after it, as its references need.
GameOptions RunOptionsDialog(SDL_Window* parent, const GameOptions& options, const OptionsContext& context) {
    OptionsDialogState state(options, context);
    DialogHost host(kOptionsTitle, CurrentTextUnits()(kClient), parent, 0x000000);
    // Without a window nothing was tried out, so the options go back as they came.
    if (!host.Ok()) return options;
    OptionsWindow window(host, state);
    host.RunModal([&window](const DialogInput& input) { return window.Frame(input); }, [&window] { window.After(); });
    // Frame has been setting the shared text size to whatever was tried. This settles it: the
    // chosen size after OK, otherwise the one the dialog was opened with.
    SetDialogTextSize(state.Result().textSize);
    return state.Result();
}

}  // namespace fizzant
