// The Controls dialog's window: the keys in a scrolled table, each with its
// Change and None buttons, the game's speed, hold or toggle, and the
// gamepad's settings, over the options' tiled texture.
#include <imgui.h>

#include <array>
#include <string>

#include "dialogs/ControlsDialog.h"
#include "dialogs/DialogHost_local.h"

namespace fizzant {
namespace {

// Lengths for text of the usual size, laid out in the units of the text
// drawn (TextUnits); the picture buttons keep their size.
constexpr Size kClient{480, 600};
constexpr uint32_t kWarningColour = 0x900000;
constexpr int32_t kLeft = 24;
constexpr int32_t kIndent = 44;
// Left, top, right, bottom: 24, 36, 456, 300, so the table is 432 by 264 units.
constexpr Rect kTable{kLeft, 36, kClient.width - kLeft, 300};
constexpr int32_t kButtonsTop = 560;
constexpr Size kButtonSize{130, 24};
// Only kOkResult makes the edits count; RunControlsDialog treats any other result as a cancel.
constexpr int kOkResult = 1;
constexpr int kCancelResult = 2;

// A tooltip wraps inside the dialog's width, so that it always fits in the window.
void Tooltip(const char* text) {
    // Asks about the item drawn last, so a call belongs directly after its item. The flag lets
    // greyed items answer too.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ShowTooltip(text, ImGui::GetIO().DisplaySize.x - 4.0f * static_cast<float>(kLeft));
    }
}

// Draws the whole dialog anew at each Frame and applies edits straight to the state. It keeps
// references to the host and the state, so both must outlive it.
class ControlsWindow {
public:
    ControlsWindow(DialogHost& host, ControlsDialogState& state) : host_(host), state_(state) {
        ImGuiStyle& st = host.Style();
        // Resets every colour, so the dialog's own colours have to follow it. All of this must be
        // done before the first frame, when the host copies the style as the one for the usual
        // text size and scales from that copy.
        ImGui::StyleColorsLight(&st);
        st.FrameRounding = 2;
        st.FrameBorderSize = 1;
        st.GrabMinSize = 11;
        st.Colors[ImGuiCol_Text] = DialogColourF(kLabelColour);
        st.Colors[ImGuiCol_ChildBg] = DialogColourF(kBoxBackground);
        st.Colors[ImGuiCol_FrameBg] = {1.0f, 1.0f, 1.0f, 1.0f};
        background_ = host.Picture(kTextureBitmap);
        buttons_ = {LoadPictureButton(host, "BUT130_DEFAULTS"), LoadPictureButton(host, "BUT130_OKAY"),
                    LoadPictureButton(host, "BUT130_CANCEL")};
    }

