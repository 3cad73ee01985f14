#pragma once
// The Options dialog that the control panel's Special Options button opens,
// apart from its window: what its controls show, which of them can be
// chosen on this display, what a change does at once and what the dialog
// gives back. Plain C++.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rules/GameOptions.h"
#include "rules/Settings.h"

struct SDL_Window;

namespace fizzant {

inline constexpr const char* kOptionsTitle = "Fizzant - Options";

// What the dialog is opened with besides the options themselves.
struct OptionsContext {
    DisplayModes missingModes;                 // the game's modes the display does not offer
    int32_t largestWindowScale = 1;            // the largest window size factor the desktop holds
    std::vector<std::string> troubleshooting;  // the lines of facts the dialog shows
    // The facts for the options as the controls show them, asked again after
    // every change (empty: the lines above stay as they are).
    std::function<std::vector<std::string>(const GameOptions&)> describe;
    // Called whenever the controls change, and with the options the dialog
    // was opened with when it is cancelled: volumes and marks take effect
    // at once.
    std::function<void(const GameOptions&)> preview;
};

enum class OptionsEnd { Open, Ok, Cancel };

class OptionsDialogState {
public:
    OptionsDialogState(const GameOptions& in, OptionsContext context);

    // The controls as shown. Call Changed after changing them.
    GameOptions controls;
    void Changed();

    // Full screen: whether the desktop's own mode is in effect (the
    // automatic choice shows what it comes to on this display), and the
    // player's choice, which then stays whatever the display.
    bool DesktopFullScreen() const;
    void ChooseDesktopFullScreen(bool desktop);
    // Switching the display needs a mode of the picture's size: none where the
    // display offers neither 800 x 600 nor 1024 x 768.
    bool ModeChangeEnabled() const { return !context_.missingModes.Neither(); }
    // Filtering only matters where full screen scales the picture.
    bool LinearFilterEnabled() const { return DesktopFullScreen(); }
    // A window size factor the desktop can hold.
    bool WindowScaleEnabled(int32_t factor) const;
    // The factor the window will have (the chosen one, or the largest that fits).
    int32_t ShownWindowScale() const;

    // Every option of the dialog back to its default (the dialog stays open).
    void RestoreDefaults();

    void Ok();
    void Cancel();
    OptionsEnd End() const { return end_; }
    // After OK the controls, otherwise the options the dialog was opened with.
    GameOptions Result() const { return end_ == OptionsEnd::Ok ? controls : in_; }
    const OptionsContext& Context() const { return context_; }

private:
    GameOptions in_;
    GameOptions previewed_;  // what the preview was last told
    OptionsContext context_;
    OptionsEnd end_ = OptionsEnd::Open;
};

// Runs the dialog over `parent`; the options chosen (those it was opened
// with when it was cancelled or no window could be made).
GameOptions RunOptionsDialog(SDL_Window* parent, const GameOptions& options, const OptionsContext& context);

}  // namespace fizzant
