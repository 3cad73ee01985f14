#pragma once
// The Controls dialog that the Options dialog opens: the key of every
// action with the way to change it, the gamepad's dead zone and speed, the
// game's speed, holding or toggling boost and slow motion. Its logic apart
// from its window. Plain C++.
#include <optional>
#include <string>
#include <string_view>

#include "rules/AccessOptions.h"

struct SDL_Window;

namespace fizzant {

inline constexpr const char* kControlsTitle = "Fizzant - Controls";

class ControlsDialogState {
public:
    explicit ControlsDialogState(const AccessOptions& in) : controls(in), in_(in) {}

    AccessOptions controls;

    // "Change" of an action: the next key pressed becomes its key.
    void StartCapture(KeyAction action);
    void CancelCapture() { capturing_.reset(); }
    std::optional<KeyAction> Capturing() const { return capturing_; }
    // The key pressed while capturing; a key another action has is refused
    // and the reason shown.
    void KeyPressed(std::string_view keyName);
    // "None": the action has no key (the control panel keeps its own).
    void ClearKey(KeyAction action);
    // The line under the table: the last refusal, or what to do next.
    const std::string& Message() const { return message_; }

    // The game speed's slider positions 0..5 are 50 % .. 100 %.
    int32_t SpeedPosition() const;
    void SetSpeedPosition(int32_t position);

    void RestoreDefaults();
    AccessOptions Result(bool ok) const { return ok ? controls : in_; }

private:
    AccessOptions in_;
    std::optional<KeyAction> capturing_;
    std::string message_;
};

// Runs the dialog over `parent`: the aids chosen, or those it was opened with
// when it was cancelled or no window could be made.
AccessOptions RunControlsDialog(SDL_Window* parent, const AccessOptions& options);

}  // namespace fizzant