    std::optional<int> Frame(const DialogInput& input) {
        bool escapeTaken = false;
        // Runs before anything is drawn, so that a key just taken already stands in the table in
        // this frame.
        if (state_.Capturing()) escapeTaken = WatchKeys(input);
        // Fetched at each frame because the text size can change while the dialog is open; Resize
        // returns at once when the size is the same.
        u_ = host_.Units();
        host_.Resize(u_(kClient));
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(SizeToImVec(u_(kClient)));
        ImGui::Begin("##controls", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBackground |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
        // Needs the window begun above, since DrawPicturePart offsets by the current window's
        // position. The background list lies beneath that window, whose NoBackground flag lets the
        // texture show through.
        DrawTexturedBackground(ImGui::GetBackgroundDrawList(), background_, u_(kClient));
        DrawKeys();
        DrawPlaying();
        DrawPad();
        DrawButtons();
        ImGui::End();
        if (!state_.Capturing() && input.enter) end_ = kOkResult;
        // An Esc that only ended a capture leaves the dialog open. Coming last, a cancel here wins
        // over an OK from the same frame.
        if ((input.escape && !escapeTaken) || input.closeBox) end_ = kCancelResult;
        return end_;
    }

private:
    // Places the next item at a point given for the usual text size.
    void At(int32_t x, int32_t y) const { ImGui::SetCursorPos(ToImVec(u_(Point{x, y}))); }

    void Heading(const char* text, int32_t top) const {
        At(kLeft, top);
        ImGui::PushStyleColor(ImGuiCol_Text, DialogColourF(kHeadingColour));
        ImGui::TextUnformatted(text);
        ImGui::PopStyleColor();
    }

    // The first key that went down since the capture began; Esc keeps the
    // old key. True when Esc was taken so.
    bool WatchKeys(const DialogInput& input) {
        int count = 0;
        const uint8_t* keys = SDL_GetKeyboardState(&count);
        // The first call after Change only notes which keys are down, so a key already held is not
        // mistaken for the answer.
        if (!watching_) {
            down_.assign(keys, keys + count);
            watching_ = true;
            return false;
        }
        if (input.escape) {
            state_.CancelCapture();
            watching_ = false;
            return true;
        }
        // Of two keys that went down since the last frame, the one with the lower scancode is
        // taken.
        for (int sc = 0; sc < count && sc < static_cast<int>(down_.size()); ++sc) {
            if (keys[sc] && !down_[sc]) {
                // KeyPressed ignores an empty name, so a key without one leaves the capture on;
                // with watching_ cleared, the next frame then takes a fresh snapshot.
                state_.KeyPressed(SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc))));
                watching_ = false;
                return false;
            }
            // Following releases lets a key held at the start count later: held gives 1, letting
            // go stores 0, and the next press differs and is taken.
            down_[sc] = keys[sc];
        }
        return false;
    }

    void DrawKeys() {
        Heading("Keys (while the game window has the keyboard)", 14);
        At(kTable.left, kTable.top);
        ImGui::BeginChild("##keys", SizeToImVec(u_(Size{kTable.Width(), kTable.Height()})), true);
        for (size_t i = 0; i < kKeyActionCount; ++i) {
            const KeyAction action = static_cast<KeyAction>(i);
            // The rows share the button labels "Change" and "None"; the pushed index keeps their
            // ImGui ids apart.
            ImGui::PushID(static_cast<int>(i));
            ImGui::AlignTextToFramePadding();
            ImGui::TextUnformatted(KeyActionLabel(action));
            ImGui::SameLine(u_(220.0f));
            const std::string& key = state_.controls.keys.KeyOf(action);
            // Comparing with an empty optional is false, so without a capture each row shows its
            // key.
            if (state_.Capturing() == action) {
                ImGui::TextUnformatted("(press a key)");
            } else {
                ImGui::TextUnformatted(key.empty() ? "-" : key.c_str());
            }
            ImGui::SameLine(u_(320.0f));
            if (ImGui::SmallButton("Change")) {
                state_.StartCapture(action);
                // Discards the snapshot of an earlier capture, as Change may be pressed in another
                // row while one is still running.
                watching_ = false;
            }
            ImGui::SameLine();
            // Greyed when there is no key to clear, and for the control panel, which must keep
            // one.
            ImGui::BeginDisabled(key.empty() || action == KeyAction::ControlPanel);
            if (ImGui::SmallButton("None")) state_.ClearKey(action);
            ImGui::EndDisabled();
            ImGui::PopID();
        }
        ImGui::EndChild();
        At(kLeft, kTable.bottom + 4);
        ImGui::PushStyleColor(ImGuiCol_Text, DialogColourF(kWarningColour));
        ImGui::PushTextWrapPos(static_cast<float>(u_(kClient.width - kLeft)));
        ImGui::TextUnformatted(state_.Message().c_str());
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
    }

    void DrawPlaying() {
        Heading("Playing", 350);
        At(kIndent, 372);
        ImGui::TextUnformatted("Game speed");
        // The slider moves a copy in steps, and the speed is written back only when the bar
        // reports a change. A speed of 75 would show at position (75 - 50) / 10 = 2 and stay 75
        // until then.
        int32_t position = state_.SpeedPosition();
        if (DrawTrackBar("##speed", u_(Rect{kIndent + 100, 372, kIndent + 300, 392}), position, 5)) {
            state_.SetSpeedPosition(position);
        }
        At(kIndent + 312, 374);
        ImGui::Text("%d %%", state_.controls.gameSpeed);
        Tooltip("The whole game runs slower; high scores made below 100 % are marked with their speed");
        At(kIndent, 400);
        ImGui::Checkbox("Boost and slow motion: one press on, the next off", &state_.controls.holdToggles);
        Tooltip("For players who cannot hold a button down: the mouse buttons, the keys and the pad's buttons toggle");
    }

    void DrawPad() {
        Heading("Gamepad", 440);
        At(kIndent, 462);
        ImGui::TextUnformatted("Dead zone");
        DrawTrackBar("##zone", u_(Rect{kIndent + 100, 462, kIndent + 300, 482}), state_.controls.padDeadZone,
                     AccessOptions::kMaxDeadZone);
        At(kIndent + 312, 464);
        ImGui::Text("%d %%", state_.controls.padDeadZone);
        Tooltip("How far the left stick must move before the fan does");
        At(kIndent, 492);
        ImGui::TextUnformatted("Speed");
        // The bar counts from 0, so the slowest speed is taken off here and added again when the
        // bar has moved.
        int32_t speed = state_.controls.padSpeed - AccessOptions::kSlowestPad;
        if (DrawTrackBar("##padspeed", u_(Rect{kIndent + 100, 492, kIndent + 300, 512}), speed,
                         AccessOptions::kFastestPad - AccessOptions::kSlowestPad)) {
            state_.controls.padSpeed = speed + AccessOptions::kSlowestPad;
        }
        At(kIndent + 312, 494);
        ImGui::Text("%d %%", state_.controls.padSpeed);
        At(kIndent, 520);
        ImGui::TextUnformatted("Stick: steer   A, right trigger: boost   B, left trigger: slow motion");
        At(kIndent, 536);
        ImGui::TextUnformatted("Start: pause   Back: control panel");
    }

    void DrawButtons() {
        // The buttons are pictures: their size stays, their places follow the text.
        const int32_t gap = (u_(kClient.width) - 2 * u_(kLeft) - 3 * kButtonSize.width) / 2;
        // At the usual text size the gap is (480 - 48 - 390) / 2 = 21, which puts the buttons at
        // 24, 175 and 326; the last ends at 456, the right margin.
        const auto at = [gap, this](int i) {
            const int32_t left = u_(kLeft) + i * (kButtonSize.width + gap);
            const int32_t top = u_(kButtonsTop);
            return Rect{left, top, left + kButtonSize.width, top + kButtonSize.height};
        };
        // Touches only the working copy, so Cancel afterwards still returns the options the dialog
        // was opened with.
        if (DrawPictureButton("##defaults", buttons_[0], at(0))) state_.RestoreDefaults();
        Tooltip("Every key and setting of this dialog back to how the game comes");
        if (DrawPictureButton("##ok", buttons_[1], at(1))) end_ = kOkResult;
        if (DrawPictureButton("##cancel", buttons_[2], at(2))) end_ = kCancelResult;
    }

    DialogHost& host_;
    ControlsDialogState& state_;
    TextUnits u_;
    DialogPicture background_;
    // Defaults, OK, Cancel: DrawButtons relies on this order.
    std::array<PictureButton, 3> buttons_;
    std::vector<uint8_t> down_;  // the keys down when the capture began, kept as they go up
    // True while down_ belongs to the running capture.
    bool watching_ = false;
    // Empty while the dialog goes on; the first value set ends RunModal.
    std::optional<int> end_;
};

}  // namespace

AccessOptions RunControlsDialog(SDL_Window* parent, const AccessOptions& options) {
    ControlsDialogState state(options);
    // Sized with the current text units because Frame, which sizes it from then on, has not run
    // yet.
    DialogHost host(kControlsTitle, CurrentTextUnits()(kClient), parent, 0x000000);
    if (!host.Ok()) return options;
    ControlsWindow window(host, state);
    // Blocks until Frame returns a result; the lambda's reference to the window is good for that
    // long.
    const int result = host.RunModal([&window](const DialogInput& input) { return window.Frame(input); });
    return state.Result(result == kOkResult);
}

}  // namespace fizzant
