#pragma once
// MainFrame: the game's one top-level window and the owner of everything that
// makes up a game in progress: the session, the game screen that shows it,
// the level list, the player's settings (the one copy in use) and the view
// the picture is copied into. It turns its keys into commands, hides the cursor over the
// board, keeps the client area at the exact size of the picture, switches to
// and from full screen, and saves PREFS.SAV and GAME.SAV when its window
// closes and RULES.SAV when the object goes.
//
// Index
//   [SECTION] Life and window          (MainFrame.cpp)
//   [SECTION] Settings                 (MainFrame.cpp)
//   [SECTION] Events and commands      (MainFrame.cpp)
//   [SECTION] Placement and full screen (FullScreen.cpp)
//   [SECTION] Fields
//
// Everything here runs on the UI thread; the tick reaches the screen from the
// event loop (GameApp), never from a timer's thread.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MainWindowRules.h"
#include "app/Platform.h"
#include "app/PlayerControls.h"
#include "app/Presentation.h"
#include "app/ReplayWatch.h"
#include "app/ScreenView.h"
#include "audio/Audio.h"
#include "base/ScaledClock.h"
#include "engine/GameSession.h"
#include "replay/GameRecords.h"
#include "rules/GameOptions.h"
#include "rules/RuleList.h"
#include "rules/Settings.h"
#include "rules/SpeedMarks.h"
#include "screen/GameScreen.h"
#include "screen/SoundSink.h"

namespace fizzant {

class MainFrame;
class MidiFilePicker;
class MusicPlayer;

// The control panel round trip: shown before the game and after Esc; true
// to play, false to quit. It hands the panel a copy of the frame's settings,
// gives the frame the copy the panel hands back, and starts or continues
// the game.
class ControlPanelRoundTrip {
public:
    virtual ~ControlPanelRoundTrip() = default;
    virtual bool Run(MainFrame& frame) = 0;
};

// The full-screen window: a top-most window over the whole display with a
// view of its own on the same screen.
struct FullScreenWindow {
    explicit FullScreenWindow(ScreenViewHost& owner) : view(owner) {}
    WindowHandle window;
    ScreenView view;
};

inline constexpr const char* kWindowTitle =
    "Fizzant V"
    "2.5";

// What the frame is built with: the facts found before it.
struct FrameStart {
    MixerAudio* audio = nullptr;                     // the sounds' output; none: silent
    DisplayModes missingModes;                       // the game's modes the display does not offer
    PresentPath presentPath = PresentPath::Surface;  // how the views show the picture
};

class MainFrame final : private CommandTarget, private ScreenViewHost {
public:
    //-------------------------------------------------------------------------
    // [SECTION] Life and window
    //-------------------------------------------------------------------------

    // Reads PREFS.SAV, settings.json and RULES.SAV. The round trip serves Esc;
    // it and the audio must outlive the frame. `art`: where the game screen's
    // art comes from, taken when the window is made; none: the screen loads
    // its own at once.
    explicit MainFrame(ControlPanelRoundTrip& roundTrip, FrameStart start = {}, std::function<GameArt()> art = {});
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

    // The game in progress, its screen and the level list.
    GameSession& Session() { return session_; }
    const GameSession& Session() const { return session_; }
    GameScreen& Screen() { return screen_; }
    const GameScreen& Screen() const { return screen_; }
    RuleList& Levels() { return ruleList_; }
    GameRecords& Records() { return records_; }

    // A new game on the selected level (the session's own when the index is not valid).
    void StartNewGame();
    // The flags the screen reads each tick.
    ScreenFlags Flags() const override;
    // A game's total offered to the played level's table; written back into the list.
    bool RecordHighScore(int32_t score) override;

    //-------------------------------------------------------------------------
    // [SECTION] Settings
    //-------------------------------------------------------------------------

