#pragma once
// MainFrame: the game's one top-level window and the owner of everything that
// makes up a game in progress: the session, the game screen that shows it,
// the level list, the player's preferences and the view the picture is
// copied into. It turns its keys into commands, hides the cursor over the
// board, keeps the client area at the exact size of the picture, switches to
// and from full screen, and saves PREFS.SAV and GAME.SAV when its window
// closes and RULES.SAV when the object goes.
//
// Index
//   [SECTION] Life and window          (MainFrame.cpp)
//   [SECTION] Events and commands      (MainFrame.cpp)
//   [SECTION] Placement and full screen (FullScreen.cpp)
//   [SECTION] Fields
//
// Everything here runs on the UI thread; the tick reaches the screen from the
// event loop (GameApp), never from a timer's thread.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MainWindowRules.h"
#include "app/Platform.h"
#include "app/PlayerControls.h"
#include "app/Presentation.h"
#include "app/ScreenView.h"
#include "audio/Audio.h"
#include "base/ScaledClock.h"
#include "engine/GameSession.h"
#include "rules/GameOptions.h"
#include "rules/Preferences.h"
#include "rules/RuleList.h"
#include "rules/SpeedMarks.h"
#include "screen/GameScreen.h"
#include "screen/SoundSink.h"

namespace fizzant {

class MainFrame;
class MusicPlayer;

// The control panel round trip: shown before the game and after Esc; true
// to play, false to quit. It copies the player's choices into the frame and
// starts or continues the game.
class ControlPanelRoundTrip {
public:
    virtual ~ControlPanelRoundTrip() = default;
    virtual bool Run(MainFrame& frame) = 0;
};

// The full-screen window: a top-most window over the whole display with a
// view of its own on the same screen.
struct FullScreenWindow {
    explicit FullScreenWindow(MainFrame& owner) : view(owner) {}
    WindowHandle window;
    ScreenView view;
};

inline constexpr const char* kWindowTitle = "Fizzant V" "2.5";

class MainFrame final : private CommandTarget {
public:
    //-------------------------------------------------------------------------
    // [SECTION] Life and window
    //-------------------------------------------------------------------------

    // Reads PREFS.SAV, then RULES.SAV. The sounds play through `audio` (none:
    // silent); the round trip serves Esc. Both must outlive the frame.
    MainFrame(MixerAudio* audio, ControlPanelRoundTrip& roundTrip);
    ~MainFrame() override;  // writes RULES.SAV
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    // Creates the window: title, icon and view, then
    // placement and, if chosen, full screen. False when no window could be made.
    bool Create();
    // Shows the window (maximised when oversized) and paints it at once.
    void Show();
    // The close path: leaves full screen (the loop's tick ends), writes PREFS.SAV
    // and then GAME.SAV, and destroys the window. Runs once.
    void Close();
    bool Closed() const { return closed_; }
    // The display has gone: writes what the close path and the destructor
    // would (PREFS.SAV and GAME.SAV only when the window was made, then
    // RULES.SAV) without touching any window. The program ends right after.
    void SaveWithoutDisplay();

    // A new game on the selected level (the session's own when the index is not valid).
    void StartNewGame();
    // A game's total offered to the played level's table; written back into the list.
    bool RecordHighScore(int32_t score);
    // The flags the screen reads each tick.
    ScreenFlags Flags() const;
    // The player's sound option takes effect.
    void ApplySoundOption();
    // Options of the Options dialog take effect (the frame's own, or ones
    // the dialog tries out): the volumes at once, the colour marks on the
    // board; the window and full screen take the rest when next placed.
    void ApplyOptions() { ApplyOptions(options); }
    void ApplyOptions(const GameOptions& o);
    // The facts the Options dialog shows for troubleshooting.
    std::vector<std::string> TroubleshootingLines() const;
    // The same for options as the Options dialog shows them.
    std::vector<std::string> TroubleshootingLines(const GameOptions& o) const;

    //-------------------------------------------------------------------------
    // [SECTION] Events and commands
    //-------------------------------------------------------------------------

    // Every event of the loop.
    void HandleEvent(const SDL_Event& e);
    // One tick delivered by the driver (every 30 ms, from the event loop):
    // the focus is looked at first, so a round is paused before another step runs.
    void Update(uint32_t elapsedMs) {
        CheckFocus();
        Steer(elapsedMs);
        NoteGameSpeed();
        screen.Update(elapsedMs);
    }
    // The boost and slow-motion controls of this tick: the mouse's buttons
    // with the keys and the pads, held or toggled (read once a tick).
    bool PrimaryDown(bool mouseDown) { return controls_.Primary(mouseDown); }
    bool SecondaryDown(bool mouseDown) { return controls_.Secondary(mouseDown); }
    PlayerControls& Controls() { return controls_; }
    // The cursor rule (every 40 ms, from the event loop).
    void RunCursorRule();
    // Shows what was invalidated since the last paint.
    void PaintViews();
    void ExecuteCommand(Command command);
    // The command of a key pressed in one of the frame's windows, if any.
    std::optional<Command> CommandOfKey(const SDL_KeyboardEvent& key) const;

