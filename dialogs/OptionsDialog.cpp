#include "dialogs/OptionsDialog.h"

#include <algorithm>
#include <utility>

namespace fizzant {

OptionsDialogState::OptionsDialogState(const GameOptions& in, OptionsContext context)
    : controls(in), in_(in), previewed_(in), context_(std::move(context)) {
    context_.largestWindowScale = std::clamp(context_.largestWindowScale, 1, GameOptions::kMaxWindowScale);
}

void OptionsDialogState::Changed() {
    if (controls == previewed_) return;
    previewed_ = controls;
    if (context_.preview) context_.preview(controls);
}

bool OptionsDialogState::DesktopFullScreen() const {
    return ScalesFullScreen(controls.fullScreen, context_.missingModes);
}

void OptionsDialogState::ChooseDesktopFullScreen(bool desktop) {
    if (desktop == DesktopFullScreen()) return;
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
        previewed_ = in_;
        if (context_.preview) context_.preview(in_);
    }
}

}  // namespace fizzant
