// The control panel's logic and the round trip's decisions.
#include "dialogs/ControlPanel.h"

#include <algorithm>

#include "dialogs/Widgets.h"

namespace fizzant {

// The limit counts bytes, which are characters only because the panel's window passes the name in
// single-byte Windows-1252. A 25-byte name keeps its first 20 bytes; a shorter or empty one comes
// back unchanged.
std::string LimitPlayerName(std::string name) {
    if (name.size() > kPlayerNameLimit) name.resize(kPlayerNameLimit);
    return name;
}

const char* PanelTooltip(int32_t id, bool websiteIsManual) {
    using namespace panel_id;
    // The level drop-down and the Add, Delete and View Rules buttons have no case here and reach
    // the default, so the window shows no tooltip for them.
    switch (id) {
    case kSounds: return "Sound effects on / off";
    case kMusic: return "Music on / off";
    case kSetMusicDir: return "Choose alternate folder for MIDI music";
    case kPrefs: return "Special options, troubleshooting etc.";
    case kOption800: return "Lo-res graphics (for small screens or older PCs)";
    case kOption1024: return "Hi-res graphics (recommended)";
    case kFullScreen: return "Play in full-screen mode (recommended)";
    case kShowCursor: return "If unchecked, cursor will be invisible in board area";
    case kNewGame: return "Start a new game";
    case kContinue: return "Continue current game";
    case kPlay: return "Play (or continue) game";
    case kWebsite:
        return websiteIsManual ? "Open the game's manual in your web browser (this build has no web page of its own)"
                               : "Visit Fizzant website for the latest news";
    case kName: return "Enter your name";
    case kManual: return "See help manual";
    case kQuit: return "Quit (any current game will be saved)";
    default: return nullptr;
    }
}

ControlPanelState::ControlPanelState(RuleList& ruleList, const Settings& in, bool canContinue, DisplayModes modes)
    : controls(in),
      ruleList_(ruleList),
      in_(in),
      modes_(modes),
      canContinue_(canContinue),
      continueChosen_(canContinue) {
    Preferences& c = controls.prefs;
    c.playerName = LimitPlayerName(c.playerName);
    // Any value but 0 is read as 1, so that exactly one of the two resolution options matches what
    // the window compares it with.
    c.resolution = in.prefs.resolution == 0 ? 0 : 1;
    selection_ = ComboSelection(in.prefs.selectedRuleSet, ruleList_.Count());
    // A negative answer falls back to the first level. From here on selection_ and the preference
    // hold the same index, and Select changes both together.
    if (selection_ < 0) selection_ = 0;
    c.selectedRuleSet = selection_;
    // This comes last because it may overrule the resolution and full screen just taken from the
    // settings.
    ApplyDisplayModes();
}

void ControlPanelState::ApplyDisplayModes() {
    // A resolution the display refused cannot be chosen: with one left, that
    // one is checked. With neither left, the one in use stays checked (it still
    // sizes the window), both are disabled and full screen is off.
    Preferences& c = controls.prefs;
    const bool neither = modes_.Neither();
    // With only the 800 mode refused, a stored 0 becomes 1. When both are refused neither line may
    // run, or the second would force the resolution to 0 whatever was in use.
    if (modes_.mode800Unavailable && !neither) c.resolution = 1;
    if (modes_.mode1024Unavailable && !neither) c.resolution = 0;
    if (neither) c.fullScreen = false;
}

void ControlPanelState::SetDisplayModes(DisplayModes modes) {
    // This is read before modes_ is replaced. ApplyDisplayModes can switch full screen off but
    // never on, so the way back from having no mode at all is handled here; in other changes the
    // player's present choice stands.
    const bool neitherBefore = modes_.Neither();
    modes_ = modes;
    const bool fullScreenBack = neitherBefore && !modes.Neither();
    ApplyDisplayModes();
    // Full screen can be chosen again: as the panel was opened with.
    if (fullScreenBack) controls.prefs.fullScreen = in_.prefs.fullScreen;
}

void ControlPanelState::Select(int32_t index) {
    if (!ruleList_.IsValidIndex(index)) return;
    selection_ = index;
    controls.prefs.selectedRuleSet = index;
}

// continueChosen_ keeps the value it has, which the constructor set to canContinue: Play goes on
// with a game if there is one and otherwise leads to a new one.
void ControlPanelState::Play() { end_ = PanelEnd::Ok; }

void ControlPanelState::Continue() {
    // Without a game to continue this is false, and DecideStart then answers with a new game.
    continueChosen_ = canContinue_;
    end_ = PanelEnd::Ok;
}

void ControlPanelState::NewGame() {
    continueChosen_ = false;
    end_ = PanelEnd::Ok;
}

void ControlPanelState::Quit() { end_ = PanelEnd::Cancel; }

bool ControlPanelState::DeleteSelected() {
    // Player-made levels have the indexes from the built-in count upwards, so this one comparison
    // also turns away a negative index.
    if (selection_ < LevelRules::BuiltInCount()) return false;
    if (!ruleList_.DeleteAt(selection_)) return false;
    Select(0);
    return true;
}

LevelRules ControlPanelState::LevelTemplate() const {
    LevelRules copy;
    // When no template is found, the copy stays a default LevelRules.
    if (const LevelRules* from = ruleList_.TemplateFor(selection_)) copy.Assign(*from);
    return copy;
}

std::string ControlPanelState::AddLevel(const LevelRules& level) {
    std::string refusal = ruleList_.RoomFor(level);
    // An empty refusal means there is room; only then is the list touched.
    if (refusal.empty()) Select(ruleList_.Add(level));
    return refusal;
}

Settings ControlPanelState::Result() const {
    if (end_ != PanelEnd::Ok) {
        Settings out = in_;
        out.options = controls.options;
        return out;
    }
    Settings out = controls;
    // The name is cut again because controls is public and can be written to directly.
    out.prefs.playerName = LimitPlayerName(out.prefs.playerName);
    out.prefs.selectedRuleSet = selection_;
    return out;
}

PanelOutcome ControlPanelState::Outcome() const {
    PanelOutcome out;
    out.end = end_ == PanelEnd::Ok ? PanelEnd::Ok : PanelEnd::Cancel;
    out.continueChosen = continueChosen_;
    out.settings = Result();
    return out;
}

StartChoice DecideStart(const PanelOutcome& outcome, const RuleList& ruleList, const LevelRules& sessionRules) {
    if (outcome.end != PanelEnd::Ok) return StartChoice::Quit;
    if (!outcome.continueChosen) return StartChoice::NewGame;
    LevelRules selected;
    // The comparison goes by the rules and not by the index: another entry whose rules match the
    // session's continues without a warning. When the index has no entry, default rules are
    // compared instead.
    if (const LevelRules* entry = ruleList.EntryAt(outcome.settings.prefs.selectedRuleSet)) selected.Assign(*entry);
    return selected.SameRules(sessionRules) ? StartChoice::Continue : StartChoice::ContinueWithWarning;
}

}  // namespace fizzant