    //-------------------------------------------------------------------------
    // [SECTION] Placement and full screen (FullScreen.cpp)
    //-------------------------------------------------------------------------

    void PlaceWindow();
    bool EnterFullScreen();
    void LeaveFullScreen();
    // The picture the game draws (the chosen resolution), the window's size
    // factor in use and the window's client size that follows from both.
    Size PictureSize() const;
    int32_t WindowScale() const;
    Size WindowSize() const;
    // Full screen keeps the desktop's mode and scales the picture.
    bool ScaledFullScreen() const;
    // Where a view of that window size shows the picture.
    Presentation PresentationIn(const ScreenView& view, Size window) const;
    SDL_Window* Window() const { return window_.get(); }

    //-------------------------------------------------------------------------
    // [SECTION] Fields
    //-------------------------------------------------------------------------

    // Preferences (PREFS.SAV).
    int32_t selectedRuleSet = 0;        // index into ruleList
    bool musicOn = true;
    bool soundOn = true;                // sound effects
    bool fullScreen = true;             // play in full screen
    int32_t resolution = 1;             // 0: 800 x 600, 1: 1024 x 768
    std::string playerName = "Unknown"; // Windows-1252, at most 20 characters
    bool cursorVisible = true;          // false: hide the cursor over the board while playing
    // The music player's saved state, kept as read until the player exists.
    bool musicPlayerOn = true;
    std::string musicFolder = "songs";
    // The application's player once made: PREFS.SAV takes its state from it,
    // and the dialogs' loop ticks it so the music goes on.
    MusicPlayer* musicPlayer = nullptr;

    GameSession session;
    GameScreen screen;
    ScreenView view;                    // the main window's view
    OverlayFlags overlays;              // paused, helpShown, scoresShown
    bool controlPanelOpen = false;      // the control panel round trip runs
    RuleList ruleList;
    std::unique_ptr<FullScreenWindow> fullScreenWindow;  // only while full screen is on
    Rect windowRect{10, 10, 410, 330};  // stored outer window rectangle, screen pixels
    bool oversized = false;             // the desktop is too narrow: the window is shown maximised
    Size modeSize;                      // the display mode full screen uses; (0, 0): the desktop's
    // The display modes the start-up check found missing.
    bool mode800Unavailable = false;
    bool mode1024Unavailable = false;
    // The options of the Options dialog (settings.json).
    GameOptions options;
    OptionsFile optionsFile;
    PresentPath presentPath = PresentPath::Surface;  // how the views show the picture; set before Create

private:
    // CommandTarget
    void ToggleFullScreen() override;
    void ActionCommand() override { screen.ActionCommand(); }
    void ReturnToControlPanel() override;
    void CyclePlayfieldTexture() override { screen.CyclePlayfieldTexture(); }
    void CycleBackdropTexture() override { screen.CycleBackdropTexture(); }

    // Sounds from the screen go through the effects' priority rule.
    class EffectSink final : public SoundSink {
    public:
        explicit EffectSink(SoundEffects& effects) : effects_(effects) {}
        void PlaySound(int id) override { effects_.PlaySound(id); }

    private:
        SoundEffects& effects_;
    };

    void LoadPreferences();
    Preferences CollectPreferences() const;
    // `boxes`: a file too large to save is also told in a message box.
    void SaveWindowFiles(bool boxes = true);  // PREFS.SAV, then GAME.SAV
    void SaveRules(bool boxes = true);        // RULES.SAV
    void SaveOptions();                       // settings.json, when an option changed
    Rect OuterRect() const;               // the window's present outer rectangle
    Size FrameExtra() const;              // outer size minus client size
    ScreenView* ViewOf(uint32_t windowId);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void KeepClientSize(int32_t width, int32_t height);
    // The pause on focus loss: the window showing the game, looked at now.
    void CheckFocus();
    // The keys and pads move the pointer of the view that shows the game.
    void Steer(uint32_t elapsedMs);
    void HandleControlEvent(const SDL_Event& e);
    // A new game after a lost one starts at the present speed; the tables
    // shown carry their entries' speeds.
    void NoteGameSpeed();
    SDL_Window* HostWindow() const;

    ControlPanelRoundTrip& roundTrip_;
    MixerAudio* audio_;
    FocusWatcher focusWatcher_;
    bool focusPaused_ = false;                    // the pause was taken when the focus went
    std::unique_ptr<EffectDevice> effectDevice_;
    SoundEffects effects_;
    EffectSink sink_;
    WindowHandle window_;
    PlayerControls controls_{options.access};
    ScaledClock speedClock_{GameClock()};          // the engine's clock once the game's speed was lowered
    int32_t slowestSpeed_ = AccessOptions::kFullSpeed;  // the lowest game speed of this game, per cent
    SpeedMarks speedMarks_;                        // the speeds of the scores made below full speed
    bool gameEnded_ = false;                       // the last game was lost; the next one starts afresh
    SdlCursorCounter cursorCounter_;
    CursorRule cursorRule_;
    bool closePosted_ = false;                    // Esc chose to quit: close after this event
    bool closed_ = false;
    bool saved_ = false;                          // SaveWithoutDisplay wrote everything
};

}  // namespace fizzant
