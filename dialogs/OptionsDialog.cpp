/*
 * Keeps the player's edits apart from the options the dialog was opened with, so that cancelling
 * can take back what was tried out. The window writes into the controls and then calls Changed,
 * which passes a real difference to the preview and asks for fresh facts. Ok and Cancel record how
 * the dialog ended, and that decides which set Result returns.
 */
#include "dialogs/OptionsDialog.h"

#include <algorithm>
#include <utility>

namespace fizzant {

OptionsDialogState::OptionsDialogState(const GameOptions& in, OptionsContext context)
    : controls(in), in_(in), previewed_(in), context_(std::move(context)) {
    // At least 1, because ShownWindowScale clamps between 1 and this value and std::clamp needs
    // its bounds in order.
    context_.largestWindowScale = std::clamp(context_.largestWindowScale, 1, GameOptions::kMaxWindowScale);
    if (context_.describe) context_.troubleshooting = context_.describe(controls);
}

void OptionsDialogState::Changed() {
    if (controls == previewed_) return;
    previewed_ = controls;
    if (context_.preview) context_.preview(controls);
    if (context_.describe) context_.troubleshooting = context_.describe(controls);
}

bool OptionsDialogState::DesktopFullScreen() const {
    return ScalesFullScreen(controls.fullScreen, context_.missingModes);
}

void OptionsDialogState::ChooseDesktopFullScreen(bool desktop) {
    // Choosing what is already in effect changes nothing, so an automatic choice stays automatic.
    if (desktop == DesktopFullScreen() || (!desktop && !ModeChangeEnabled())) return;
    controls.fullScreen = desktop ? FullScreenKind::Desktop : FullScreenKind::ModeChange;
    Changed();
}

bool OptionsDialogState::WindowScaleEnabled(int32_t factor) const {
    return factor >= 1 && factor <= context_.largestWindowScale;
}

int32_t OptionsDialogState::ShownWindowScale() const {
    return std::clamp(controls.windowScale, 1, context_.largestWindowScale);
}

void OptionsDialogState::RestoreDefaults() {
    controls = GameOptions{};
    Changed();
}

void OptionsDialogState::Ok() { end_ = OptionsEnd::Ok; }

void OptionsDialogState::Cancel() {
    end_ = OptionsEnd::Cancel;
    // What was tried out goes back.
    if (previewed_ != in_) {
        // Recorded as previewed, so a second Cancel does not call the preview again.
        previewed_ = in_;
        if (context_.preview) context_.preview(in_);
    }
}

}  // namespace fizzant