    // The player's settings as PREFS.SAV and settings.json would be written
    // now: the window's stored rectangle, the screen's textures and the music
    // player's state included.
    Settings CurrentSettings() const;
    // Settings the control panel hands back. The textures stay the screen's,
    // the music's state the player's (the panel changes it through
    // ToggleMusic) and the window's rectangle the frame's own.
    void TakeSettings(const Settings& settings);
    // The player's sound option takes effect.
    void ApplySoundOption();
    // Options take effect (the frame's own, or ones the Options dialog tries
    // out): the volumes at once, the colour marks on the board; the window
    // and full screen take the rest when next placed.
    void ApplyOptions() { ApplyOptions(settings_.options); }
    void ApplyOptions(const GameOptions& o);
    // The game's modes the display does not offer, and those a control panel
    // refuses with these options (none where full screen scales the picture).
    DisplayModes MissingModes() const { return missingModes_; }
    DisplayModes PanelModes(const GameOptions& o) const { return RefusedModes(o.fullScreen, missingModes_); }
    // The largest window size factor the desktop holds at that resolution.
    int32_t LargestWindowScale(int32_t resolution) const;
    // The factor the dialogs opened now are drawn at.
    int32_t DialogScale() const;
    // The facts the Options dialog shows for troubleshooting, with these options.
    std::vector<std::string> TroubleshootingLines(const GameOptions& o) const;

    // The control panel round trip, before the game and after Esc: true to
    // play on; false to quit, and the panel then counts as open still.
    bool OpenControlPanel();
    bool ControlPanelOpen() const { return controlPanelOpen_; }
    // The music player, once made: it holds the music's state from then on.
    void AttachMusicPlayer(MusicPlayer* player) { musicPlayer_ = player; }
    // The sound output opened after the frame was made (the start opens it
    // once the control panel shows): the effects play through it from now
    // on, at the player's volumes. It must outlive the frame.
    void AttachAudio(MixerAudio* audio);
    // The control panel's Music box and Set Music Folder button.
    void ToggleMusic();
    void ChooseMusicFolder(MidiFilePicker& picker, const std::optional<std::string>& desktopMusic);

    //-------------------------------------------------------------------------
    // [SECTION] Events and commands
    //-------------------------------------------------------------------------

    // Every event of the loop.
    void HandleEvent(const SDL_Event& e);
    // One tick delivered by the driver (every 30 ms, from the event loop):
    // the focus is looked at first, so a round is paused before another step runs.
    void Update(uint32_t elapsedMs) {
        CheckFocus();
        if (watch_) {
            watch_->Tick();
            return;
        }
        Steer(elapsedMs);
        NoteGameSpeed();
        screen_.Update(elapsedMs);
        records_.AfterTick(settings_.prefs.playerName);
    }
    // The keys and pads of the game (for the tests: pads plugged in, keys held).
    PlayerControls& Controls() { return controls_; }
    // The cursor rule (at every tick, from the event loop).
    void RunCursorRule();
    // Takes the pointer's position over the frame's window under it (at every
    // tick: the event loop does not wake for each move).
    void NotePointer();
    // Nothing changes at a tick: an overlay holds the game and is shown.
    bool Resting() const { return !controlPanelOpen_ && !watch_ && screen_.Resting(); }
    // Shows what was invalidated since the last paint.
    void PaintViews();
    // Shows the whole game picture in the main window at once.
    void RepaintNow();
    // Shows the whole game picture again in the frame's window of this id, if
    // it is one (uncovered while a dialog is open over it).
    void RepaintWindow(uint32_t windowId);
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
    Presentation PresentationIn(const ScreenView& view, Size window) const override;
    bool PrimaryDown(bool mouseDown) override { return controls_.Primary(mouseDown); }
    bool SecondaryDown(bool mouseDown) override { return controls_.Secondary(mouseDown); }
    SDL_Window* Window() const { return window_.get(); }

private:
    // CommandTarget
    void ToggleFullScreen() override;
    void ActionCommand() override { screen_.ActionCommand(); }
    void ReturnToControlPanel() override;
    void CyclePlayfieldTexture() override { screen_.CyclePlayfieldTexture(); }
    void CycleBackdropTexture() override { screen_.CycleBackdropTexture(); }

    // Sounds from the screen go through the effects' priority rule.
    class EffectSink final : public SoundSink {
    public:
        explicit EffectSink(SoundEffects& effects) : effects_(effects) {}
        void PlaySound(int id) override { effects_.PlaySound(id); }

