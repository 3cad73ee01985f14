/*
 * Holds one session's edits in a working copy of the options, which the window reads and writes
 * directly, while the opening copy stays apart for cancelling. Key changes go through Bind, and
 * its refusal text becomes the message line.
 */
#include "dialogs/ControlsDialog.h"

#include <algorithm>

namespace fizzant {

void ControlsDialogState::StartCapture(KeyAction action) {
    capturing_ = action;
    message_ = std::string("Press the new key of \"") + KeyActionLabel(action) + "\" (Esc: keep the old one)";
}

void ControlsDialogState::KeyPressed(std::string_view keyName) {
    if (!capturing_ || keyName.empty()) return;
    const KeyAction action = *capturing_;
    // Capture ends whether or not Bind accepts the key, so another try needs a new StartCapture.
    capturing_.reset();
    const std::optional<std::string> refused = controls.keys.Bind(action, keyName);
    message_ = refused ? "Not changed: " + *refused : "";
}

void ControlsDialogState::ClearKey(KeyAction action) {
    capturing_.reset();
    const std::optional<std::string> refused = controls.keys.Bind(action, "");
    message_ = refused ? "Not changed: " + *refused : "";
}

int32_t ControlsDialogState::SpeedPosition() const {
    return (controls.gameSpeed - AccessOptions::kSlowestSpeed) / AccessOptions::kSpeedStep;
}

void ControlsDialogState::SetSpeedPosition(int32_t position) {
    constexpr int32_t last = (AccessOptions::kFullSpeed - AccessOptions::kSlowestSpeed) / AccessOptions::kSpeedStep;
    // Position 7 is clamped to 5 and gives 50 + 5 * 10 = 100 %.
    controls.gameSpeed = AccessOptions::kSlowestSpeed + std::clamp(position, 0, last) * AccessOptions::kSpeedStep;
}

void ControlsDialogState::RestoreDefaults() {
    controls = AccessOptions{};
    capturing_.reset();
    message_.clear();
}

}  // namespace fizzant
