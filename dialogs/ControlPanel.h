#pragma once
// The control panel that stands before every game and after Esc, apart from
// its window: what its controls show when it opens, what each button does, and
// what the round trip makes of the result (continue the game, perhaps with the
// warning, or start a new one). The panel works directly on the frame's level
// list, so an added or deleted level stays even when the panel is quit.
#include <cstdint>
#include <functional>
#include <string>

#include "rules/LevelRules.h"
#include "rules/RuleList.h"
#include "rules/Settings.h"

struct SDL_Window;

namespace fizzant {

inline constexpr size_t kPlayerNameLimit = 20;  // characters of the name box
// The name cut to what the name box holds.
std::string LimitPlayerName(std::string name);

enum class PanelEnd { Open, Ok, Cancel };

// The control ids, for the layout and the tooltips.
namespace panel_id {
inline constexpr int32_t kPlay = 1, kQuit = 2, kFullScreen = 1000, kOption800 = 1001, kOption1024 = 1002,
                         kSounds = 1003, kMusic = 1004, kSetMusicDir = 1005, kPrefs = 1006, kNewGame = 1011,
                         kContinue = 1012, kShowCursor = 1013, kName = 1014, kManual = 1015, kWebsite = 1016,
                         kAddRules = 1026, kDeleteRules = 1027, kViewRules = 1028, kRulesList = 1030;
}

// The tooltip of a control, or nullptr for a control without one.
// websiteIsManual: the Website button opens the manual, and says so.
const char* PanelTooltip(int32_t id, bool websiteIsManual = false);

inline constexpr const char* kPanelTitle =
    "Fizzant V"
    "2.5"
    " - Control Panel";

// What the panel's buttons reach outside the panel. Each may be left empty:
// the button then does nothing.
struct PanelServices {
    std::function<void()> toggleMusic;        // Music check box: at once
    std::function<void()> chooseMusicFolder;  // Set Music Folder: at once
    std::function<void()> whileOpen;          // every frame the panel is open (the music's tick)
    std::function<void()> openManual;         // Manual: the manual in the desktop's browser
    std::function<void()> openWebsite;        // Website: the game's web page
    bool websiteIsManual = false;             // the build has no web page: Website opens the manual
    // The level creation dialog over the panel's window with a copy of a
    // level; true when it ended with its Add button (ignored when viewing).
    std::function<bool(SDL_Window* parent, LevelRules& level, bool viewOnly)> levelDialog;
    // Special Options: the Options dialog over the panel's window on the
    // panel's options, for the resolution the panel shows; the display modes
    // the panel refuses from then on (full screen on the desktop's own mode
    // refuses none).
    std::function<DisplayModes(SDL_Window* parent, int32_t resolution, GameOptions& options)> options;
};

struct PanelOutcome;

// The panel's state while it is open.
class ControlPanelState {
public:
    // Fills the controls from a copy of the main window's settings, selects
    // the incoming level (the first when the index is not valid) and applies
    // the display-mode restrictions.
    ControlPanelState(RuleList& ruleList, const Settings& in, bool canContinue, DisplayModes modes);

    // The controls as shown (the panel's own are in `prefs`); one resolution
    // option is always checked, also when both are disabled.
    Settings controls;
    bool ContinueEnabled() const { return canContinue_; }
    bool Option800Enabled() const { return !modes_.mode800Unavailable; }
    bool Option1024Enabled() const { return !modes_.mode1024Unavailable; }
    bool FullScreenEnabled() const { return !(modes_.mode800Unavailable && modes_.mode1024Unavailable); }

    // The display modes changed (the Options dialog chose another kind of
    // full screen): what can be chosen follows, and a resolution refused now
    // moves to the other one, as when the panel opens.
    void SetDisplayModes(DisplayModes modes);

    int32_t Selection() const { return selection_; }
    void Select(int32_t index);  // a choice in the drop-down

    // The buttons that end the panel.
    void Play();
    void Continue();
    void NewGame();
    void Quit();
    PanelEnd End() const { return end_; }
    bool ContinueChosen() const { return continueChosen_; }

    // Delete Rules: removes the selected player-made level; built-in levels and
    // no selection are ignored. Selects the first level after a removal.
    bool DeleteSelected();
    // Add Rules and View Rules start from a copy of the selected level, or of
    // the first when the selection is not valid.
    LevelRules LevelTemplate() const;
    // A level the creation dialog added: appended to the list and selected,
    // unless the list has no room for it (the reason is returned, for the
    // player, and the list is left as it was).
    std::string AddLevel(const LevelRules& level);

    // The settings the panel hands back once it has ended: after OK the
    // controls; after cancel the settings it was opened with. The options
    // the Options dialog chose count either way: that dialog had its own OK.
    Settings Result() const;
    // The whole result for the round trip (an open panel counts as cancelled).
    PanelOutcome Outcome() const;

private:
    RuleList& ruleList_;
    Settings in_;
    DisplayModes modes_;
    bool canContinue_;
    void ApplyDisplayModes();
    bool continueChosen_;
    int32_t selection_ = 0;
    PanelEnd end_ = PanelEnd::Open;
};

// What the round trip does once the panel has closed.
enum class StartChoice {
    Quit,                 // end the program (or close the window after Esc)
    Continue,             // go on with the game as it is
    ContinueWithWarning,  // go on, after the warning that another level applies only to a new game
    NewGame,              // a new game on the selected level
};

struct PanelOutcome {
    PanelEnd end = PanelEnd::Cancel;
    bool continueChosen = false;
    Settings settings;  // ControlPanelState::Result()
};

// Decides the start: quit on cancel; on OK continue when the panel chose it
// (with the warning when the selected level is not the game's own), else a
// new game.
StartChoice DecideStart(const PanelOutcome& outcome, const RuleList& ruleList, const LevelRules& sessionRules);

}  // namespace fizzant