    private:
        SoundEffects& effects_;
    };

    void LoadSettings();
    // `boxes`: a file too large to save is also told in a message box.
    void SaveWindowFiles(bool boxes = true);  // PREFS.SAV, then GAME.SAV
    void SaveRules(bool boxes = true);        // RULES.SAV
    void SaveOptions();                       // settings.json, when an option changed
    Rect StoredRect() const;                  // the stored outer window rectangle, screen pixels
    void StoreRect(const Rect& r);
    Rect OuterRect() const;   // the window's present outer rectangle
    Size FrameExtra() const;  // outer size minus client size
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
    // Watching a table entry's replay: keys 1 to 5 on the high scores start
    // it; while it runs its keys are its own (1, 2, 4 speed, P or Space
    // pause, N one step, Esc, S or Backspace back to the table).
    bool WatchKey(const SDL_KeyboardEvent& key);
    void StartWatching(int entry);
    void StopWatching();
    void ShowWatchTitle();
    // The lines under the table that offer the entries' replays.
    void OfferReplays();
    SDL_Window* HostWindow() const;

    //-------------------------------------------------------------------------
    // [SECTION] Fields
    //-------------------------------------------------------------------------

    // The start-up facts.
    ControlPanelRoundTrip& roundTrip_;
    MixerAudio* audio_;
    const DisplayModes missingModes_;
    const PresentPath presentPath_;
    // The player's settings: the one copy in use. The textures live in the
    // screen and, once it is attached, the music's state in the player;
    // CurrentSettings gathers them.
    Settings settings_;
    OptionsFile optionsFile_;             // settings.json, written only when an option changed
    MusicPlayer* musicPlayer_ = nullptr;  // not owned; the dialogs' loop ticks it

    GameSession session_;
    GameRecords records_;  // every game recorded; the replays folder
    GameScreen screen_;
    ScreenView view_;                // the main window's view
    OverlayFlags overlays_;          // paused, helpShown, scoresShown
    bool controlPanelOpen_ = false;  // the control panel round trip runs
    RuleList ruleList_;
    std::unique_ptr<FullScreenWindow> fullScreenWindow_;  // only while full screen is on
    bool oversized_ = false;                              // the desktop is too narrow: the window is shown maximised
    Size modeSize_;                                       // the display mode full screen uses; (0, 0): the desktop's

    FocusWatcher focusWatcher_;
    bool focusPaused_ = false;  // the pause was taken when the focus went
    // The effects' device, which the sound output attached later replaces.
    class EffectOutput final : public EffectDevice {
    public:
        explicit EffectOutput(std::unique_ptr<EffectDevice> device) : device_(std::move(device)) {}
        void Replace(std::unique_ptr<EffectDevice> device) { device_ = std::move(device); }
        bool IsPlaying() const override { return device_->IsPlaying(); }
        bool Play(int id) override { return device_->Play(id); }
        void Prepare() override { device_->Prepare(); }

    private:
        std::unique_ptr<EffectDevice> device_;
    };
    EffectOutput effectDevice_;
    SoundEffects effects_;
    EffectSink sink_;
    WindowHandle window_;
    PlayerControls controls_{settings_.options.access};
    ScaledClock speedClock_{GameClock()};               // the engine's clock once the game's speed was lowered
    int32_t slowestSpeed_ = AccessOptions::kFullSpeed;  // the lowest game speed of this game, per cent
    SpeedMarks speedMarks_;                             // the speeds of the scores made below full speed
    bool gameEnded_ = false;                            // the last game was lost; the next one starts afresh
    // The keys or a pad moved the pointer: the mouse, where it was then, is not taken again until it moves.
    bool steered_ = false;
    SDL_Window* steeredOver_ = nullptr;
    Point mouseWhenSteered_;
    SdlCursorCounter cursorCounter_;
    CursorRule cursorRule_;
    bool closePosted_ = false;  // Esc chose to quit: close after this event
    bool closed_ = false;
    bool saved_ = false;                  // SaveWithoutDisplay wrote everything
    std::unique_ptr<ReplayWatch> watch_;  // a replay being watched, over the paused game
};

}  // namespace fizzant
